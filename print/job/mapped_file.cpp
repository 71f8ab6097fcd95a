/*
 * Maps a regular file read-only and private, holding the mapping until destruction. The descriptor
 * is closed as soon as mmap returns, which does not end the mapping. An empty file maps nothing
 * and yields an empty span.
 */
#include "print/job/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "print/print_error.h"

namespace velko::print {

MappedFile::MappedFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw PrintError(path.string() + ": cannot open: " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw PrintError(path.string() + ": not a regular file");
  }
  size_ = std::size_t(st.st_size);
  if (size_ > 0) {
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
    // errno is saved because close may overwrite it.
    const int error = errno;
    ::close(fd);
    if (data == MAP_FAILED) throw PrintError(path.string() + ": cannot read: " + std::strerror(error));
    data_ = static_cast<const uint8_t*>(data);
  } else {
    ::close(fd);
  }
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace velko::print
