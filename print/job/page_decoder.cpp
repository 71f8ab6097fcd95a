// Decoding reads the file with a bounds-checked cursor: every length comes
// from the file and is checked before it is used. The calls of a band
// sheet are replayed against the coders' strips-per-call rule, so a file
// can only describe a sheet it really holds the calls for, and the painter
// never needs more than one band.
#include "print/job/page_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "print/job/band_layout.h"
#include "print/job/bilevel.h"
#include "print/job/mh_lines.h"
#include "print/job/page_printer.h"
#include "print/print_error.h"
#include "render/band_geometry.h"

namespace velko::print {
namespace {

// The longest side of a sheet the decoder accepts (MH lines have no strip
// limit that would bound their width): 5.5 m at 600 dpi.
constexpr uint32_t kMaxSheetSide = 131072;

class Cursor {
 public:
  // Only a reference to NAME is kept, so the string must outlive the cursor; every failure message
  // starts with it.
  Cursor(std::span<const uint8_t> data, const std::string& name) : data_(data), name_(name) {}

  // Messages read as name, then the context prefix (such as "sheet 3: "), then WHAT and the
  // current byte offset, so errors point into the file.
  [[noreturn]] void Fail(const std::string& what) const {
    throw PrintError(name_ + ": " + context_ + what + " at byte " + std::to_string(pos_));
  }
  void SetContext(std::string context) { context_ = std::move(context); }
  std::span<const uint8_t> Take(std::size_t bytes, const char* what) {
    // The check compares the bytes left with BYTES instead of adding BYTES to pos_, so a huge
    // length read from the file cannot wrap around; it relies on pos_ never being past the end of
    // the data.
    if (data_.size() - pos_ < bytes) Fail(std::string("file ends inside ") + what);
    const auto taken = data_.subspan(pos_, bytes);
    pos_ += bytes;
    return taken;
  }
  template <class T>
  T Read(const char* what) {
    T value;
    // memcpy copes with the unaligned, packed headers; values are taken as they lie in memory,
    // which printer_data.h pins to little-endian.
    std::memcpy(&value, Take(sizeof value, what).data(), sizeof value);
    return value;
  }
  // Looks at the next chunk's kind byte without moving, so loops can stop at an end chunk before
  // reading a header; running out of data here is an error.
  uint8_t PeekKind() {
    if (pos_ >= data_.size()) Fail("file ends before the end chunk");
    return data_[pos_];
  }
  bool AtEnd() const { return pos_ == data_.size(); }
  std::size_t pos() const { return pos_; }
  // Seek does not check POS; callers pass 0 or an offset ReadJob recorded in the same data.
  void Seek(std::size_t pos) { pos_ = pos; }

 private:
  std::span<const uint8_t> data_;
  const std::string& name_;
  std::string context_;
  std::size_t pos_ = 0;
};

// The two coders whose sheets are black and white only; a job header's monochrome flag must agree
// with this.
bool IsBilevel(CoderKind coder) { return coder == CoderKind::kMono || coder == CoderKind::kMh; }

// One band of the sheet in RGB: strips are painted into it, and it is passed
// on row by row when its calls are done.
class BandPainter {
 public:
  // n_ is both the width and the height of a block, and so the height of a strip; the band starts
  // filled with 255, which is white paper.
  BandPainter(const SheetLayout& layout, RasterSink& sink)
      : layout_(layout), sink_(sink), n_(ShapeOf(layout.coder).blockSize),
        rgb_(std::size_t(layout.bandRows) * layout.width * 3, 255) {}

  // The strip at band row ROW from its records.
  void PaintStrip(const uint8_t* records, uint32_t row) {
    const sb::CoderShape& shape = ShapeOf(layout_.coder);
    // Only the strip's image blocks are painted; the pad records that follow them in the strip's
    // records are skipped.
    const std::size_t blocks = sb::BlocksPerStrip(shape, int32_t(layout_.width));
    for (std::size_t block = 0; block < blocks; ++block) {
      PaintBlock(records + block * shape.recordBytes, uint32_t(block), row);
    }
  }

