// PWG/CUPS raster through libcups: cupsRasterOpenIO over our byte reader,
// one header and its rows per page; a guard in the reader checks each
// header before libcups acts on it. Each page's layout (color space, bits)
// is resolved once into the row converter that turns its rows into RGB.
#include "print/documents/raster_reader.h"

#include <cups/raster.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>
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

// The value of an enum field of a header as the stream had it: any number,
// not only the enum's own values.
template <typename Enum>
unsigned RawValue(const Enum& field) {
  static_assert(sizeof(Enum) == sizeof(unsigned));
  unsigned value;
  std::memcpy(&value, &field, sizeof value);
  return value;
}

// The converter for a page's header; PrintError naming what it has.
RowConverter ConverterFor(const cups_page_header2_t& h, const std::string& where) {
  const unsigned space = RawValue(h.cupsColorSpace), order = RawValue(h.cupsColorOrder);
  for (const RasterLayout& l : kLayouts) {
    if (unsigned(l.space) == space && l.bitsPerColor == h.cupsBitsPerColor && l.bitsPerPixel == h.cupsBitsPerPixel) {
      if (order != CUPS_ORDER_CHUNKED && l.bitsPerColor != l.bitsPerPixel) {
        throw PrintError(where + ": only chunked color order is supported (the page has order " +
                         std::to_string(order) + ")");
      }
      return l.convert;
    }
  }
  const char* name = SpaceName(space);
  throw PrintError(where + ": color space " + (name ? std::string(name) : std::to_string(space)) + " with " +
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

// Follows the stream's structure as its bytes go to libcups, to check each
// page header before libcups sees it: libcups allocates a line buffer from
// a header's bytes-per-line before any caller can look at the header.
// Knows the stream forms libcups writes: a sync word, then per page a
// header and its rows, plain (v1, v3) or PackBits-coded (v2, PWG) the way
// libcups decodes them.
class StreamGuard {
 public:
  StreamGuard(std::string name, uint64_t maxPageBytes) : name_(std::move(name)), maxPageBytes_(maxPageBytes) {}

  // Checks the next N bytes of the stream; PrintError for a header that is
  // refused.
  void Feed(const uint8_t* data, std::size_t n) {
    while (n > 0) {
      const std::size_t used = Step(data, n);
      data += used;
      n -= used;
    }
  }

 private:
  enum class State { kSync, kHeader, kPlainRows, kLineStart, kRun, kSkip };

  // Consumes some of the N bytes at DATA; how many.
  std::size_t Step(const uint8_t* data, std::size_t n) {
    switch (state_) {
      case State::kSync:
      case State::kHeader: {
        const std::size_t take = std::min(n, want_ - held_.size());
        held_.insert(held_.end(), data, data + take);
        if (held_.size() == want_) state_ == State::kSync ? StartStream() : StartPage();
        return take;
      }
      case State::kPlainRows: {
        const std::size_t take = std::size_t(std::min<uint64_t>(n, skip_));
        skip_ -= take;
        if (skip_ == 0) ExpectHeader();
        return take;
      }
      case State::kLineStart:
        lineRepeat_ = uint32_t(data[0]) + 1;
        lineLeft_ = bytesPerLine_;
        state_ = State::kRun;
        return 1;
      case State::kRun:
        Run(data[0]);
        return 1;
      case State::kSkip: {
        const std::size_t take = std::size_t(std::min<uint64_t>(n, skip_));
        skip_ -= take;
        if (skip_ == 0) AfterRun();
        return take;
      }
    }
    return n;
  }

  void StartStream() {
    const std::string_view sync(reinterpret_cast<const char*>(held_.data()), 4);
    bigEndian_ = sync[0] == 'R';
    if (sync == "RaS2" || sync == "2SaR") {
      compressed_ = true;
      headerBytes_ = sizeof(cups_page_header2_t);
    } else if (sync == "RaS3" || sync == "3SaR") {
      headerBytes_ = sizeof(cups_page_header2_t);
    } else if (sync == "RaSt" || sync == "tSaR") {
      headerBytes_ = sizeof(cups_page_header_t);
    } else {
      throw PrintError(name_ + ": not a PWG or CUPS raster stream (no sync word)");
    }
    ExpectHeader();
  }

  void ExpectHeader() {
    state_ = State::kHeader;
    want_ = headerBytes_;
    held_.clear();
  }

  uint32_t Field(std::size_t offset) const {
    const uint8_t* p = held_.data() + offset;
    return bigEndian_ ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                      : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }

  void StartPage() {
    cups_page_header2_t h{};
    h.cupsWidth = Field(offsetof(cups_page_header2_t, cupsWidth));
    h.cupsHeight = Field(offsetof(cups_page_header2_t, cupsHeight));
    h.cupsBitsPerPixel = Field(offsetof(cups_page_header2_t, cupsBitsPerPixel));
    h.cupsBytesPerLine = Field(offsetof(cups_page_header2_t, cupsBytesPerLine));
    ++page_;
    CheckDimensions(h, name_ + ", page " + std::to_string(page_), maxPageBytes_);
    bytesPerLine_ = h.cupsBytesPerLine;
    bytesPerPixel_ = std::max<uint32_t>(1, (h.cupsBitsPerPixel + 7) / 8);
    rowsLeft_ = h.cupsHeight;
    if (compressed_) {
      state_ = State::kLineStart;
    } else {
      state_ = State::kPlainRows;
      skip_ = uint64_t{bytesPerLine_} * h.cupsHeight;
    }
  }

  // One PackBits code of a line: 128 clears to its end, 129..255 start
  // 257 - code literal pixels, 0..127 repeat the next pixel code + 1 times.
  void Run(uint8_t code) {
    if (code == 128) {
      lineLeft_ = 0;
      return AfterRun();
    }
    uint64_t count = code > 128 ? uint64_t(257 - code) * bytesPerPixel_ : (uint64_t{code} + 1) * bytesPerPixel_;
    count = std::min<uint64_t>(count, lineLeft_);
    if (code < 128) {
      if (count < bytesPerPixel_) {  // libcups ends the line here
        lineLeft_ = 0;
        return AfterRun();
      }
      lineLeft_ -= count;
      skip_ = bytesPerPixel_;
    } else {
      lineLeft_ -= count;
      skip_ = count;
    }
    state_ = State::kSkip;
  }

  void AfterRun() {
    if (lineLeft_ > 0) {
      state_ = State::kRun;
      return;
    }
    rowsLeft_ -= std::min(rowsLeft_, lineRepeat_);
    if (rowsLeft_ == 0) {
      ExpectHeader();
    } else {
      state_ = State::kLineStart;
    }
  }

  std::string name_;
  uint64_t maxPageBytes_;
  State state_ = State::kSync;
  std::vector<uint8_t> held_;
  std::size_t want_ = 4, headerBytes_ = 0;
  bool bigEndian_ = true, compressed_ = false;
  uint32_t page_ = 0, bytesPerLine_ = 0, bytesPerPixel_ = 1, rowsLeft_ = 0, lineRepeat_ = 0;
  uint64_t lineLeft_ = 0, skip_ = 0;
};

// libcups' read callback over a ByteReader: exceptions are kept and passed
// on after libcups returns, never thrown through its C frames.
struct IoContext {
  const ByteReader* read;
  StreamGuard guard;
  std::exception_ptr error = nullptr;
  bool ended = false;
};

ssize_t ReadCallback(void* ctx, unsigned char* buffer, size_t size) {
  auto* io = static_cast<IoContext*>(ctx);
  try {
    const std::size_t n = (*io->read)(buffer, size);
    if (n == 0) io->ended = true;
    io->guard.Feed(buffer, n);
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
  IoContext io{&read, StreamGuard(name, maxPageBytes)};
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
