// Fuzzes the job-file decoder: any bytes are either refused by ReadJob with
// a PrintError or read as a job whose every sheet then decodes without
// one, row for row, to the size its header gives. Inputs that start with neither version are
// turned into one by the first byte, so the fuzzer spends its time inside
// the chunks rather than on the magic.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "print/job/page_decoder.h"
#include "print/print_error.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// Counts the rows of each sheet; keeps nothing.
class RowCounter : public velko::print::RasterSink {
 public:
  void StartPage(const velko::print::PageFormat& format) override {
    Require(rows_ == expected_);
    width_ = format.width;
    expected_ = format.height;
    rows_ = 0;
  }
  void WriteLine(const uint8_t* rgb) override {
    Require(rows_ < expected_);
    sum_ += rgb[0] + rgb[3 * (width_ - 1) + 2];  // the row's ends are readable
    ++rows_;
  }
  void EndPage() override { Require(rows_ == expected_); }

 private:
  uint32_t width_ = 0, expected_ = 0, rows_ = 0;
  uint64_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace velko::print;
  std::vector<uint8_t> file(data, data + size);
  // First byte: 0 leaves the input as it is, 1 or 2 puts the magic and that
  // version in front of the rest.
  if (!file.empty() && (file[0] == 1 || file[0] == 2)) {
    const uint8_t version = file[0];
    file[0] = 0;
    const uint8_t head[6] = {'V', 'K', 'P', 'D', version, 0};
    file.insert(file.begin(), head, head + sizeof head);
    file.erase(file.begin() + sizeof head);
  }
  JobInfo job;
  try {
    job = ReadJob(file, "fuzz");
  } catch (const PrintError&) {
    return 0;
  }
  // A job that was read decodes without an error.
  RowCounter counter;
  for (uint32_t i = 0; i < job.sheets.size(); ++i) DecodeSheet(file, job, i, counter, "fuzz");
  return 0;
}
