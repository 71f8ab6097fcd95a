// Running a helper program: posix_spawn with its stdout and stderr on pipes,
// poll() on both so a chatty stderr never blocks the data stream.
#include "print/documents/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "print/print_error.h"

namespace velko::print {
namespace {

// A pipe whose ends are closed on exec in every child but the one they are
// handed to.
void MakePipe(int fds[2]) {
  // The descriptors copied onto 1 and 2 by dup2 in the spawn actions do not carry close-on-exec,
  // so only those copies survive into the child.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw PrintError(std::string("cannot create a pipe: ") + std::strerror(errno));
}

constexpr int kPipeBytes = 1 << 20;

// Setting -1 makes repeated calls harmless; Wait, KillAndReap and the destructor can all reach the
// same descriptor.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& what)
    : what_(what) {
  int out[2], err[2];
  MakePipe(out);
  // A larger pipe lets the child write a page in fewer, longer turns (the
  // default 64 KiB is four rows of an A4 page at 600 dpi); where the system
  // refuses, the default stays.
  ::fcntl(out[1], F_SETPIPE_SZ, kPipeBytes);
  // The constructor throws before the object exists, so the destructor will not run; the first
  // pipe has to be closed here.
  try {
    MakePipe(err);
  } catch (...) {
    ::close(out[0]);
    ::close(out[1]);
    throw;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdin is /dev/null, so a read from it sees end of file instead of the host's
  // input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // The child gets only the variables in `env`.
  const int status = ::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // The write ends were closed just above, so a read on these returns end of file once the child
  // closes them or exits.
  out_ = out[0];
  err_ = err[0];
  if (status != 0) {
    pid_ = -1;
    CloseFd(out_);
    CloseFd(err_);
    if (status == ENOENT) {
      throw PrintError("cannot run " + what + ": the command \"" + argv[0] +
                       "\" was not found (install the ghostscript package)");
    }
    throw PrintError("cannot run " + what + " (\"" + argv[0] + "\"): " + std::strerror(status));
  }
}

// A child that was never waited for is killed.
ChildProcess::~ChildProcess() { KillAndReap(); }

// The pipes are closed before the kill, and the child is then reaped, retrying on EINTR, so no
// zombie is left.
void ChildProcess::KillAndReap() {
  CloseFd(out_);
  CloseFd(err_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
}

// Keeps the first kMaxErrorText bytes of stderr; with WAIT, reads until the
// child closes it or WAIT passes.
void ChildProcess::CollectErrors(std::chrono::milliseconds wait) {
  // With a zero wait the deadline is now and poll does a single check without blocking.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  char chunk[4096];
  while (err_ >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{err_, POLLIN, 0};
    if (::poll(&p, 1, int(std::max<int64_t>(0, left.count()))) <= 0) return;
    const ssize_t n = ::read(err_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      CloseFd(err_);
      return;
    }
    // Bytes beyond kMaxErrorText are read and dropped, so the child never blocks on a full stderr
    // pipe. With 100 bytes of room and a full chunk, 100 bytes are kept.
    const std::size_t room = kMaxErrorText - std::min(kMaxErrorText, errorText_.size());
    errorText_.append(chunk, std::min(room, std::size_t(n)));
    if (wait.count() == 0) return;
  }
}

// Returns up to `size` bytes, or 0 at end of file, which it keeps returning afterwards. It serves
// stderr first, and polls at most 1 s at a time so the stall deadline is checked.
std::size_t ChildProcess::Read(uint8_t* buffer, std::size_t size, std::chrono::milliseconds stall) {
  if (out_ < 0) return 0;
  const auto deadline = std::chrono::steady_clock::now() + stall;
  while (true) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      KillAndReap();
      throw PrintError(what_ + " passed on nothing for " + std::to_string(stall.count() / 1000) +
                       " s and was stopped (a PostScript program that never ends?)");
    }
    const int ready = ::poll(fds, err_ >= 0 ? 2 : 1, int(std::min<int64_t>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) throw PrintError(std::string("cannot wait for ") + what_ + ": " + std::strerror(errno));
    // A timeout or an interrupted poll goes round again to check the deadline.
    if (ready <= 0) continue;
    if (err_ >= 0 && fds[1].revents) CollectErrors(std::chrono::milliseconds(0));
    if (fds[0].revents) {
      const ssize_t n = ::read(out_, buffer, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw PrintError(std::string("cannot read from ") + what_ + ": " + std::strerror(errno));
      // A hang-up also marks the pipe ready; the read then returns 0.
      if (n == 0) CloseFd(out_);
      return std::size_t(n);
    }
  }
}

// Returns false if the output ends short, with the bytes already read left in `buffer`. `stall`
// applies to each Read, not to the whole call.
bool ChildProcess::ReadExactly(uint8_t* buffer, std::size_t size, std::chrono::milliseconds stall) {
  while (size > 0) {
    const std::size_t n = Read(buffer, size, stall);
    if (n == 0) return false;
    buffer += n;
    size -= n;
  }
  return true;
}

int ChildProcess::Wait(std::chrono::milliseconds stall) {
  // A child still writing to stdout then gets SIGPIPE or EPIPE instead of blocking.
  CloseFd(out_);
  CollectErrors(stall);
  // stderr is still open after `stall`, so the child is stopped; 128 plus the signal follows the
  // shell's convention.
  if (err_ >= 0) {
    KillAndReap();
    return 128 + SIGKILL;
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  // 128 plus the signal number for a killed child, else its exit status.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace velko::print
