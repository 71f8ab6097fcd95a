// Printing a page: rows laid into bands as they arrive, each full band coded
// by repeated calls of one VelkoSB coder as the driver calls it (or each row
// by xMHConvert), and everything the coders return written as chunks of a
// printer-data file (see printer_data.h). PageCoder does this for one page
// or sheet without holding it; PrintPage is the whole of a version 1 file
// for a page held in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "print/documents/image.h"
#include "print/job/band_layout.h"
#include "print/job/printer_data.h"

namespace velko::print {

inline constexpr std::size_t kColorTableBytes = 14739;

struct PrintOptions {
  CoderKind coder = CoderKind::kFine;
  int32_t convert = 1;    // the color coders' convert argument
  int32_t padBlocks = 0;  // pad records per strip
};

struct PrintSummary {
  std::vector<uint8_t> data;  // the printer-data file (PrintPage only)
  uint32_t calls = 0;         // coder calls (band coders)
  uint32_t storedStrips = 0;
  uint32_t blankStrips = 0;
  uint32_t codedLines = 0;  // mh
  uint32_t rawLines = 0;    // mh
};

// Where coded chunks go: a buffer in memory or the job file.
class ChunkSink {
 public:
  virtual ~ChunkSink() = default;
  // PrintError when the bytes cannot be written.
  virtual void Write(const void* bytes, std::size_t size) = 0;
};

// PrintError when one strip of the page would not fit a call's output limit
// (the coder would then make no progress), saying how wide the page may be.
void CheckPageFits(uint32_t width, const PrintOptions& options);

// The band geometry a page of WIDTH is coded with: for mh one row a band and
// no stride.
BandGeometry PageGeometry(CoderKind coder, uint32_t width);

// The convert argument the file records: the color coders' own, 0 for the
// bi-level coders, which convert nothing.
int32_t RecordedConvert(const PrintOptions& options);

// Codes one page of WIDTH x HEIGHT given row by row, writing its chunks and
// its end chunk to OUT (the header is the caller's, written before the first
// row). TABLE: the 14,739-byte color table, read when converting; it must
// outlive the coder.
class PageCoder {
 public:
  // PrintError when the page is too wide (CheckPageFits).
  PageCoder(const PrintOptions& options, uint32_t width, uint32_t height, const uint8_t* table, ChunkSink& out);
  ~PageCoder();
  PageCoder(const PageCoder&) = delete;
  PageCoder& operator=(const PageCoder&) = delete;

  const BandGeometry& geometry() const;
  // The next row: WIDTH pixels of RGB. A full band is coded at once.
  void WriteRow(const uint8_t* rgb);
  // Writes the end chunk; PrintError when rows are missing.
  void Finish();
  // What the coders did so far (data stays empty).
  const PrintSummary& counts() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Prints PAGE as a version 1 file. TABLE is the 14,739-byte color table
// (read when converting).
PrintSummary PrintPage(const RgbImage& page, const PrintOptions& options,
                       std::span<const uint8_t, kColorTableBytes> table);

}  // namespace velko::print
