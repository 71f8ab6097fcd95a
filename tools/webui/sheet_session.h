// The sheet's side of the browser page: it opens the host's property sheet
// over the driver's records, plays the browser's actions into it through
// the platform's input source until the sheet ends, and answers the
// server's reading jobs (the screen, pictures, the drive's folders) in
// between, all on the one thread that owns the platform.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "host/driver.h"
#include "host/sheet/sheet_host.h"
#include "tools/webui/job_queue.h"
#include "tools/webui/screen.h"

namespace velko::webui {

// Where OK keeps the record: `save` stores it and returns why it could not
// (empty: stored); `where` names the place for the page. No `save`: OK
// keeps it nowhere.
struct RecordSink {
  std::function<std::string(const SettingsRecord&)> save;
  std::string where;
  // The page offers to open the sheet again once it has ended.
  bool reopen = false;
};

class SheetSession {
 public:
  SheetSession(host::Driver& driver, JobQueue& queue, RecordSink sink);

  // Runs the sheet until OK or Cancel ends it or the queue closes, then
  // answers every job still waiting. OK stores the record before the last
  // action's reply goes out; when that fails, the sheet opens again over
  // the edits and the reply says why. `platform`, when given, is the lock
  // this thread holds on the platform; it is let go while the sheet waits
  // for the browser, so that other threads may use the platform between
  // actions.
  host::SheetOutcome Run(std::unique_lock<std::mutex>* platform = nullptr);

  // Reading jobs, for the server to queue.
  Reply State();
  Reply Image(HWND window, const std::string& version);
  Reply Files(const std::string& folder_utf8);

  const std::vector<Clock::duration>& round_trips() const { return input_.round_trips(); }
  bool saved() const { return saved_; }

 private:
  // Stores the record through the sink; false (and save_error_ set) when it
  // cannot.
  bool Save();
  std::string Refuse(const platform::UserAction& action);
  Reply Answer(const std::string& error);
  nlohmann::json Screen();

  host::Driver& driver_;
  JobQueue& queue_;
  RecordSink sink_;
  host::DriverPageCalls calls_;
  host::SheetHost sheet_;
  BrowserInput input_;
  ImageCache images_;
  host::SheetOutcome outcome_ = host::SheetOutcome::NotOpened;
  bool saved_ = false;
  std::string save_error_;
};

}  // namespace velko::webui
