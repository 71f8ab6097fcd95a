// Shared by the document reader fuzzers: a sink that reads every byte of
// every row (so AddressSanitizer sees a short row) and checks the calls'
// order, the page limit they run under, and laying the fuzz input over a
// valid file so that mutations reach the pixel decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "print/raster.h"

namespace velko::print::fuzz {

// Small pages keep one input to milliseconds and memory far below the
// fuzzer's limits.
inline constexpr uint64_t kFuzzPageBytes = uint64_t{4} << 20;

inline void Check(bool condition) {
  if (!condition) std::abort();
}

class CheckingSink : public RasterSink {
 public:
  void StartPage(const PageFormat& format) override {
    Check(!open_ && format.width > 0 && format.height > 0);
    Check(uint64_t{format.width} * format.height * 3 <= kFuzzPageBytes);
    format_ = format;
    open_ = true;
    rows_ = 0;
  }
  void WriteLine(const uint8_t* rgb) override {
    Check(open_ && rows_ < format_.height);
    unsigned sum = 0;
    for (std::size_t i = 0; i < std::size_t(format_.width) * 3; ++i) sum += rgb[i];
    checksum_ += sum;
    ++rows_;
  }
  void EndPage() override {
    Check(open_ && rows_ == format_.height);
    open_ = false;
  }

 private:
  PageFormat format_;
  bool open_ = false;
  uint32_t rows_ = 0;
  unsigned checksum_ = 0;
};

// The template DATA[0] picks, with the rest of DATA XORed onto it.
inline std::vector<uint8_t> Overlay(const std::vector<std::vector<uint8_t>>& templates, const uint8_t* data,
                                    std::size_t size) {
  std::vector<uint8_t> file = templates[data[0] % templates.size()];
  for (std::size_t i = 1; i < size && i - 1 < file.size(); ++i) file[i - 1] ^= data[i];
  return file;
}

}  // namespace velko::print::fuzz
