// The calling loops. A band is coded by calls that each start at the row
// index the previous one left, with output and flag areas sized by the
// strips-per-call rule; a call's stored strips are written out as they lie
// in the output area.
#include "print/job/page_printer.h"

#include <cstring>
#include <string>

#include "render/band_geometry.h"
#include "render/velko_sb.h"
#include "print/job/band_layout.h"
#include "print/job/bilevel.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

using ColorCoderFn = decltype(&xbicolquick);

ColorCoderFn ColorCoderOf(CoderKind coder) {
  switch (coder) {
    case CoderKind::kQuick: return &xbicolquick;
    case CoderKind::kFine: return &xbicolfine;
    default: return &xbicolfine2;
  }
}

// A chunk's fixed part.
template <class T>
void Put(ChunkSink& out, const T& value) {
  out.Write(&value, sizeof value);
}

// One call's chunk: header, flags, presence bits and the present strips.
void WriteCall(ChunkSink& out, PrintSummary& summary, uint8_t inkFlags, uint32_t firstRow, uint32_t strips,
               const std::vector<uint8_t>& flags, const std::vector<bool>& present, const uint8_t* records,
               std::size_t stripBytes) {
  Put(out, CallHeader{uint8_t(ChunkKind::kCall), inkFlags, 0, firstRow, strips});
  out.Write(flags.data(), strips + 1);
  std::vector<uint8_t> bits((strips + 7) / 8, 0);
  for (uint32_t i = 0; i < strips; ++i) {
    if (present[i]) bits[i / 8] |= uint8_t(1u << (i % 8));
  }
  out.Write(bits.data(), bits.size());
  for (uint32_t i = 0; i < strips; ++i) {
    if (present[i]) {
      out.Write(records + i * stripBytes, stripBytes);
      ++summary.storedStrips;
    } else {
      ++summary.blankStrips;
    }
  }
  ++summary.calls;
}

// Room for the most strips any call of this geometry can code.
std::size_t MostStripsPerCall(const sb::CoderShape& shape, uint32_t stride) {
  return sb::kTwoSegmentBytes / stride / shape.blockSize + 1;
}

class VectorSink : public ChunkSink {
 public:
  explicit VectorSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // Resized and copied: GCC 12 warns wrongly about vector::insert of a few
  // bytes at -O3.
  void Write(const void* bytes, std::size_t size) override {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    if (size > 0) std::memcpy(bytes_.data() + at, bytes, size);
  }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

// The page's rows are gathered into one band at a time; the band is coded
// when its last row (or the page's) has arrived.
struct PageCoder::State {
  PrintOptions options;
  uint32_t width, height;
  const uint8_t* table;
  ChunkSink& out;
  BandGeometry geometry;
  uint32_t row = 0;        // page rows received
  uint32_t bandStart = 0;  // page row of the band being gathered
  bool finished = false;
  PrintSummary counts;
  std::unique_ptr<ColorBand> color;
  std::unique_ptr<MonoBand> mono;
  std::vector<uint8_t> black, code, records, flags;  // bi-level row, MH code, call output
  std::size_t stripBytes = 0;
  uint8_t inkFlags = 0x0F;  // set at the start of the page; the coders clear them

  State(const PrintOptions& o, uint32_t w, uint32_t h, const uint8_t* t, ChunkSink& sink)
      : options(o), width(w), height(h), table(t), out(sink), geometry(PageGeometry(o.coder, w)) {}

