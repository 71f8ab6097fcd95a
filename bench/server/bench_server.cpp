// velko server against velko print, on a one-page A4 PDF made at run time
// (text in Helvetica, a color chart, a gray ramp):
//   round trip   Print-Job over IPP until the job is completed (its file is
//                complete: the server renames it into place before it
//                marks the job done), against `velko print DOC -o JOB` of
//                the same document, in turns; median of RUNS each (default
//                7) and the ratio, the goal an overhead of at most 10 %
//   throughput   5 clients, each on its own connection, sending JOBS jobs
//                (default 4) back to back; pages a minute from the first
//                request to the last job done, and the server's peak memory
//                (VmHWM)
// Usage: bench_server [--runs N] [--jobs N] [--keep]
#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs ARGV, output to LOG; its exit status (128 + signal when killed).
int Run(const std::vector<std::string>& argv, const std::string& log) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0) return 125;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The server as a child process, its printer URI read from its first line.
struct Server {
  pid_t pid = -1;
  std::string uri;
  int port = 0;
};

Server StartServer(const std::string& velko, const fs::path& work) {
  Server server;
  int out[2];
  if (pipe(out) != 0) return server;
  const std::string state = (work / "state").string(), folder = (work / "out").string();
  fs::create_directories(folder);
  server.pid = fork();
  if (server.pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    const int err = open((work / "server.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    execl(velko.c_str(), velko.c_str(), "server", "--port", "0", "--state", state.c_str(), "--output",
          ("file://" + folder + "?ext=vpd").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  if (const auto at = line.find("ipp://"); at != std::string::npos) server.uri = line.substr(at);
  if (const auto colon = server.uri.rfind(':'); colon != std::string::npos) server.port = std::atoi(server.uri.c_str() + colon + 1);
  return server;
}

void StopServer(const Server& server) {
  if (server.pid <= 0) return;
  kill(server.pid, SIGTERM);
  int status = 0;
  waitpid(server.pid, &status, 0);
}

// The server's peak resident memory in MB (VmHWM), while it runs.
double PeakMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  }
  return 0;
}

ipp_t* Request(ipp_op_t op, const std::string& uri) {
  ipp_t* request = ippNewRequest(op);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "bench");
  return request;
}

// Print-Job of PDF named NAME; its job id, 0 on failure.
int PrintJob(http_t* http, const std::string& uri, const fs::path& pdf, const std::string& name) {
  ipp_t* request = Request(IPP_OP_PRINT_JOB, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
  ipp_t* response = cupsDoFileRequest(http, request, "/ipp/print", pdf.c_str());
  const int id = ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING
                     ? ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0)
                     : 0;
  ippDelete(response);
  return id;
}

ipp_jstate_t JobState(http_t* http, const std::string& uri, int id) {
  ipp_t* request = Request(IPP_OP_GET_JOB_ATTRIBUTES, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  ipp_t* response = cupsDoRequest(http, request, "/ipp/print");
  const auto state = ipp_jstate_t(ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0));
  ippDelete(response);
  return state;
}

