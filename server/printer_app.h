// velko server: the driver as an IPP Everywhere printer application on
// PAPPL. One printer, "Velko", prints to a device (a file:// folder or a
// socket://); its defaults are the settings record in the state folder and
// each job's attributes override the record for that job (job_record.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace velko::server {

struct ServerOptions {
  std::string listen = "127.0.0.1";
  int port = 0;  // 0: a free port, printed at start
  std::filesystem::path state;  // the record, the spool and the log
  std::string output;           // the printer's device URI
  // The web password of PAPPL's pages and the settings page (empty: none).
  std::string adminPassword;
  // Called once the printer answers, with the printer's URI.
  std::function<void(const std::string&)> ready;
};

// Runs until SIGTERM (or an IPP Shutdown-System). PrintError when the state
// folder, the record or the listener cannot be had.
void RunServer(const ServerOptions& options);

}  // namespace velko::server
