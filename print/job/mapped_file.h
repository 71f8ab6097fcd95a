// A file read by mapping it into memory: jobs of photo pages run to
// gigabytes, and decoding touches one sheet at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace velko::print {

class MappedFile {
 public:
  // PrintError naming PATH when it cannot be opened or mapped.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace velko::print