  // Passes on ROWS rows of the band and makes it white paper again.
  void Emit(uint32_t rows) {
    const std::size_t rowBytes = std::size_t(layout_.width) * 3;
    for (uint32_t r = 0; r < rows; ++r) sink_.WriteLine(rgb_.data() + r * rowBytes);
    // Refilling with white matters because strips absent from the file are never painted, so the
    // next band would otherwise show this band's pixels there.
    std::fill(rgb_.begin(), rgb_.end(), uint8_t(255));
  }

 private:
  void PaintBlock(const uint8_t* record, uint32_t block, uint32_t row) {
    uint8_t* base = rgb_.data();
    for (uint32_t k = 0; k < n_; ++k) {
      uint8_t* line = base + (std::size_t(row) + k) * layout_.width * 3;
      // When the width is not a multiple of n_, the last block's extra columns are dropped: with
      // width 100 and n_ 8, block 12 paints only columns 96 to 99.
      for (uint32_t c = 0; c < n_ && block * n_ + c < layout_.width; ++c) {
        const uint8_t* color = PixelColor(record, k * n_ + c, c, k);
        std::memcpy(line + 3 * std::size_t(block * n_ + c), color, 3);
      }
    }
  }

  // P is the pixel's index in the block in row order. For quick records, bytes 0 to 5 hold two
  // colors and from byte 6 one bit per pixel, highest bit first, picks the second color; for p 10
  // that is byte 7, bit 5.
  const uint8_t* PixelColor(const uint8_t* record, uint32_t p, uint32_t column, uint32_t rowInStrip) const {
    static constexpr uint8_t kBlack[3] = {0, 0, 0}, kWhite[3] = {255, 255, 255};
    switch (layout_.coder) {
      case CoderKind::kQuick: return record + ((record[6 + p / 8] >> (7 - p % 8) & 1) ? 3 : 0);
      // Mono records hold one byte per strip row, one bit per column, highest bit first; a set bit
      // is black.
      case CoderKind::kMono: return (record[rowInStrip] >> (7 - column % 8) & 1) ? kBlack : kWhite;
      // Fine and fine2 records hold four colors in bytes 0 to 11, then a 2-bit color index per
      // pixel, highest pair first: p 5 is byte 13, shifted right by 4. Mh sheets never reach the
      // painter.
      default: return record + 3 * (record[12 + p / 4] >> (6 - 2 * (p % 4)) & 3);
    }
  }

