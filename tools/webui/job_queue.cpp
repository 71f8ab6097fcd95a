// The job queue and the browser's input source.
#include "tools/webui/job_queue.h"

namespace velko::webui {

// The future is taken before the job is moved into the queue, because from then on the sheet's
// thread may set the promise at any moment.
Reply JobQueue::Call(std::shared_ptr<Job> job, std::chrono::milliseconds timeout) {
  std::future<Reply> reply = job->reply.get_future();
  {
    const std::lock_guard lock(mutex_);
    // Checked under the same lock as the push, so once Close has run no job can enter the queue.
    if (closed_) return Reply{503, R"({"error":"the sheet has ended"})"};
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  // On a timeout the job stays queued and may still be run later; its reply then goes to a future
  // that no one waits on.
  if (reply.wait_for(timeout) != std::future_status::ready) {
    return Reply{504, R"({"error":"the sheet did not answer in time"})"};
  }
  return reply.get();
}

std::shared_ptr<Job> JobQueue::Take() {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups; a closed queue answers nullptr even while jobs remain,
  // which are left for Drain.
  ready_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
  if (closed_) return nullptr;
  std::shared_ptr<Job> job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
}

void JobQueue::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

bool JobQueue::closed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

std::vector<std::shared_ptr<Job>> JobQueue::Drain() {
  const std::lock_guard lock(mutex_);
  // Copies the pointers out in arrival order and empties the queue, so the caller answers them
  // outside the lock.
  std::vector<std::shared_ptr<Job>> left(jobs_.begin(), jobs_.end());
  jobs_.clear();
  return left;
}

BrowserInput::BrowserInput(JobQueue& queue, std::function<std::string(const platform::UserAction&)> refuse,
                           std::function<Reply(const std::string& error)> answer)
    : queue_(queue), refuse_(std::move(refuse)), answer_(std::move(answer)) {}

std::optional<platform::UserAction> BrowserInput::Next() {
  for (;;) {
    if (current_) {
      // Once error_ is set, the job's remaining actions are skipped; the next pass answers the
      // job.
      if (error_.empty() && next_ < current_->actions.size()) {
        const platform::UserAction& action = current_->actions[next_++];
        error_ = refuse_(action);
        if (error_.empty()) return action;
      }
      FinishCurrent();
    }
    // The platform lock is let go only while blocked on the queue and is taken back before any job
    // touches the platform.
    if (platform_lock_) platform_lock_->unlock();
    std::shared_ptr<Job> job = queue_.Take();
    if (platform_lock_) platform_lock_->lock();
    if (!job) return std::nullopt;
    // Reading jobs run at once and record no round trip; a job with neither actions nor work gets
    // 400.
    if (job->actions.empty()) {
      Reply reply = job->work ? job->work() : Reply{400, R"({"error":"an empty request"})"};
      Answer(std::move(job), std::move(reply), false);
      continue;
    }
    current_ = std::move(job);
    next_ = 0;
    error_.clear();
  }
}

void BrowserInput::Fault(const platform::UserAction* action, std::string_view why) {
  // Only the first fault of an action job counts.
  if (!current_ || !error_.empty()) return;
  error_ = (action != nullptr ? std::string(platform::ActionName(action->kind)) + ": " : std::string()) +
           std::string(why);
}

void BrowserInput::FinishCurrent() {
  if (!current_) return;
  Answer(std::move(current_), answer_(error_), true);
  current_.reset();
  error_.clear();
}

void BrowserInput::Answer(std::shared_ptr<Job> job, Reply reply, bool action_job) {
  if (action_job) {
    reply.round_trip = Clock::now() - job->received;
    round_trips_.push_back(reply.round_trip);
  }
  job->reply.set_value(std::move(reply));
}

}  // namespace velko::webui
