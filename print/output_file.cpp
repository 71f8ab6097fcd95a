// See output_file.h.
#include "print/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "print/print_error.h"

namespace velko::print {
namespace {

namespace fs = std::filesystem;

std::string Describe(const fs::path& path, const std::string& what, int error) {
  return path.string() + ": " + what + ": " + std::strerror(error);
}

// The file a write to PATH really replaces: links followed, so that the
// link stays and its target gets the data.
fs::path FollowLinks(const fs::path& path) {
  std::error_code ec;
  const fs::path resolved = fs::canonical(path, ec);
  if (!ec) return resolved;
  // A dangling link or a new file: replace the link's target name, or the
  // path itself when it is not a link.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    const fs::path target = fs::read_symlink(path, ec);
    if (!ec) return target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) : target_(path), final_(FollowLinks(path)) {
  struct stat st {};
  const bool exists = ::stat(final_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) throw PrintError(path.string() + ": is a folder, not a file");
  if (exists && !S_ISREG(st.st_mode)) {
    // Devices and FIFOs are written as they are.
    stream_ = std::fopen(final_.c_str(), "wb");
    if (!stream_) throw PrintError(Describe(path, "cannot open for writing", errno));
    return;
  }
  const fs::path folder = final_.has_parent_path() ? final_.parent_path() : fs::path(".");
  std::string name = ".";
  name += final_.filename().string();
  name += ".XXXXXX";
  std::string pattern = (folder / name).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw PrintError(Describe(path, "cannot create a file beside it", errno));
  temporary_ = pattern;
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary_.c_str());
    throw PrintError(Describe(path, "cannot set the permissions of the new file", error));
  }
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary_.c_str());
    throw PrintError(Describe(path, "cannot open for writing", error));
  }
}

OutputFile::~OutputFile() {
  if (stream_) std::fclose(stream_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    throw PrintError(Describe(target_, "cannot write", errno));
  }
}

void OutputFile::Commit() {
  const bool flushed = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int error = errno;
  const bool closed = std::fclose(stream_) == 0;
  if (!closed && flushed) error = errno;
  stream_ = nullptr;
  if (!flushed || !closed) throw PrintError(Describe(target_, "cannot write", error));
  if (!temporary_.empty() && ::rename(temporary_.c_str(), final_.c_str()) != 0) {
    throw PrintError(Describe(target_, "cannot replace", errno));
  }
  committed_ = true;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace velko::print
