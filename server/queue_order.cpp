// Oldest first over PAPPL's newest-first queue.
#include "server/queue_order.h"

#include <pappl/pappl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <sstream>
#include <vector>

namespace velko::server {
namespace {

struct Pending {
  std::vector<int> ids;
  bool processing = false;
};

// The ids of the pending jobs, oldest first. PAPPL holds the printer's lock
// while it calls back, so nothing is changed from there.
Pending PendingJobs(pappl_printer_t* printer) {
  Pending pending;
  papplPrinterIterateActiveJobs(
      printer,
      [](pappl_job_t* job, void* data) {
        auto& p = *static_cast<Pending*>(data);
        const ipp_jstate_t state = papplJobGetState(job);
        if (state == IPP_JSTATE_PENDING) p.ids.insert(p.ids.begin(), papplJobGetID(job));
        if (state == IPP_JSTATE_PROCESSING) p.processing = true;
      },
      &pending, 1, 0);
  return pending;
}

}  // namespace

void QueueOrder::HoldAllButOldest(pappl_printer_t* printer, bool newJobs) {
  std::lock_guard lock(mutex_);
  if (PendingJobs(printer).ids.empty()) return;
  // PAPPL starts a job in a thread of its own and marks it processing only
  // there; a job coming in meanwhile would be started instead (or beside
  // it). New jobs wait until the next job started; the pending ones are
  // counted once they can no longer change.
  if (newJobs && !newJobs_ && !papplPrinterIsHoldingNewJobs(printer)) newJobs_ = papplPrinterHoldNewJobs(printer);
  const Pending pending = PendingJobs(printer);
  for (std::size_t i = 1; i < pending.ids.size(); ++i) {
    pappl_job_t* job = papplPrinterFindJob(printer, pending.ids[i]);
    if (job && papplJobHold(job, nullptr, nullptr, 0)) jobs_.insert(pending.ids[i]);
  }
}

void QueueOrder::Release(pappl_printer_t* printer) {
  std::lock_guard lock(mutex_);
  if (newJobs_) {
    // PAPPL releases every job held without a time, those whose document
    // is still coming in too (a job is held until its document is in):
    // those are held again and become pending once the document is in.
    papplPrinterReleaseHeldNewJobs(printer, nullptr);
    std::vector<int> incoming;
    papplPrinterIterateActiveJobs(
        printer,
        [](pappl_job_t* job, void* data) {
          if (papplJobGetState(job) == IPP_JSTATE_PENDING && !papplJobGetFilename(job)) {
            static_cast<std::vector<int>*>(data)->push_back(papplJobGetID(job));
          }
        },
        &incoming, 1, 0);
    for (const int id : incoming) {
      if (pappl_job_t* job = papplPrinterFindJob(printer, id)) papplJobHold(job, nullptr, nullptr, 0);
    }
    newJobs_ = false;
  }
  // With the user's hold on new jobs ours are released one by one.
  for (const int id : jobs_) {
    pappl_job_t* job = papplPrinterFindJob(printer, id);
    if (job && papplJobGetState(job) == IPP_JSTATE_HELD) papplJobRelease(job, nullptr);
  }
  jobs_.clear();
}

void QueueOrder::StartOldestHeld(pappl_printer_t* printer) {
  std::lock_guard lock(mutex_);
  if (jobs_.empty() || papplPrinterGetState(printer) != IPP_PSTATE_IDLE) return;
  const Pending pending = PendingJobs(printer);
  if (pending.processing || !pending.ids.empty()) return;  // the next job is on its way
  const int oldest = *jobs_.begin();
  jobs_.erase(jobs_.begin());
  if (pappl_job_t* job = papplPrinterFindJob(printer, oldest)) papplJobRelease(job, nullptr);
}

void JobGate::Enter(pappl_printer_t* printer, int jobId) {
  const auto oldestProcessing = [printer] {
    int oldest = INT_MAX;
    papplPrinterIterateActiveJobs(
        printer,
        [](pappl_job_t* job, void* data) {
          if (papplJobGetState(job) == IPP_JSTATE_PROCESSING) {
            int& o = *static_cast<int*>(data);
            o = std::min(o, papplJobGetID(job));
          }
        },
        &oldest, 1, 0);
    return oldest;
  };
  // A job that ended without leaving (PAPPL stopped calling back) is out.
  const auto stillInside = [printer](int id) {
    pappl_job_t* job = id ? papplPrinterFindJob(printer, id) : nullptr;
    return job && papplJobGetState(job) == IPP_JSTATE_PROCESSING;
  };
  std::unique_lock lock(mutex_);
  // Asked again now and then: an older job may end without coming here.
  for (;;) {
    if (inside_ && !stillInside(inside_)) inside_ = 0;
    if (inside_ == 0 && oldestProcessing() >= jobId) break;
    left_.wait_for(lock, std::chrono::milliseconds(50));
  }
  inside_ = jobId;
}

void JobGate::Leave(int jobId) {
  std::lock_guard lock(mutex_);
  if (inside_ != jobId) return;
  inside_ = 0;
  left_.notify_all();
}

std::string ForgetHolds(std::string_view text, const std::set<int>& jobs, bool newJobs) {
  std::string out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (newJobs && line == "HoldNewJobs") continue;
    if (line.starts_with("Job ") && line.find(" state=\"4\"") != std::string::npos) {
      const auto at = line.find(" id=\"");
      const int id = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 5);
      if (jobs.contains(id)) line.replace(line.find(" state=\"4\""), 10, " state=\"3\"");
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace velko::server
