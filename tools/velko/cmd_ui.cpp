// velko ui: the driver's property sheet in a browser on this machine. The
// sheet runs on this thread exactly as under `velko sheet`; the browser is
// its input source, served from 127.0.0.1 with a token per run.
#include <fmt/core.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <pthread.h>
#include <span>
#include <string>
#include <thread>

#include "tools/velko/commands.h"
#include "tools/velko/files.h"
#include "tools/velko/ui_server.h"
#include "tools/webui/routes.h"
#include "tools/webui/sheet_session.h"

namespace velko::cli {
namespace {

struct UiOptions {
  std::string settings;
  std::string defaults;
  std::string save;
  int port = 0;
};

// Ctrl-C and SIGTERM end the run as if the sheet were abandoned: the queue
// closes, open dialogs are cancelled, and nothing is written; the run then
// fails, so that its exit status tells it from OK. The signals are taken by
// one thread with sigwait, so no handler runs inside the platform's code.
class SignalWatch {
 public:
  explicit SignalWatch(webui::JobQueue& queue) {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    thread_ = std::thread([this, &queue] {
      int signal = 0;
      sigwait(&set_, &signal);
      if (signal != SIGUSR1) {
        interrupted_by_ = signal;
        queue.Close();
      }
    });
  }
  ~SignalWatch() {
    pthread_kill(thread_.native_handle(), SIGUSR1);
    thread_.join();
    pthread_sigmask(SIG_UNBLOCK, &set_, nullptr);
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The signal that ended the run, 0 for none.
  int interrupted_by() const { return interrupted_by_; }

 private:
  std::atomic<int> interrupted_by_{0};
  sigset_t set_{};
  std::thread thread_;
};

double Milliseconds(webui::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void PrintRoundTrips(std::vector<webui::Clock::duration> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) { return Milliseconds(times[static_cast<std::size_t>(q * (times.size() - 1))]); };
  fmt::print(stderr, "ui: {} action requests; round trip at the server: median {:.2f} ms, 90% {:.2f} ms, max {:.2f} ms\n",
             times.size(), at(0.5), at(0.9), Milliseconds(times.back()));
}

// OK is the end of the run, so a record that cannot be written there is
// found out now, before any edit is made.
void CheckSavePath(const std::string& save) {
  if (save.empty()) return;
  namespace fs = std::filesystem;
  const fs::path path(save);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    throw UsageError(fmt::format("ui: --save {}: the folder {} does not exist", save, folder.string()));
  }
  if (fs::is_directory(path, error)) throw UsageError(fmt::format("ui: --save {}: that is a folder", save));
  if (::access(folder.c_str(), W_OK) != 0) {
    throw UsageError(fmt::format("ui: --save {}: the folder {} cannot be written", save, folder.string()));
  }
}

// OK writes the record to --save atomically; no --save, nowhere.
webui::RecordSink SaveTo(const std::string& save) {
  webui::RecordSink sink;
  if (save.empty()) return sink;
  sink.where = save;
  sink.save = [save](const SettingsRecord& record) {
    try {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
      WriteFileAtomically(save, std::span(bytes, sizeof record));
      return std::string();
    } catch (const WorkError& e) {
      return std::string(e.what());
    }
  };
  return sink;
}

void RunUi(const UiOptions& options) {
  CheckSavePath(options.save);
  std::optional<SettingsRecord> current, defaults;
  if (!options.settings.empty()) current = ReadSettingsFile(options.settings);
  if (!options.defaults.empty()) defaults = ReadSettingsFile(options.defaults);
  std::unique_ptr<host::Driver> driver;
  try {
    driver = host::Driver::Load();
  } catch (const host::DriverError& e) {
    throw WorkError(fmt::format("ui: {}", e.what()));
  }
  if (current) driver->Current() = *current;
  if (defaults) driver->Defaults() = *defaults;

  webui::JobQueue queue;
  const SignalWatch signals(queue);
  webui::SheetSession session(*driver, queue, SaveTo(options.save));
  const std::string token = webui::NewToken();
  ui::UiServer server(queue, session, token);
  const int port = server.Start(options.port);
  fmt::print("ui: open http://127.0.0.1:{}/?token={}\n", port, token);
  std::fflush(stdout);

  host::SheetOutcome outcome = host::SheetOutcome::NotOpened;
  try {
    outcome = session.Run();
  } catch (const host::SheetError& e) {
    queue.Close();
    throw WorkError(fmt::format("ui: {}", e.what()));
  }
  server.Stop();
  PrintRoundTrips(session.round_trips());
  if (const int signal = signals.interrupted_by(); signal != 0 && outcome != host::SheetOutcome::Ok &&
                                                   outcome != host::SheetOutcome::Cancelled) {
    throw WorkError(fmt::format("ui: interrupted by {}; nothing written", signal == SIGINT ? "SIGINT" : "SIGTERM"));
  }
  if (outcome == host::SheetOutcome::Ok) {
    if (session.saved()) {
      fmt::print("ui: OK; the record was written to {}\n", options.save);
    } else if (options.save.empty()) {
      fmt::print("ui: OK; no --save file, nothing written\n");
    } else {
      throw WorkError(fmt::format("ui: OK, but the record could not be written to {}", options.save));
    }
  } else if (outcome == host::SheetOutcome::Cancelled) {
    fmt::print("ui: cancelled; nothing written\n");
  } else {
    throw WorkError("ui: the sheet ended without OK or Cancel; nothing written");
  }
}

void AddUiCommand(CLI::App& app) {
  auto options = std::make_shared<UiOptions>();
  CLI::App* cmd = app.add_subcommand(
      "ui", "Run the printer-properties sheet in a browser on this machine (127.0.0.1 only, a token per run)");
  cmd->add_option("--settings", options->settings, "current record: a raw 3,376-byte file (default: the driver's defaults)")
      ->check(CLI::ExistingFile);
  cmd->add_option("--defaults", options->defaults, "default record: a raw 3,376-byte file (default: the driver's defaults)")
      ->check(CLI::ExistingFile);
  cmd->add_option("--save", options->save, "OK writes the current record here; Cancel writes nothing");
  cmd->add_option("--port", options->port, "port on 127.0.0.1 (default 0: a free one)")->check(CLI::Range(0, 65535));
  cmd->footer(
      "Prints the address to open, with the run's token. The run ends when the sheet's OK or Cancel is pressed "
      "in the browser (exit status 0), or on Ctrl-C or SIGTERM (nothing written, exit status 1). A --save file "
      "in a missing folder is refused at the start (exit status 2).");
  cmd->callback([options] { RunUi(*options); });
}

}  // namespace

VELKO_COMMAND(45, AddUiCommand);

}  // namespace velko::cli
