// Fuzzes the PWG/CUPS raster reader through libcups: the input is read as a
// raster stream as it is, and laid over one of a set of valid streams
// (libcups' PWG, CUPS v3 and compressed v2 forms, in the color spaces the
// reader takes and one it refuses), all pages selected and a range.
#include <cups/raster.h>

#include <cstring>
#include <string>

#include "fuzz/print_common/documents_fuzz.h"
#include "print/documents/raster_reader.h"
#include "print/print_error.h"

namespace {

using velko::print::PageSelection;
using namespace velko::print::fuzz;

struct PageLayout {
  cups_cspace_t space;
  unsigned bitsPerColor, bitsPerPixel, width, height;
};

ssize_t AppendTo(void* ctx, unsigned char* buffer, size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  out->insert(out->end(), buffer, buffer + size);
  return ssize_t(size);
}

// Two pages of LAYOUT in MODE, with rows that vary so the compression has
// runs and literals.
std::vector<uint8_t> Stream(cups_mode_t mode, const PageLayout& layout) {
  std::vector<uint8_t> out;
  cups_raster_t* raster = cupsRasterOpenIO(AppendTo, &out, mode);
  for (int page = 0; page < 2; ++page) {
    cups_page_header2_t h;
    std::memset(&h, 0, sizeof h);
    h.HWResolution[0] = h.HWResolution[1] = 300;
    h.cupsWidth = layout.width;
    h.cupsHeight = layout.height;
    h.cupsBitsPerColor = layout.bitsPerColor;
    h.cupsBitsPerPixel = layout.bitsPerPixel;
    h.cupsBytesPerLine = (layout.width * layout.bitsPerPixel + 7) / 8;
    h.cupsColorSpace = layout.space;
    h.cupsNumColors = layout.bitsPerPixel / layout.bitsPerColor;
    cupsRasterWriteHeader2(raster, &h);
    std::vector<uint8_t> row(h.cupsBytesPerLine);
    for (unsigned y = 0; y < layout.height; ++y) {
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i / 3 * 17 + y * (i % 5 == 0));
      cupsRasterWritePixels(raster, row.data(), unsigned(row.size()));
    }
  }
  cupsRasterClose(raster);
  return out;
}

std::vector<std::vector<uint8_t>> Templates() {
  const PageLayout layouts[] = {
      {CUPS_CSPACE_SRGB, 8, 24, 7, 3}, {CUPS_CSPACE_SW, 8, 8, 9, 4},  {CUPS_CSPACE_K, 1, 1, 13, 2},
      {CUPS_CSPACE_CMYK, 8, 32, 5, 3}, {CUPS_CSPACE_RGB, 16, 48, 3, 2}, {CUPS_CSPACE_CIELab, 8, 24, 4, 2},
  };
  std::vector<std::vector<uint8_t>> files;
  for (cups_mode_t mode : {CUPS_RASTER_WRITE_PWG, CUPS_RASTER_WRITE, CUPS_RASTER_WRITE_COMPRESSED}) {
    for (const PageLayout& layout : layouts) files.push_back(Stream(mode, layout));
  }
  return files;
}

void Read(const std::vector<uint8_t>& bytes, const PageSelection& pages) {
  std::size_t pos = 0;
  const velko::print::ByteReader read = [&](uint8_t* buffer, std::size_t size) {
    const std::size_t n = std::min(size, bytes.size() - pos);
    if (n) std::memcpy(buffer, bytes.data() + pos, n);
    pos += n;
    return n;
  };
  CheckingSink sink;
  try {
    const auto result = velko::print::ReadRasterStream(read, "fuzz.pwg", pages, sink, kFuzzPageBytes);
    Check(result.passed <= result.seen);
  } catch (const velko::print::PrintError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<std::vector<uint8_t>> templates = Templates();
  static const PageSelection second = PageSelection::Parse("2");
  Read(std::vector<uint8_t>(data, data + size), {});
  if (size > 0) {
    const std::vector<uint8_t> file = Overlay(templates, data, size);
    Read(file, {});
    Read(file, second);
  }
  return 0;
}