  void CodeColorBand(uint32_t rows);
  void CodeMonoBand(uint32_t rows);
  void CodeLine(const uint8_t* rgb);
};

void PageCoder::State::CodeColorBand(uint32_t rows) {
  const ColorCoderFn coder = ColorCoderOf(options.coder);
  const uint32_t bandBytes = geometry.stride * rows;
  int32_t nextRow = 0;
  while (uint32_t(nextRow) < rows) {
    const int32_t firstRow = nextRow;
    const uint32_t strips = coder(options.padBlocks, flags.data(), &inkFlags, color->Plane(0), color->Plane(1),
                                  color->Plane(2), options.convert, records.data(), bandBytes, geometry.stride,
                                  int32_t(width), &nextRow, table);
    if (strips == 0) throw PrintError("the coder made no progress (page too wide for its output limit)");
    std::vector<bool> present(strips);
    for (uint32_t i = 0; i < strips; ++i) present[i] = flags[i] == 0;
    WriteCall(out, counts, inkFlags, bandStart + uint32_t(firstRow), strips, flags, present, records.data(),
              stripBytes);
  }
}

void PageCoder::State::CodeMonoBand(uint32_t rows) {
  const uint32_t rowsPerSegment = sb::RowsPerSegment(geometry.stride);
  int32_t nextRow = 0;
  while (uint32_t(nextRow) < rows) {
    const int32_t firstRow = nextRow;
    const uint32_t strips = xmonoblk(options.padBlocks, flags.data(), mono->Bits(), records.data(),
                                     geometry.stride * rows, geometry.stride, int32_t(width), &nextRow);
    if (strips == 0) throw PrintError("the mono coder made no progress (page too wide for its output limit)");
    // A strip continued in the next segment is stored even when blank.
    std::vector<bool> present(strips);
    for (uint32_t i = 0; i < strips; ++i) {
      const uint32_t row = uint32_t(firstRow) + 8 * i;
      present[i] = flags[i] == 0 || row % rowsPerSegment + 8 > rowsPerSegment;
    }
    WriteCall(out, counts, 0, bandStart + uint32_t(firstRow), strips, flags, present, records.data(), stripBytes);
  }
}

void PageCoder::State::CodeLine(const uint8_t* rgb) {
  BilevelRow(rgb, width, row, black);
  const std::size_t limit = width / 8;
  const uint32_t bytes = xMHConvert(black.data(), code.data(), int32_t(width));
  // 0 does not fit; exactly the raw size carries no EOL and has lost its
  // last bits: such lines go raw.
  const bool coded = bytes > 0 && bytes < limit;
  const auto& payload = coded ? code : black;
  const uint32_t length = coded ? bytes : uint32_t(black.size());
  Put(out, LineHeader{uint8_t(coded ? ChunkKind::kCodedLine : ChunkKind::kRawLine), {0, 0, 0}, length});
  out.Write(payload.data(), length);
  ++(coded ? counts.codedLines : counts.rawLines);
}

PageCoder::PageCoder(const PrintOptions& options, uint32_t width, uint32_t height, const uint8_t* table,
                     ChunkSink& out) {
  CheckPageFits(width, options);
  state_ = std::make_unique<State>(options, width, height, table, out);
  State& s = *state_;
  s.black.resize(BilevelRowBytes(width));
  if (options.coder == CoderKind::kMh) {
    s.code.resize(2 * (width / 8) + 8);
    return;
  }
  const sb::CoderShape& shape = ShapeOf(options.coder);
  s.stripBytes = std::size_t(sb::StripOutputBytes(shape, int32_t(width), options.padBlocks));
  const std::size_t mostStrips = MostStripsPerCall(shape, s.geometry.stride);
  s.records.resize(mostStrips * s.stripBytes);
  s.flags.resize(mostStrips + 1);
  if (options.coder == CoderKind::kMono) {
    s.mono = std::make_unique<MonoBand>(s.geometry);
  } else {
    s.color = std::make_unique<ColorBand>(s.geometry);
  }
}

PageCoder::~PageCoder() = default;

const BandGeometry& PageCoder::geometry() const { return state_->geometry; }

const PrintSummary& PageCoder::counts() const { return state_->counts; }

void PageCoder::WriteRow(const uint8_t* rgb) {
  State& s = *state_;
  if (s.row >= s.height) throw PrintError("a row past the end of the page");
  if (s.options.coder == CoderKind::kMh) {
    s.CodeLine(rgb);
    ++s.row;
    return;
  }
  const uint32_t y = s.row - s.bandStart;
  if (s.mono) {
    BilevelRow(rgb, s.width, s.row, s.black);
    s.mono->FillRow(y, s.black);
  } else {
    s.color->FillRow(y, rgb, s.width);
  }
  ++s.row;
  const uint32_t rows = s.geometry.RowsOfBand(s.bandStart, s.height);
  if (s.row < s.bandStart + rows && s.row < s.height) return;
  // The band is complete: rows past the page are white, then it is coded.
  for (uint32_t r = s.row - s.bandStart; r < rows; ++r) s.mono ? s.mono->WhiteRow(r) : s.color->WhiteRow(r);
  s.mono ? s.CodeMonoBand(rows) : s.CodeColorBand(rows);
  s.bandStart += rows;
}

void PageCoder::Finish() {
  State& s = *state_;
  if (s.finished) return;
  if (s.row != s.height) {
    throw PrintError("the page ended after " + std::to_string(s.row) + " of its " + std::to_string(s.height) +
                     " rows");
  }
  const uint8_t end = uint8_t(ChunkKind::kEnd);
  s.out.Write(&end, 1);
  s.finished = true;
}

std::string_view CoderName(CoderKind coder) {
  switch (coder) {
    case CoderKind::kQuick: return "quick";
    case CoderKind::kFine: return "fine";
    case CoderKind::kFine2: return "fine2";
    case CoderKind::kMono: return "mono";
    case CoderKind::kMh: return "mh";
  }
  return "?";
}

void CheckPageFits(uint32_t width, const PrintOptions& options) {
  if (options.coder == CoderKind::kMh) return;
  if (options.padBlocks < 0) throw PrintError("the pad count must not be negative");
  const sb::CoderShape& shape = ShapeOf(options.coder);
  // The band rows must fit a 64 KB segment too.
  const uint32_t stride = PlanBands(options.coder, width).stride;
  const uint64_t stripBytes = sb::StripOutputBytes(shape, int32_t(width), options.padBlocks);
  if (stripBytes >= sb::kOutputLimit || stride > sb::kSegmentBytes) {
    // The widest page whose strip (blocks plus pad records) stays below the limit.
    const uint64_t records = (sb::kOutputLimit - 1) / shape.recordBytes;
    const uint64_t widest = records > uint64_t(options.padBlocks) ? (records - uint64_t(options.padBlocks)) * shape.blockSize : 0;
    throw PrintError("the page is " + std::to_string(width) + " pixels wide; one strip of the " +
                     std::string(CoderName(options.coder)) + " coder would take " + std::to_string(stripBytes) +
                     " bytes of records, at or above the 65536-byte limit of a call; with " +
                     std::to_string(options.padBlocks) + " pad records this coder takes pages up to " +
                     std::to_string(widest) + " pixels wide");
  }
}

BandGeometry PageGeometry(CoderKind coder, uint32_t width) {
  if (coder != CoderKind::kMh) return PlanBands(coder, width);
  BandGeometry lines;
  lines.bandRows = 1;
  return lines;
}

int32_t RecordedConvert(const PrintOptions& options) {
  return options.coder == CoderKind::kMono || options.coder == CoderKind::kMh ? 0 : options.convert;
}

PrintSummary PrintPage(const RgbImage& page, const PrintOptions& options,
                       std::span<const uint8_t, kColorTableBytes> table) {
  PrintSummary summary;
  VectorSink out(summary.data);
  PageCoder coder(options, page.width(), page.height(), table.data(), out);
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof header.magic);
  header.version = kPageVersion;
  header.coder = uint8_t(options.coder);
  header.width = page.width();
  header.height = page.height();
  header.bandRows = coder.geometry().bandRows;
  header.stride = coder.geometry().stride;
  header.padBlocks = options.padBlocks;
  header.convert = RecordedConvert(options);
  out.Write(&header, sizeof header);
  for (uint32_t y = 0; y < page.height(); ++y) coder.WriteRow(page.Row(y));
  coder.Finish();
  const std::vector<uint8_t> data = std::move(summary.data);
  summary = coder.counts();
  summary.data = std::move(data);
  return summary;
}

}  // namespace velko::print
