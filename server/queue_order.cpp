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

// The pending jobs, oldest first: those whose document is in, and those
// whose document still comes in (PAPPL would start one of those with no
// file to print).
struct Pending {
  std::vector<int> ids;
  std::vector<int> incoming;
  bool processing = false;
};

// PAPPL's keyword for a hold that only a release ends: such a job stays
// held when its document is in, and releasing held new jobs passes it by.
constexpr const char* kHoldIndefinitely = "indefinite";

bool HoldJob(pappl_printer_t* printer, int jobId, const char* until) {
  pappl_job_t* job = papplPrinterFindJob(printer, jobId);
  return job && papplJobHold(job, nullptr, until, 0);
}

// The jobs PAPPL holds while their document comes in, not held here yet.
std::vector<int> IncomingHeld(pappl_printer_t* printer) {
  std::vector<int> ids;
  papplPrinterIterateActiveJobs(
      printer,
      [](pappl_job_t* job, void* data) {
        if (papplJobGetState(job) == IPP_JSTATE_HELD && !papplJobGetFilename(job) &&
            !(papplJobGetReasons(job) & PAPPL_JREASON_JOB_HOLD_UNTIL_SPECIFIED)) {
          static_cast<std::vector<int>*>(data)->push_back(papplJobGetID(job));
        }
      },
      &ids, 1, 0);
  return ids;
}

// The ids of the pending jobs, oldest first. PAPPL holds the printer's lock
// while it calls back, so nothing is changed from there.
Pending PendingJobs(pappl_printer_t* printer) {
  Pending pending;
  papplPrinterIterateActiveJobs(
      printer,
      [](pappl_job_t* job, void* data) {
        auto& p = *static_cast<Pending*>(data);
        const ipp_jstate_t state = papplJobGetState(job);
        std::vector<int>& ids = papplJobGetFilename(job) ? p.ids : p.incoming;
        if (state == IPP_JSTATE_PENDING) ids.insert(ids.begin(), papplJobGetID(job));
        if (state == IPP_JSTATE_PROCESSING) p.processing = true;
      },
      &pending, 1, 0);
  return pending;
}

}  // namespace

void QueueOrder::HoldAllButOldest(pappl_printer_t* printer, bool newJobs) {
  std::lock_guard lock(mutex_);
  if (PendingJobs(printer).ids.empty() && OldestHeldWithDocument(printer) == 0) return;
  // PAPPL starts a job in a thread of its own and marks it processing only
  // there; a job coming in meanwhile would be started instead (or beside
  // it). New jobs wait until the next job started; the pending ones are
  // counted once they can no longer change.
  if (newJobs && !newJobs_ && !papplPrinterIsHoldingNewJobs(printer)) newJobs_ = papplPrinterHoldNewJobs(printer);
  const Pending pending = PendingJobs(printer);
  // The next job is the oldest pending one, or a job held here whose
  // document came in while it was held and is older still.
  const int held = OldestHeldWithDocument(printer);
  const int next = held != 0 && (pending.ids.empty() || held < pending.ids.front()) ? held : pending.ids.front();
  for (const int id : pending.ids) {
    if (id != next && HoldJob(printer, id, nullptr)) jobs_.insert(id);
  }
  HoldIncoming(printer, pending.incoming);
  if (next == held) {
    jobs_.erase(held);
    if (pappl_job_t* job = papplPrinterFindJob(printer, held)) papplJobRelease(job, nullptr);
  }
}

int QueueOrder::OldestHeldWithDocument(pappl_printer_t* printer) const {
  for (const int id : jobs_) {
    pappl_job_t* job = papplPrinterFindJob(printer, id);
    if (job && papplJobGetState(job) == IPP_JSTATE_HELD && papplJobGetFilename(job)) return id;
  }
  return 0;
}

void QueueOrder::HoldIncoming(pappl_printer_t* printer, const std::vector<int>& ids) {
  for (const int id : ids) {
    if (HoldJob(printer, id, kHoldIndefinitely)) jobs_.insert(id);
  }
}

void QueueOrder::Release(pappl_printer_t* printer) {
  std::lock_guard lock(mutex_);
  if (newJobs_) {
    // Releasing held new jobs releases those whose document still comes in
    // too: they are held here first, and one that came meanwhile is held
    // again just after (no job starts while this one runs).
    HoldIncoming(printer, IncomingHeld(printer));
    papplPrinterReleaseHeldNewJobs(printer, nullptr);
    HoldIncoming(printer, PendingJobs(printer).incoming);
    newJobs_ = false;
  }
  // With the user's hold on new jobs ours are released one by one; a job
  // whose document still comes in stays held here for a later release.
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    pappl_job_t* job = papplPrinterFindJob(printer, *it);
    const bool held = job && papplJobGetState(job) == IPP_JSTATE_HELD;
    if (held && !papplJobGetFilename(job)) {
      ++it;
      continue;
    }
    if (held) papplJobRelease(job, nullptr);
    it = jobs_.erase(it);
  }
}

void QueueOrder::StartOldestHeld(pappl_printer_t* printer) {
  std::lock_guard lock(mutex_);
  if (jobs_.empty() || papplPrinterGetState(printer) != IPP_PSTATE_IDLE) return;
  const Pending pending = PendingJobs(printer);
  if (pending.processing || !pending.ids.empty()) return;  // the next job is on its way
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    pappl_job_t* job = papplPrinterFindJob(printer, *it);
    const bool held = job && papplJobGetState(job) == IPP_JSTATE_HELD;
    if (held && !papplJobGetFilename(job)) {
      ++it;  // its document is still coming in
      continue;
    }
    it = jobs_.erase(it);
    if (held) {
      papplJobRelease(job, nullptr);
      return;
    }
  }
}

void JobGate::Enter(pappl_printer_t* printer, int jobId) {
  const auto oldestIn = [printer](ipp_jstate_t state) {
    struct Search {
      ipp_jstate_t state;
      int oldest = INT_MAX;
    } search{state};
    papplPrinterIterateActiveJobs(
        printer,
        [](pappl_job_t* job, void* data) {
          auto& s = *static_cast<Search*>(data);
          if (papplJobGetState(job) == s.state && papplJobGetFilename(job)) s.oldest = std::min(s.oldest, papplJobGetID(job));
        },
        &search, 1, 0);
    return search.oldest;
  };
  // A job that ended without leaving (PAPPL stopped calling back) is out.
  const auto stillInside = [printer](int id) {
    pappl_job_t* job = id ? papplPrinterFindJob(printer, id) : nullptr;
    return job && papplJobGetState(job) == IPP_JSTATE_PROCESSING;
  };
  std::unique_lock lock(mutex_);
  // Two jobs PAPPL starts at the same moment reach here in any order, and
  // the older one is pending until its thread runs: a while is left for it.
  const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  // Asked again now and then: an older job may end without coming here.
  for (;;) {
    if (inside_ && !stillInside(inside_)) inside_ = 0;
    const bool olderStarting = std::chrono::steady_clock::now() < grace && oldestIn(IPP_JSTATE_PENDING) < jobId;
    if (inside_ == 0 && oldestIn(IPP_JSTATE_PROCESSING) >= jobId && !olderStarting) break;
    left_.wait_for(lock, std::chrono::milliseconds(olderStarting ? 5 : 50));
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
