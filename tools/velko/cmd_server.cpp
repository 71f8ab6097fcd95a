// velko server: the driver as an IPP Everywhere printer application, so
// that CUPS, lp, print dialogs and ipptool print through it.
#include <fmt/core.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>

#include "print/print_error.h"
#include "server/printer_app.h"
#include "tools/velko/commands.h"

namespace velko::cli {
namespace {

// An empty state uses DefaultStateFolder, and an empty output uses a folder inside the state
// folder. An empty passwordFile means no password, which is allowed only on a loopback address.
// Port 0 lets the server pick a free port.
struct ServerCommandOptions {
  std::string listen = "127.0.0.1";
  int port = 0;
  std::string state;
  std::string output;
  std::string passwordFile;
};

// Whether ADDRESS is reachable from this machine only.
bool IsLoopback(const std::string& address) {
  // Only these spellings and IPv4 addresses are recognized; any other host name or IPv6 form
  // counts as reachable from elsewhere.
  if (address == "localhost" || address == "::1" || address == "[::1]") return true;
  in_addr ip{};
  return ::inet_pton(AF_INET, address.c_str(), &ip) == 1 && (ntohl(ip.s_addr) >> 24) == 127;
}

// The first line of FILE, the web password; UsageError when there is none.
std::string ReadPassword(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) {
    throw UsageError(fmt::format("server: --admin-password-file {}: cannot be read, or is empty", file));
  }
  // A trailing carriage return from a CRLF file is not part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Only the first line is read; any later lines are ignored.
  if (line.empty()) throw UsageError(fmt::format("server: --admin-password-file {}: the first line (the password) is empty", file));
  return line;
}

// $XDG_STATE_HOME/velko, or ~/.local/state/velko.
std::filesystem::path DefaultStateFolder() {
  // An empty XDG_STATE_HOME counts as unset.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velko";
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw UsageError("server: neither XDG_STATE_HOME nor HOME is set; give --state");
  return std::filesystem::path(home) / ".local/state/velko";
}

// The device URI as PAPPL's devices take it: file:// (a folder, or a file
// in an existing folder) or socket://host[:port]; UsageError otherwise.
void CheckOutput(const std::string& uri) {
  const auto colon = uri.find("://");
  const std::string scheme = colon == std::string::npos ? std::string() : uri.substr(0, colon);
  if (scheme == "socket" && uri.size() > colon + 3) return;
  if (scheme != "file") {
    throw UsageError(fmt::format("server: --output {}: expected file:///folder or socket://host:port", uri));
  }
  std::filesystem::path path = uri.substr(colon + 3);
  path = path.string().substr(0, path.string().find('?'));
  std::error_code error;
  // The path must be absolute and either an existing folder or a file whose parent folder exists.
  // The error_code overloads give false instead of throwing.
  if (!path.is_absolute() || !(std::filesystem::is_directory(path, error) ||
                               std::filesystem::is_directory(path.parent_path(), error))) {
    throw UsageError(fmt::format("server: --output {}: {} is no folder, nor a file in one", uri, path.string()));
  }
}

void RunServerCommand(const ServerCommandOptions& options) {
  server::ServerOptions run;
  run.listen = options.listen;
  run.port = options.port;
  run.state = options.state.empty() ? DefaultStateFolder() : std::filesystem::path(options.state);
  run.output = options.output;
  if (!options.passwordFile.empty()) run.adminPassword = ReadPassword(options.passwordFile);
  // ReadPassword refuses an empty first line, so an empty password here means no file was given.
  if (run.adminPassword.empty() && !IsLoopback(run.listen)) {
    throw UsageError(fmt::format(
        "server: --listen {} is reachable from other machines: give --admin-password-file so that changing the "
        "printer's settings needs the password",
        run.listen));
  }
  if (!run.output.empty()) CheckOutput(run.output);
  // With no --output, jobs go to an output folder under the state folder, which is created if
  // missing. The ?ext=vpd query sets the extension of the job files.
  if (run.output.empty()) {
    const std::filesystem::path folder = std::filesystem::absolute(run.state / "output");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw WorkError(fmt::format("server: cannot make the output folder {}: {}", folder.string(), error.message()));
    run.output = "file://" + folder.string() + "?ext=vpd";
  }
  // Flushes stdout so that a program reading it through a pipe sees the printer's URI at once.
  run.ready = [](const std::string& uri) {
    fmt::print("velko server: printer at {}\n", uri);
    std::fflush(stdout);
  };
  try {
    server::RunServer(run);
  } catch (const print::PrintError& e) {
    // Server failures are reported as work errors with a "server:" prefix.
    throw WorkError(fmt::format("server: {}", e.what()));
  }
}

void AddServerCommand(CLI::App& app) {
  auto options = std::make_shared<ServerCommandOptions>();
  CLI::App* cmd = app.add_subcommand("server", "Run the printer as an IPP Everywhere printer application (PAPPL)");
  cmd->add_option("--listen", options->listen, "address to listen on (default 127.0.0.1)");
  cmd->add_option("--port", options->port, "port; 0 picks a free one and prints it")->check(CLI::Range(0, 65535));
  cmd->add_option("--state", options->state,
                  "folder of the defaults record, the spool and the log (default $XDG_STATE_HOME/velko)");
  cmd->add_option("--output", options->output,
                  "the printer's device URI: file:///folder (JOBNAME.prn a job; ?ext=vpd another extension) or "
                  "socket://host:port "
                  "(default: the folder output in the state folder)");
  cmd->add_option("--admin-password-file", options->passwordFile,
                  "file whose first line is the password of the printer's web pages and settings page (required "
                  "when --listen is not a loopback address)");
  cmd->callback([options] { RunServerCommand(*options); });
}

}  // namespace

VELKO_COMMAND(70, AddServerCommand);

}  // namespace velko::cli