  const SheetLayout& layout_;
  RasterSink& sink_;
  uint32_t n_;
  std::vector<uint8_t> rgb_;
};

// Replays the calls of a band sheet: each must start where the last one
// ended, code as many strips as the coder codes from that row of its band,
// and the calls must reach the end of the sheet. With a painter, the
// strips are painted and each finished band passed on.
void WalkCalls(Cursor& in, const SheetLayout& layout, BandPainter* painter) {
  const sb::CoderShape& shape = ShapeOf(layout.coder);
  const uint32_t stripHeight = shape.blockSize;
  const std::size_t stripBytes = std::size_t(sb::StripOutputBytes(shape, int32_t(layout.width), layout.padBlocks));
  // For band coders this equals the layout's band rows and stride, since CheckLayout has compared
  // them with PageGeometry.
  const BandGeometry geometry = PlanBands(layout.coder, layout.width);
  uint32_t bandStart = 0, nextRow = 0;
  uint32_t rows = geometry.RowsOfBand(0, layout.height);
  while (in.PeekKind() != uint8_t(ChunkKind::kEnd)) {
    const auto call = in.Read<CallHeader>("a call header");
    if (call.kind != uint8_t(ChunkKind::kCall)) in.Fail("expected a call chunk");
    // All bands are complete, yet another call follows.
    if (bandStart >= layout.height) in.Fail("a call past the end of the sheet");
    if (call.firstRow != bandStart + nextRow) {
      in.Fail("a call starts at row " + std::to_string(call.firstRow) + ", the calls so far end at row " +
              std::to_string(bandStart + nextRow));
    }
    // The strip count is computed from the same band size, stride and starting row that PageCoder
    // passes to the coder, so a file can only list the strips a real call would have coded.
    const uint32_t strips = sb::StripsPerCall(shape, geometry.stride * rows, geometry.stride, int32_t(nextRow),
                                              int32_t(layout.width), layout.padBlocks);
    // A call of zero strips would make no progress, and the writer refuses to record one.
    if (call.strips != strips || strips == 0) {
      in.Fail("a call of " + std::to_string(call.strips) + " strips where the coder codes " +
              std::to_string(strips));
    }
    const auto flags = in.Take(call.strips + 1, "the strip flags");
    if (flags[call.strips] != 0xFF) in.Fail("strip flags do not end with 0xFF");
    // Strip i's presence bit is bit i % 8 of byte i / 8, lowest bit first; only present strips
    // have records in the file.
    const auto present = in.Take((call.strips + 7) / 8, "the presence bits");
    for (uint32_t i = 0; i < call.strips; ++i) {
      if (!(present[i / 8] >> (i % 8) & 1)) continue;
      const auto records = in.Take(stripBytes, "a strip's records");
      // Strip i of the call starts stripHeight rows below the call's first row within the band.
      if (painter) painter->PaintStrip(records.data(), nextRow + i * stripHeight);
    }
    nextRow += call.strips * stripHeight;
    if (nextRow < rows) continue;
    // The last band's rows are rounded up to whole strips, so only the rows that lie on the sheet
    // are passed on: a band of 48 rows starting at row 960 of a 1000-row sheet emits 40.
    if (painter) painter->Emit(std::min(rows, layout.height - bandStart));
    bandStart += rows;
    nextRow = 0;
    if (bandStart < layout.height) rows = geometry.RowsOfBand(bandStart, layout.height);
  }
  // The end chunk arrived before the calls covered every band.
  if (bandStart < layout.height) {
    in.Fail("the calls cover rows 0 to " + std::to_string(bandStart + nextRow) + " of the sheet's " +
            std::to_string(layout.height));
  }
}

// The sheet's lines, one per row; with a sink, passed on as RGB rows.
void WalkLines(Cursor& in, const SheetLayout& layout, RasterSink* sink) {
  const std::size_t rowBytes = BilevelRowBytes(layout.width);
  std::vector<uint8_t> pixels(rowBytes);
  std::vector<uint8_t> rgb(sink ? std::size_t(layout.width) * 3 : 0);
  for (uint32_t y = 0; y < layout.height; ++y) {
    // The end chunk is checked before each line header so that a sheet with too few lines gets a
    // clear message.
    if (in.PeekKind() == uint8_t(ChunkKind::kEnd)) {
      in.Fail("the lines end at row " + std::to_string(y) + " of the sheet's " + std::to_string(layout.height));
    }
    const auto line = in.Read<LineHeader>("a line header");
    // The line's bytes are taken before its kind is checked; Take bounds the length given in the
    // line header.
    const auto bytes = in.Take(line.bytes, "a line");
    if (line.kind == uint8_t(ChunkKind::kRawLine)) {
      if (line.bytes != rowBytes) in.Fail("raw line of the wrong length");
      std::copy(bytes.begin(), bytes.end(), pixels.begin());
    } else if (line.kind == uint8_t(ChunkKind::kCodedLine)) {
      if (!DecodeMhLine(bytes, layout.width, pixels)) in.Fail("line " + std::to_string(y) + " does not decode");
    } else {
      in.Fail("expected a line chunk");
    }
    if (!sink) continue;
    for (uint32_t x = 0; x < layout.width; ++x) {
      // A set bit is a black dot, so it becomes 0 in all three channels.
      const uint8_t level = (pixels[x / 8] >> (7 - x % 8) & 1) ? 0 : 255;
      std::memset(rgb.data() + 3 * std::size_t(x), level, 3);
    }
    sink->WriteLine(rgb.data());
  }
}

// A sheet's chunks from the cursor on, through its end chunk.
void WalkSheet(Cursor& in, const SheetLayout& layout, RasterSink* sink) {
  // Without a sink the chunks are only checked and skipped, which is how ReadJob uses this.
  if (layout.coder == CoderKind::kMh) {
    WalkLines(in, layout, sink);
  } else if (sink) {
    BandPainter painter(layout, *sink);
    WalkCalls(in, layout, &painter);
  } else {
    WalkCalls(in, layout, nullptr);
  }
  if (in.Read<uint8_t>("the end chunk") != uint8_t(ChunkKind::kEnd)) in.Fail("expected the end chunk");
}

// Sizes and band geometry a writer of this coder could have made.
void CheckLayout(Cursor& in, const SheetLayout& layout) {
  const std::string size = std::to_string(layout.width) + " x " + std::to_string(layout.height);
  // The product is taken in 64 bits: 131072 times 131072 times 3 would overflow 32.
  if (layout.width == 0 || layout.height == 0 || layout.width > kMaxSheetSide || layout.height > kMaxSheetSide ||
      uint64_t(layout.width) * layout.height * 3 > kMaxSheetBytes) {
    in.Fail("implausible sheet size " + size + " (each side at most " + std::to_string(kMaxSheetSide) +
            " pixels, at most " + std::to_string(kMaxSheetBytes) + " bytes of RGB)");
  }
  try {
    // Convert is 0 here because CheckPageFits does not look at it; its PrintError is rethrown
    // through the cursor so the message gets the file name and byte offset.
    CheckPageFits(layout.width, {layout.coder, 0, layout.padBlocks});
  } catch (const PrintError& e) {
    in.Fail(e.what());
  }
  const BandGeometry geometry = PageGeometry(layout.coder, layout.width);
  // These checks also bound the painter's band buffer, which is sized from the layout's band rows.
  if (layout.bandRows != geometry.bandRows || layout.stride != geometry.stride) {
    in.Fail("band geometry of " + std::to_string(layout.bandRows) + " rows of " + std::to_string(layout.stride) +
            " bytes, where the coder uses " + std::to_string(geometry.bandRows) + " rows of " +
            std::to_string(geometry.stride) + " bytes for a sheet " + std::to_string(layout.width) + " wide");
  }
}

void CheckCoder(Cursor& in, uint8_t coder, int32_t padBlocks) {
  // Valid coders are the enum's values 1 to 5, so later casts to CoderKind always give a named
  // coder.
  if (coder < uint8_t(CoderKind::kQuick) || coder > uint8_t(CoderKind::kMh)) {
    in.Fail("unknown coder " + std::to_string(coder));
  }
  if (padBlocks < 0 || padBlocks > 65535) in.Fail("implausible pad count " + std::to_string(padBlocks));
}

// A version 1 page is given the same JobHeader shape as a job: one sheet, one copy, dpi left at 0,
// which DecodeSheet replaces with 600.
JobInfo ReadPage(Cursor& in) {
  const auto page = in.Read<FileHeader>("the header");
  CheckCoder(in, page.coder, page.padBlocks);
  JobInfo job;
  job.version = kPageVersion;
  JobHeader& h = job.header;
  std::memcpy(h.magic, kMagic, sizeof h.magic);
  h.version = kPageVersion;
  h.headerBytes = sizeof(FileHeader);
  h.sheets = 1;
  h.copies = 1;
  h.coder = page.coder;
  h.monochrome = IsBilevel(CoderKind(page.coder)) ? 1 : 0;
  h.sheetWidth = page.width;
  h.sheetHeight = page.height;
  h.convert = page.convert;
  h.padBlocks = page.padBlocks;
  const SheetLayout layout{CoderKind(page.coder), page.width, page.height, page.bandRows, page.stride,
                           page.padBlocks};
  CheckLayout(in, layout);
  // The sheet's chunks start right after the page header; the offset is stored before the walk so
  // DecodeSheet can return to it.
  job.sheets.push_back({layout, in.pos()});
  WalkSheet(in, layout, nullptr);
  return job;
}

JobInfo ReadJobOfSheets(Cursor& in) {
  JobInfo job;
  job.version = kJobVersion;
  job.header = in.Read<JobHeader>("the job header");
  const JobHeader& h = job.header;
  // A header smaller than the structure would make the skip below wrap around; a larger one is
  // allowed and its extra bytes are skipped.
  if (h.headerBytes < sizeof(JobHeader)) in.Fail("job header of " + std::to_string(h.headerBytes) + " bytes");
  in.Take(h.headerBytes - sizeof(JobHeader), "the job header");
  CheckCoder(in, h.coder, h.padBlocks);
  if (h.copies < 1 || h.copies > kMaxCopies) in.Fail("implausible copy count " + std::to_string(h.copies));
  if (h.monochrome != (IsBilevel(CoderKind(h.coder)) ? 1 : 0)) in.Fail("monochrome flag does not match the coder");
  while (in.PeekKind() != uint8_t(ChunkKind::kJobEnd)) {
    in.SetContext("");
    // The sheet cap is checked before each sheet header is read, so the vector of sheets stays
    // bounded.
    if (job.sheets.size() >= kMaxSheets) in.Fail("more than " + std::to_string(kMaxSheets) + " sheets");
    const auto sheet = in.Read<SheetHeader>("a sheet header");
    if (sheet.kind != uint8_t(ChunkKind::kSheet)) in.Fail("expected a sheet or the job end");
    in.SetContext("sheet " + std::to_string(job.sheets.size() + 1) + ": ");
    const SheetLayout layout{CoderKind(h.coder), sheet.width, sheet.height, sheet.bandRows, sheet.stride,
                             h.padBlocks};
    CheckLayout(in, layout);
    job.sheets.push_back({layout, in.pos()});
    WalkSheet(in, layout, nullptr);
  }
  in.SetContext("");
  in.Take(1, "the job end");
  // A count of 0 means the writer could not go back to fill it in, so the number of sheets found
  // is accepted as it is.
  if (h.sheets != 0 && h.sheets != job.sheets.size()) {
    in.Fail("the header counts " + std::to_string(h.sheets) + " sheets, the file holds " +
            std::to_string(job.sheets.size()));
  }
  return job;
}

// Collects a sheet into an image.
class ImageSink : public RasterSink {
 public:
  // The image is allocated from the format's size and the row counter reset, so WriteLine must
  // then be called exactly once per row.
  void StartPage(const PageFormat& format) override {
    image = RgbImage(format.width, format.height);
    row_ = 0;
  }
  void WriteLine(const uint8_t* rgb) override {
    std::memcpy(image.Row(row_++), rgb, std::size_t(image.width()) * 3);
  }
  void EndPage() override {}
  RgbImage image;

