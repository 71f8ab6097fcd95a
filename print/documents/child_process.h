// A helper program run as a child process whose standard output is read as
// a stream: Ghostscript rendering pages into a pipe. Its standard error is
// collected (the first few kilobytes) for the message when it fails, read
// alongside the output so that neither pipe can fill and stall the child.
// The child is killed and reaped when the object goes, also when a reader
// stops early or an exception passes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velko::print {

class ChildProcess {
 public:
  // Starts ARGV[0] (looked up in PATH) with stdin from /dev/null and the
  // environment ENV ("NAME=value" each). PrintError naming WHAT (e.g.
  // "Ghostscript") when it cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& what);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Fills BUFFER with up to SIZE bytes of the child's output; 0 at its end.
  // PrintError when the child writes nothing for STALL (it is then killed).
  std::size_t Read(uint8_t* buffer, std::size_t size, std::chrono::milliseconds stall);
  // Reads exactly SIZE bytes; false when the output ends first.
  bool ReadExactly(uint8_t* buffer, std::size_t size, std::chrono::milliseconds stall);

  // Waits for the child after its output ended; its exit status (128 + the
  // signal when killed). The rest of its stderr is collected first; a child
  // that keeps it open for STALL is killed.
  int Wait(std::chrono::milliseconds stall);
  // What the child wrote to stderr so far (at most kMaxErrorText bytes).
  const std::string& ErrorText() const { return errorText_; }

  static constexpr std::size_t kMaxErrorText = 16 * 1024;

 private:
  // Appends what stderr holds, waiting up to WAIT for more (0: no wait).
  void CollectErrors(std::chrono::milliseconds wait);
  void KillAndReap();

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string what_, errorText_;
};

}  // namespace velko::print
