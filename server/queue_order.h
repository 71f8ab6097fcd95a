// The printer's queue prints oldest first. PAPPL 1.3.1 keeps its active
// jobs newest first and, whenever the printer becomes free, starts the
// first pending one it finds: the newest. So before PAPPL picks, every
// pending job but the oldest is held (and new jobs are held, so none can
// slip in or start beside it), and once the oldest started the holds are
// released. While the
// printer is paused the same holds wait for Resume-Printer. The saved state
// shows these jobs as pending (ForgetHolds), so no hold outlives the run.
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct _pappl_printer_s;  // pappl_printer_t

namespace velko::server {

class QueueOrder {
 public:
  // Before PAPPL picks the next job: as a job ends (in its own thread), or
  // before the printer is resumed. Holds every pending job but the oldest,
  // and with NEW_JOBS the jobs that come meanwhile.
  void HoldAllButOldest(_pappl_printer_s* printer, bool newJobs);
  // Once the next job started (in its thread): the held jobs wait again.
  void Release(_pappl_printer_s* printer);
  // When the printer is idle with nothing pending and jobs held here (the
  // job meant to start went away): starts the oldest of them.
  void StartOldestHeld(_pappl_printer_s* printer);

  // Runs SAVE(jobs held here, whether new jobs are held here) with the
  // holds unchanged meanwhile.
  template <typename Save>
  void WithHolds(Save&& save) const {
    std::lock_guard lock(mutex_);
    save(jobs_, newJobs_);
  }

 private:
  // Holds IDS (jobs whose document still comes in) until released here.
  void HoldIncoming(_pappl_printer_s* printer, const std::vector<int>& ids);
  // The oldest job held here whose document is in; 0 for none.
  int OldestHeldWithDocument(_pappl_printer_s* printer) const;

  mutable std::mutex mutex_;
  std::set<int> jobs_;   // job ids held here
  bool newJobs_ = false;  // new jobs held here (not by the printer's user)
};

// One job at a time through the print module, oldest first. PAPPL 1.3.1
// marks a job processing only once the job's own thread runs, so two jobs
// coming in at the same moment to an idle printer can both be started;
// the later one waits here until the earlier one is done.
class JobGate {
 public:
  // In the job's thread as the job starts: waits until no other job is
  // inside and JOB_ID is the oldest job processing.
  void Enter(_pappl_printer_s* printer, int jobId);
  // As the job ends (again is harmless).
  void Leave(int jobId);

 private:
  std::mutex mutex_;
  std::condition_variable left_;
  int inside_ = 0;  // the job inside, 0 none
};

// PAPPL's saved state TEXT without the holds made here: JOBS held here are
// pending, and HoldNewJobs goes when NEW_JOBS.
std::string ForgetHolds(std::string_view text, const std::set<int>& jobs, bool newJobs);

}  // namespace velko::server
