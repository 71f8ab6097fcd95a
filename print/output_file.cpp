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
  // A stream error can leave errno untouched; never print "Success".
  return path.string() + ": " + what + ": " + std::strerror(error != 0 ? error : EIO);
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
    OpenDirectly(path);
    return;
  }
  const fs::path folder = final_.has_parent_path() ? final_.parent_path() : fs::path(".");
  std::string name = ".";
  name += final_.filename().string();
  name += ".XXXXXX";
  std::string pattern = (folder / name).string();
  // mkstemp creates the name exclusively (O_EXCL), so nothing planted
  // there, a link least of all, is ever opened.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw PrintError(Describe(path, "cannot create a file in " + folder.string(), errno));
  temporary_ = pattern;
  if (exists) {
    // The old file's owner and group where allowed (as root), and its
    // permission bits; set-id bits are not carried over to new data.
    // Not permitted for another user's file: the new file is the writer's.
    [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
  }
  const mode_t mode = exists ? (st.st_mode & 01777) : NewFileMode();
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    Abandon(fd);
    throw PrintError(Describe(path, "cannot set the permissions of the new file", error));
  }
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    const int error = errno;
    Abandon(fd);
    throw PrintError(Describe(path, "cannot open for writing", error));
  }
}

void OutputFile::OpenDirectly(const fs::path& path) {
  // Devices and FIFOs are written as they are; without O_CREAT, so that a
  // node removed meanwhile is not made a regular file.
  const int fd = ::open(final_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw PrintError(Describe(path, "cannot open for writing", errno));
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    const int error = errno;
    ::close(fd);
    throw PrintError(Describe(path, "cannot open for writing", error));
  }
}

void OutputFile::Abandon(int fd) {
  ::close(fd);
  RemoveTemporary();
}

void OutputFile::RemoveTemporary() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

OutputFile::~OutputFile() {
  if (stream_) std::fclose(stream_);
  if (!committed_) RemoveTemporary();
}

void OutputFile::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  if (!stream_) throw PrintError(target_.string() + ": already closed");
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    throw PrintError(Describe(target_, "cannot write", errno));
  }
}

void OutputFile::Commit() {
  if (!stream_) throw PrintError(target_.string() + ": already closed");
  errno = 0;
  bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int error = errno;
  // On the disk before the rename, so that a crash leaves the old file or
  // the whole new one.
  if (written && !temporary_.empty() && ::fsync(::fileno(stream_)) != 0) {
    written = false;
    error = errno;
  }
  errno = 0;
  const bool closed = std::fclose(stream_) == 0;
  if (!closed && written) error = errno;
  stream_ = nullptr;
  if (!written || !closed) {
    RemoveTemporary();
    throw PrintError(Describe(target_, "cannot write", error));
  }
  if (!temporary_.empty() && ::rename(temporary_.c_str(), final_.c_str()) != 0) {
    error = errno;
    RemoveTemporary();
    throw PrintError(Describe(target_, "cannot replace", error));
  }
  committed_ = true;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  // Writing a device or a FIFO destroys nothing that was read from it.
  return S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace velko::print
