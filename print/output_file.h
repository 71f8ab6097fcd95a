// Writing an output file so that a failed or interrupted job leaves nothing
// behind and nothing outside is touched:
//   - a regular file (or a new one) is written to a fresh temporary beside
//     it (mkstemp: an unpredictable name, created exclusively, so a link
//     planted there cannot redirect the write) and renamed over it only at
//     Commit, after fsync, keeping the old file's permission bits (and, as
//     root, its owner); another hard link to the old file keeps the old data;
//   - a symbolic link is followed: the file it names is replaced that way;
//   - a device or FIFO (/dev/null, a pipe) is written directly, never
//     replaced by a regular file.
//
//   OutputFile out(path);
//   std::fwrite(data, 1, size, out.stream());
//   out.Commit();            // or let it go out of scope: nothing changes
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace velko::print {

class OutputFile {
 public:
  // PrintError naming PATH when no temporary can be made beside it (missing
  // folder, no permission), a device cannot be opened or the target is a
  // folder.
  explicit OutputFile(const std::filesystem::path& path);
  ~OutputFile();  // without Commit: the temporary is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* stream() { return stream_; }
  // Writes BYTES; PrintError when the write fails.
  void Write(std::span<const uint8_t> bytes);
  // Flushes, closes (both checked) and puts the file in place; PrintError
  // when any step fails, the target then unchanged and the temporary gone
  // (a device or FIFO has had what was written so far).
  void Commit();

 private:
  void OpenDirectly(const std::filesystem::path& path);
  void Abandon(int fd);  // closes FD and removes the temporary
  void RemoveTemporary();

  std::filesystem::path target_;     // what the caller named
  std::filesystem::path final_;      // the file replaced (links followed)
  std::filesystem::path temporary_;  // empty when written directly
  std::FILE* stream_ = nullptr;
  bool committed_ = false;
};

// True when A and B exist and are the same regular file (device and inode,
// links followed), so that writing A would destroy B.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace velko::print
