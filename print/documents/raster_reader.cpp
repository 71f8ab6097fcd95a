// PWG/CUPS raster through libcups: cupsRasterOpenIO over our byte reader,
// one header and its rows per page. Each page's layout (color space, bits)
// is resolved once into the row converter that turns its rows into RGB.
#include "print/documents/raster_reader.h"

#include <cups/raster.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "print/print_error.h"

namespace velko::print {
namespace {

// Turns one raster row of WIDTH pixels into RGB.
using RowConverter = void (*)(const uint8_t* in, uint32_t width, uint8_t* rgb);

// 16-bit samples arrive in host order (libcups swaps them); the high byte
// is kept.
uint8_t High(const uint8_t* sample) {
  uint16_t v;
  std::memcpy(&v, sample, 2);
  return uint8_t(v >> 8);
}

void Gray(uint8_t v, uint8_t* rgb) { rgb[0] = rgb[1] = rgb[2] = v; }

void Rgb8(const uint8_t* in, uint32_t width, uint8_t* rgb) { std::memcpy(rgb, in, std::size_t(width) * 3); }
void Rgb16(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (std::size_t i = 0; i < std::size_t(width) * 3; ++i) rgb[i] = High(in + 2 * i);
}
void White8(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray(in[x], rgb + 3 * x);
}
void White16(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray(High(in + 2 * x), rgb + 3 * x);
}
// 1-bit luminance: a set bit is white.
void White1(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray((in[x / 8] >> (7 - x % 8) & 1) ? 255 : 0, rgb + 3 * x);
}
void Black8(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray(uint8_t(255 - in[x]), rgb + 3 * x);
}
void Black16(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray(uint8_t(255 - High(in + 2 * x)), rgb + 3 * x);
}
// 1-bit black: a set bit is black ink.
void Black1(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x) Gray((in[x / 8] >> (7 - x % 8) & 1) ? 0 : 255, rgb + 3 * x);
}
// Naive CMYK: each ink and black darken the paper multiplicatively.
void Cmyk8(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x, in += 4, rgb += 3) {
    const unsigned paper = 255u - in[3];
    for (int c = 0; c < 3; ++c) rgb[c] = uint8_t(((255u - in[c]) * paper + 127) / 255);
  }
}

struct RasterLayout {
  cups_cspace_t space;
  unsigned bitsPerColor, bitsPerPixel;
  RowConverter convert;
};

constexpr RasterLayout kLayouts[] = {
    {CUPS_CSPACE_SRGB, 8, 24, Rgb8},   {CUPS_CSPACE_RGB, 8, 24, Rgb8},    {CUPS_CSPACE_SRGB, 16, 48, Rgb16},
    {CUPS_CSPACE_RGB, 16, 48, Rgb16},  {CUPS_CSPACE_SW, 8, 8, White8},    {CUPS_CSPACE_W, 8, 8, White8},
    {CUPS_CSPACE_SW, 16, 16, White16}, {CUPS_CSPACE_W, 16, 16, White16},  {CUPS_CSPACE_SW, 1, 1, White1},
    {CUPS_CSPACE_W, 1, 1, White1},     {CUPS_CSPACE_K, 8, 8, Black8},     {CUPS_CSPACE_K, 16, 16, Black16},
    {CUPS_CSPACE_K, 1, 1, Black1},     {CUPS_CSPACE_CMYK, 8, 32, Cmyk8},
};
static_assert(std::all_of(std::begin(kLayouts), std::end(kLayouts),
                          [](const RasterLayout& l) { return l.bitsPerPixel % l.bitsPerColor == 0; }));

const char* SpaceName(unsigned space) {
  switch (space) {
    case CUPS_CSPACE_W: return "W";
    case CUPS_CSPACE_RGB: return "RGB";
    case CUPS_CSPACE_RGBA: return "RGBA";
    case CUPS_CSPACE_K: return "K";
    case CUPS_CSPACE_CMY: return "CMY";
    case CUPS_CSPACE_CMYK: return "CMYK";
    case CUPS_CSPACE_CIEXYZ: return "CIEXYZ";
    case CUPS_CSPACE_CIELab: return "CIELab";
    case CUPS_CSPACE_SW: return "sGray";
    case CUPS_CSPACE_SRGB: return "sRGB";
    case CUPS_CSPACE_ADOBERGB: return "AdobeRGB";
    default: return nullptr;
  }
}

