// Writing through libtiff into memory: the coded lines are handed over as
// raw strips, so libtiff only frames them.
#include "print/job/mh_tiff.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "print/job/bilevel.h"
#include "print/job/mh_lines.h"
#include "print/job/page_decoder.h"
#include "print/print_error.h"
#include "print/job/printer_data.h"

namespace velko::print {
namespace {

// SheetStrips and the ROWSPERSTRIP tag both use this, so strips and tag agree.
constexpr uint32_t kRowsPerStrip = 64;
// Used when the job header's dpi is 0.
constexpr float kDotsPerInch = 600;

// A TIFF file in memory for libtiff's client interface.
struct MemoryFile {
  // Grows as libtiff writes; its bytes become the returned TIFF file.
  std::vector<uint8_t> bytes;
  toff_t position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  // A read at or past the end returns 0 bytes instead of underflowing.
  const toff_t available = file->bytes.size() > file->position ? file->bytes.size() - file->position : 0;
  const toff_t n = std::min<toff_t>(available, toff_t(size));
  std::memcpy(buffer, file->bytes.data() + file->position, n);
  file->position += n;
  return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  // A write past the end grows the vector, zero-filling any gap left by a seek.
  if (file->position + toff_t(size) > file->bytes.size()) file->bytes.resize(file->position + toff_t(size));
  std::memcpy(file->bytes.data() + file->position, buffer, std::size_t(size));
  file->position += toff_t(size);
  return size;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (whence == SEEK_SET) file->position = offset;
  if (whence == SEEK_CUR) file->position += offset;
  if (whence == SEEK_END) file->position = file->bytes.size() + offset;
  return file->position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
// Returning 0 offers no mapping, so libtiff goes through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// One line's codes for compression 2. A coded line ends with two EOLs that
// open with eleven 0 bits, so its codes padded to a byte are its bytes up
// to where the codes end; a raw line is coded afresh.
std::vector<uint8_t> LineCodes(uint8_t kind, std::span<const uint8_t> bytes, uint32_t width,
                               std::vector<uint8_t>& pixels, const std::string& name, uint32_t y) {
  // Raw lines carry pixels, not codes, so they are coded here with no size limit.
  if (kind == uint8_t(ChunkKind::kRawLine)) return EncodeMhLineUnlimited(bytes, width);
  // Decoding only finds where the runs end; the pixels are scratch and are thrown away.
  const auto bits = DecodeMhLine(bytes, width, pixels);
  if (!bits) throw PrintError(name + ": line " + std::to_string(y) + " does not decode");
  // Bits are rounded up to whole bytes, so 83 bits keep 11 bytes.
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long((*bits + 7) / 8));
}

// The codes of every line of one sheet, grouped in strips of the TIFF.
std::vector<std::vector<uint8_t>> SheetStrips(std::span<const uint8_t> data, const SheetEntry& sheet,
                                              const std::string& name) {
  const uint32_t width = sheet.layout.width;
  std::vector<std::vector<uint8_t>> strips;
  std::vector<uint8_t> pixels(BilevelRowBytes(width));
  // Offset of the sheet's first line chunk within DATA.
  std::size_t at = sheet.chunks;
  for (uint32_t y = 0; y < sheet.layout.height; ++y) {
    LineHeader line;
    // The line header and then its body are each checked against the bytes left, so a cut-off file
    // names the line it ends in.
    if (data.size() - at < sizeof line) throw PrintError(name + ": file ends inside line " + std::to_string(y));
    std::memcpy(&line, data.data() + at, sizeof line);
    at += sizeof line;
    if (data.size() - at < line.bytes) throw PrintError(name + ": file ends inside line " + std::to_string(y));
    const auto codes = LineCodes(line.kind, data.subspan(at, line.bytes), width, pixels, name, y);
    at += line.bytes;
    if (y % kRowsPerStrip == 0) strips.emplace_back();
    strips.back().insert(strips.back().end(), codes.begin(), codes.end());
  }
  return strips;
}

void WriteSheet(TIFF* tif, const std::vector<std::vector<uint8_t>>& strips, const SheetLayout& layout, float dpi,
                const std::string& name) {
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, layout.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, layout.height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTRLE);
  // MINISWHITE matches the line codes' convention that a set bit is black.
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, dpi);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, dpi);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  for (std::size_t s = 0; s < strips.size(); ++s) {
    // Raw strips bypass libtiff's encoder: the bytes go in already compressed.
    if (TIFFWriteRawStrip(tif, uint32_t(s), const_cast<uint8_t*>(strips[s].data()), tmsize_t(strips[s].size())) <
        0) {
      throw PrintError(name + ": libtiff cannot write strip " + std::to_string(s));
    }
  }
  // Each directory write closes one TIFF page; the next sheet's fields then go into a new
  // directory.
  if (!TIFFWriteDirectory(tif)) throw PrintError(name + ": libtiff cannot finish a page");
}

}  // namespace

std::vector<uint8_t> MhTiffFromPrinterData(std::span<const uint8_t> data, const std::string& name) {
  const JobInfo job = ReadJob(data, name);
  // Only mh jobs hold T.4 lines that can be re-framed.
  if (CoderKind(job.header.coder) != CoderKind::kMh) {
    throw PrintError(name + ": a TIFF is made from MH lines; this job was coded with " +
                     std::string(CoderName(CoderKind(job.header.coder))));
  }
  if (job.sheets.empty()) throw PrintError(name + ": the job holds no sheet");
  const float dpi = job.header.dpi != 0 ? float(job.header.dpi) : kDotsPerInch;
  MemoryFile file;
  TIFF* tif = TIFFClientOpen(name.c_str(), "w", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                             UnmapProc);
  if (tif == nullptr) throw PrintError(name + ": libtiff cannot start a TIFF file");
  // TIFFClose runs on every path, including a PrintError from a malformed line, before the error
  // propagates.
  try {
    for (const SheetEntry& sheet : job.sheets) WriteSheet(tif, SheetStrips(data, sheet, name), sheet.layout, dpi, name);
  } catch (...) {
    TIFFClose(tif);
    throw;
  }
  TIFFClose(tif);
  // TIFFClose has flushed the last directory into the MemoryFile before its bytes are moved out.
  return std::move(file.bytes);
}

}  // namespace velko::print