// Waits until job ID ends; true when it completed.
bool WaitJob(http_t* http, const std::string& uri, int id) {
  const auto start = Clock::now();
  while (Seconds(start) < 120) {
    const ipp_jstate_t state = JobState(http, uri, id);
    if (state >= IPP_JSTATE_CANCELED) return state == IPP_JSTATE_COMPLETED;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

http_t* Connect(int port) {
  return httpConnect2("127.0.0.1", port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
}

fs::path SelfDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

// One A4 page: a heading and body text, a chart of colored bars, a ramp.
bool MakeDocument(const fs::path& pdf, const fs::path& work) {
  const std::string program =
      "/Helvetica-Bold findfont 24 scalefont setfont 72 760 moveto (Quarterly report) show "
      "/Helvetica findfont 10 scalefont setfont "
      "0 1 40 { /i exch def 72 730 i 12 mul sub moveto (Sales rose in every region while costs held; the "
      "table below gives the figures by month and product line.) show } for "
      "0 1 5 { /i exch def i 6 div 0.4 1 i 6 div sub setrgbcolor 100 i 50 mul add 120 36 i 1 add 30 mul "
      "rectfill } for "
      "0 1 99 { /i exch def i 100 div setgray 72 i 4.5 mul add 60 4.5 40 rectfill } for showpage";
  return Run({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sPAPERSIZE=a4",
              "-sOutputFile=" + pdf.string(), "-c", program},
             (work / "gs.log").string()) == 0 &&
         fs::exists(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7, jobs = 4;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--jobs" && i + 1 < argc) {
      jobs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg.rfind("--benchmark", 0) != 0) {  // ./dev bench passes the same arguments to every benchmark
      std::fprintf(stderr, "usage: bench_server [--runs N] [--jobs N] [--keep]\n");
      return 2;
    }
  }
  char pattern[] = "/tmp/velko-bench-server-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("bench_server: mkdtemp");
    return 1;
  }
  const fs::path work = pattern;
  const fs::path pdf = work / "report.pdf";
  const std::string velko = (SelfDirectory() / "velko").string();
  if (!MakeDocument(pdf, work)) {
    std::fprintf(stderr, "bench_server: Ghostscript could not make %s (see %s)\n", pdf.c_str(), (work / "gs.log").c_str());
    return 1;
  }
  const Server server = StartServer(velko, work);
  http_t* http = server.port ? Connect(server.port) : nullptr;
  if (!http) {
    std::fprintf(stderr, "bench_server: the server did not start (see %s)\n", (work / "server.err").c_str());
    StopServer(server);
    return 1;
  }
  std::printf("server benchmark: %d runs, work folder %s\n", runs, work.c_str());

  // Round trip, in turns with velko print; one of each first, not counted.
  std::vector<double> ipp, print;
  bool ok = true;
  for (int i = -1; i < runs && ok; ++i) {
    auto start = Clock::now();
    const int id = PrintJob(http, server.uri, pdf, "trip-" + std::to_string(i + 1));
    ok = id > 0 && WaitJob(http, server.uri, id);
    if (i >= 0) ipp.push_back(Seconds(start));
    start = Clock::now();
    ok = ok && Run({velko, "print", pdf.string(), "-o", (work / "print.vpd").string()}, (work / "print.log").string()) == 0;
    if (i >= 0) print.push_back(Seconds(start));
  }
  if (!ok) {
    std::fprintf(stderr, "bench_server: a round trip failed (see %s)\n", work.c_str());
  } else {
    const double ratio = Median(ipp) / Median(print);
    std::printf("\nround trip of a 1-page A4 PDF, median of %d:\n", runs);
    std::printf("  IPP Print-Job until completed  %7.3f s\n", Median(ipp));
    std::printf("  velko print                    %7.3f s\n", Median(print));
    std::printf("  overhead                       %+6.1f %% (goal at most 10 %%%s)\n", (ratio - 1) * 100,
                ratio <= 1.10 ? "" : ", MISSED");
  }

  // Throughput: five clients side by side.
  constexpr int kClients = 5;
  std::atomic<int> failed = 0;
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      http_t* own = Connect(server.port);
      std::vector<int> ids;
      for (int j = 0; j < jobs; ++j) ids.push_back(PrintJob(own, server.uri, pdf, "load-" + std::to_string(c) + "-" + std::to_string(j)));
      for (const int id : ids) {
        if (id <= 0 || !WaitJob(own, server.uri, id)) ++failed;
      }
      httpClose(own);
    });
  }
  for (auto& t : clients) t.join();
  const double seconds = Seconds(start);
  const double peak = PeakMb(server.pid);
  if (failed > 0) {
    std::fprintf(stderr, "bench_server: %d of %d jobs failed\n", failed.load(), kClients * jobs);
  } else {
    std::printf("\nthroughput, %d clients x %d one-page jobs:\n", kClients, jobs);
    std::printf("  %d pages in %.2f s: %.1f pages a minute; server peak memory (VmHWM) %.1f MB\n", kClients * jobs,
                seconds, kClients * jobs * 60 / seconds, peak);
  }
  httpClose(http);
  StopServer(server);
  if (!keep) {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  return ok && failed == 0 ? 0 : 1;
}