// The converter for a page's header; PrintError naming what it has.
RowConverter ConverterFor(const cups_page_header2_t& h, const std::string& where) {
  for (const RasterLayout& l : kLayouts) {
    if (l.space == h.cupsColorSpace && l.bitsPerColor == h.cupsBitsPerColor && l.bitsPerPixel == h.cupsBitsPerPixel) {
      if (h.cupsColorOrder != CUPS_ORDER_CHUNKED && l.bitsPerColor != l.bitsPerPixel) {
        throw PrintError(where + ": only chunked color order is supported (the page has order " +
                         std::to_string(h.cupsColorOrder) + ")");
      }
      return l.convert;
    }
  }
  const char* name = SpaceName(h.cupsColorSpace);
  throw PrintError(where + ": color space " + (name ? std::string(name) : std::to_string(h.cupsColorSpace)) + " with " +
                   std::to_string(h.cupsBitsPerColor) + " bits a color and " + std::to_string(h.cupsBitsPerPixel) +
                   " a pixel is not supported (expected 8- or 16-bit sRGB/RGB, 1-, 8- or 16-bit sGray/W or K, "
                   "8-bit CMYK)");
}

// Checks a header's numbers against each other and the page limit before
// any row buffer is made.
void CheckDimensions(const cups_page_header2_t& h, const std::string& where, uint64_t maxPageBytes) {
  if (h.cupsWidth == 0 || h.cupsHeight == 0) throw PrintError(where + ": the page has no pixels");
  if (uint64_t{h.cupsWidth} * h.cupsHeight * 3 > maxPageBytes) {
    throw PrintError(where + ": " + std::to_string(h.cupsWidth) + " x " + std::to_string(h.cupsHeight) +
                     " pixels is larger than the " + std::to_string(maxPageBytes >> 20) + " MiB a page may have");
  }
  if (uint64_t{h.cupsBytesPerLine} != (uint64_t{h.cupsWidth} * h.cupsBitsPerPixel + 7) / 8) {
    throw PrintError(where + ": " + std::to_string(h.cupsBytesPerLine) + " bytes a line do not match " +
                     std::to_string(h.cupsWidth) + " pixels of " + std::to_string(h.cupsBitsPerPixel) + " bits");
  }
}

// libcups' read callback over a ByteReader: exceptions are kept and passed
// on after libcups returns, never thrown through its C frames.
struct IoContext {
  const ByteReader* read;
  std::exception_ptr error;
  bool ended = false;
};

ssize_t ReadCallback(void* ctx, unsigned char* buffer, size_t size) {
  auto* io = static_cast<IoContext*>(ctx);
  try {
    const std::size_t n = (*io->read)(buffer, size);
    if (n == 0) io->ended = true;
    return ssize_t(n);
  } catch (...) {
    io->error = std::current_exception();
    errno = EIO;  // libcups retries on EINTR and EAGAIN only
    return -1;
  }
}

struct RasterCloser {
  void operator()(cups_raster_t* r) const { cupsRasterClose(r); }
};

}  // namespace

StreamPages ReadRasterStream(const ByteReader& read, const std::string& name, const PageSelection& pages,
                             RasterSink& sink, uint64_t maxPageBytes) {
  IoContext io{&read, nullptr};
  const std::unique_ptr<cups_raster_t, RasterCloser> raster(cupsRasterOpenIO(ReadCallback, &io, CUPS_RASTER_READ));
  if (io.error) std::rethrow_exception(io.error);
  if (!raster) throw PrintError(name + ": not a PWG or CUPS raster stream (no sync word)");
  StreamPages result;
  const uint32_t last = pages.LastNamed();
  std::vector<uint8_t> in, rgb;
  while (last == 0 || result.seen < last) {
    cups_page_header2_t header;
    if (!cupsRasterReadHeader2(raster.get(), &header)) {
      if (io.error) std::rethrow_exception(io.error);
      if (result.seen == 0) throw PrintError(name + ": no readable raster page header");
      if (!io.ended) throw PrintError(name + ": damaged page header after page " + std::to_string(result.seen));
      break;
    }
    const uint32_t page = ++result.seen;
    const std::string where = name + ", page " + std::to_string(page);
    CheckDimensions(header, where, maxPageBytes);
    const RowConverter convert = ConverterFor(header, where);
    const bool selected = pages.Contains(page);
    in.resize(header.cupsBytesPerLine);
    if (selected) {
      rgb.resize(std::size_t(header.cupsWidth) * 3);
      sink.StartPage({header.cupsWidth, header.cupsHeight, double(header.HWResolution[0]), double(header.HWResolution[1])});
    }
    for (uint32_t y = 0; y < header.cupsHeight; ++y) {
      if (cupsRasterReadPixels(raster.get(), in.data(), header.cupsBytesPerLine) != header.cupsBytesPerLine) {
        if (io.error) std::rethrow_exception(io.error);
        throw PrintError(where + ": the raster ends after row " + std::to_string(y) + " of " +
                         std::to_string(header.cupsHeight) + " (truncated)");
      }
      if (selected) {
        convert(in.data(), header.cupsWidth, rgb.data());
        sink.WriteLine(rgb.data());
      }
    }
    if (selected) {
      sink.EndPage();
      ++result.passed;
    }
  }
  return result;
}

}  // namespace velko::print