 private:
  uint32_t row_ = 0;
};

}  // namespace

JobInfo ReadJob(std::span<const uint8_t> data, const std::string& name) {
  // A missing magic throws WrongKindError rather than PrintError, so callers can tell other kinds
  // of file from broken printer data.
  if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) {
    throw WrongKindError(name + ": not a printer-data file (no VKPD header)");
  }
  Cursor in(data, name);
  in.Take(sizeof kMagic, "the magic");
  // Both header kinds keep a uint16 version right after the 4-byte magic; the cursor then returns
  // to 0 because each reader takes its whole header, magic included.
  const auto version = in.Read<uint16_t>("the version");
  in.Seek(0);
  JobInfo job;
  if (version == kPageVersion) {
    job = ReadPage(in);
  } else if (version == kJobVersion) {
    job = ReadJobOfSheets(in);
  } else {
    throw PrintError(name + ": printer-data version " + std::to_string(version) + ", this tool reads 1 and 2");
  }
  if (!in.AtEnd()) in.Fail(version == kPageVersion ? "bytes after the end chunk" : "bytes after the job end");
  return job;
}

void DecodeSheet(std::span<const uint8_t> data, const JobInfo& job, uint32_t index, RasterSink& sink,
                 const std::string& name) {
  // at() throws for an index outside the job's sheets; DATA must be the same bytes ReadJob read,
  // since only the stored offset is used.
  const SheetEntry& entry = job.sheets.at(index);
  Cursor in(data, name);
  in.Seek(entry.chunks);
  in.SetContext("sheet " + std::to_string(index + 1) + ": ");
  const double dpi = job.header.dpi != 0 ? job.header.dpi : 600;
  sink.StartPage({entry.layout.width, entry.layout.height, dpi, dpi});
  // The same walk as in ReadJob, now with a sink, so every check holds again while painting.
  WalkSheet(in, entry.layout, &sink);
  sink.EndPage();
}

RgbImage DecodeSheetImage(std::span<const uint8_t> data, const JobInfo& job, uint32_t index,
                          const std::string& name) {
  ImageSink sink;
  DecodeSheet(data, job, index, sink, name);
  return std::move(sink.image);
}

RgbImage DecodePrinterData(std::span<const uint8_t> data, const std::string& name) {
  const JobInfo job = ReadJob(data, name);
  // A version 2 job may end right after its header with no sheet at all.
  if (job.sheets.empty()) throw PrintError(name + ": the job holds no sheet");
  return DecodeSheetImage(data, job, 0, name);
}

}  // namespace velko::print
