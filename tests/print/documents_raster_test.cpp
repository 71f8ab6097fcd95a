// PWG and CUPS raster written with libcups and read back: every color space
// and depth the reader takes gives the right RGB, each page keeps its own
// size and resolution, ranges pick pages, and damaged or unsupported
// streams are refused with a message.
#include <gtest/gtest.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "tests/print/documents_fixture.h"

namespace velko::print::test {
namespace {

// One page; ROW is repeated for every row, and bitsPerPixel / bitsPerColor gives the number of
// colours.
struct RasterPage {
  cups_cspace_t space;
  unsigned bitsPerColor, bitsPerPixel;
  uint32_t width, height;
  unsigned xdpi, ydpi;
  std::vector<uint8_t> row;  // every row of the page, in host byte order
};

// Writes PAGES into PATH with libcups in MODE.
void WriteRaster(const std::filesystem::path& path, cups_mode_t mode, const std::vector<RasterPage>& pages) {
  // libcups writes to a file descriptor, so the file is opened at this level.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  cups_raster_t* raster = cupsRasterOpen(fd, mode);
  ASSERT_NE(raster, nullptr);
  for (const RasterPage& p : pages) {
    cups_page_header2_t h;
    std::memset(&h, 0, sizeof h);
    std::strcpy(h.MediaClass, "PwgRaster");
    h.HWResolution[0] = p.xdpi;
    h.HWResolution[1] = p.ydpi;
    // PageSize is in points, width × 72 / dpi in whole numbers: 64 pixels at 300 dpi gives 15.
    h.PageSize[0] = p.width * 72 / p.xdpi;
    h.PageSize[1] = p.height * 72 / p.ydpi;
    h.cupsWidth = p.width;
    h.cupsHeight = p.height;
    h.cupsBitsPerColor = p.bitsPerColor;
    h.cupsBitsPerPixel = p.bitsPerPixel;
    // Rounds up to whole bytes: nine 1-bit pixels need (9 + 7) / 8 = 2 bytes, the {0xFF, 0x00} row
    // below.
    h.cupsBytesPerLine = (p.width * p.bitsPerPixel + 7) / 8;
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsColorSpace = p.space;
    // E.g. CMYK at 32 bits a pixel and 8 a colour has 4 colours.
    h.cupsNumColors = p.bitsPerPixel / p.bitsPerColor;
    ASSERT_EQ(p.row.size(), h.cupsBytesPerLine);
    ASSERT_TRUE(cupsRasterWriteHeader2(raster, &h));
    // Copied because cupsRasterWritePixels takes a non-const pointer.
    std::vector<uint8_t> row = p.row;
    // Each call writes one row and must report all its bytes written.
    for (uint32_t y = 0; y < p.height; ++y) ASSERT_EQ(cupsRasterWritePixels(raster, row.data(), unsigned(row.size())), row.size());
  }
  // The raster stream is closed before the descriptor so its last data reach the file.
  cupsRasterClose(raster);
  ::close(fd);
}

// Copies the samples in this machine's byte order, the order RasterPage rows are given in.
std::vector<uint8_t> Host16(std::initializer_list<uint16_t> samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), std::data(samples), bytes.size());
  return bytes;
}

struct ColorCase {
  const char* what;
  cups_cspace_t space;
  unsigned bitsPerColor, bitsPerPixel;
  std::vector<uint8_t> row;  // two pixels
  Rgb8 first, second;
};

const Rgb8 kBlack{0, 0, 0}, kWhite{255, 255, 255};

// Each row holds two pixels. 0x80 sets only the first pixel's bit. black_8 gives 255 - 55 = 200;
// cmyk_8 is full cyan, then full black.
const ColorCase kColors[] = {
    {"srgb_8", CUPS_CSPACE_SRGB, 8, 24, {255, 0, 0, 0, 0, 255}, {255, 0, 0}, {0, 0, 255}},
    {"rgb_8", CUPS_CSPACE_RGB, 8, 24, {10, 20, 30, 40, 50, 60}, {10, 20, 30}, {40, 50, 60}},
    // 16-bit: the high byte is kept.
    {"srgb_16", CUPS_CSPACE_SRGB, 16, 48, Host16({0xFFFF, 0, 0x80FF, 0x1234, 0x5678, 0x9ABC}), {255, 0, 128}, {0x12, 0x56, 0x9A}},
    {"sgray_8", CUPS_CSPACE_SW, 8, 8, {0, 200}, kBlack, {200, 200, 200}},
    {"W_8", CUPS_CSPACE_W, 8, 8, {255, 100}, kWhite, {100, 100, 100}},
    {"sgray_16", CUPS_CSPACE_SW, 16, 16, Host16({0x0000, 0xC8FF}), kBlack, {200, 200, 200}},
    // 1-bit luminance: set bits are white; 1-bit black: set bits are ink.
    {"sgray_1", CUPS_CSPACE_SW, 1, 1, {0x80}, kWhite, kBlack},
    {"black_1", CUPS_CSPACE_K, 1, 1, {0x80}, kBlack, kWhite},
    {"black_8", CUPS_CSPACE_K, 8, 8, {255, 55}, kBlack, {200, 200, 200}},
    {"cmyk_8", CUPS_CSPACE_CMYK, 8, 32, {255, 0, 0, 0, 0, 0, 0, 255}, {0, 255, 255}, kBlack},
};

TEST(DocumentsRaster, ColorSpacesAndDepths) {
  for (const ColorCase& c : kColors) {
    const auto path = TempPath("colors.pwg");
    // A 2 x 3 page at 300 dpi whose rows are all alike, so every row must show the same two
    // pixels.
    WriteRaster(path, CUPS_RASTER_WRITE_PWG, {{c.space, c.bitsPerColor, c.bitsPerPixel, 2, 3, 300, 300, c.row}});
    KeepingSink sink;
    ASSERT_EQ(ReadDocument(path, {}, {}, sink), 1u) << c.what;
    const RgbImage& image = sink.pages[0].image;
    ASSERT_EQ(image.width(), 2u) << c.what;
    ASSERT_EQ(image.height(), 3u) << c.what;
    for (uint32_t y = 0; y < 3; ++y) {
      EXPECT_EQ(image.At(0, y), c.first) << c.what << " row " << y;
      EXPECT_EQ(image.At(1, y), c.second) << c.what << " row " << y;
    }
  }
}

// Pages of their own size and resolution, in each of the stream forms
// libcups writes: PWG, CUPS v3 (uncompressed) and CUPS v2 (compressed).
TEST(DocumentsRaster, PagesKeepTheirSizeAndResolution) {
  const std::vector<RasterPage> pages = {
      {CUPS_CSPACE_SRGB, 8, 24, 3, 4, 300, 300, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {CUPS_CSPACE_SW, 8, 8, 5, 2, 600, 300, {10, 20, 30, 40, 50}},
      {CUPS_CSPACE_K, 1, 1, 9, 1, 150, 150, {0xFF, 0x00}},
  };
  // The same three pages in each stream form libcups writes.
  for (cups_mode_t mode : {CUPS_RASTER_WRITE_PWG, CUPS_RASTER_WRITE, CUPS_RASTER_WRITE_COMPRESSED}) {
    const auto path = TempPath("pages.ras");
    WriteRaster(path, mode, pages);
    KeepingSink sink;
    ASSERT_EQ(ReadDocument(path, {}, {}, sink), 3u) << mode;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const PageFormat& f = sink.pages[i].format;
      EXPECT_EQ(f.width, pages[i].width) << mode << " page " << i;
      EXPECT_EQ(f.height, pages[i].height);
      EXPECT_EQ(f.xdpi, pages[i].xdpi);
      EXPECT_EQ(f.ydpi, pages[i].ydpi);
    }
    // Page 1 is 3 x 4, so (2, 3) is its last pixel, bytes 7, 8, 9; on page 2, pixel 4 is gray 50;
    // on page 3 the ninth bit lies in the cleared second byte, so no ink means white.
    EXPECT_EQ(sink.pages[0].image.At(2, 3), (Rgb8{7, 8, 9}));
    EXPECT_EQ(sink.pages[1].image.At(4, 1), (Rgb8{50, 50, 50}));
    EXPECT_EQ(sink.pages[2].image.At(8, 0), kWhite);
  }
}

TEST(DocumentsRaster, RangesPickPages) {
  std::vector<RasterPage> pages;
  // One-pixel gray pages whose value is their page number, so the pixel tells which page came out.
  for (uint8_t n = 1; n <= 3; ++n) pages.push_back({CUPS_CSPACE_SW, 8, 8, 1, 1, 100, 100, {n}});
  const auto path = TempPath("three.pwg");
  WriteRaster(path, CUPS_RASTER_WRITE_PWG, pages);
  const std::pair<const char*, std::vector<uint8_t>> kRanges[] = {{"2", {2}}, {"1,3", {1, 3}}, {"2-", {2, 3}}};
  for (const auto& [text, grays] : kRanges) {
    KeepingSink sink;
    EXPECT_EQ(ReadDocument(path, {}, PageSelection::Parse(text), sink), grays.size()) << text;
    ASSERT_EQ(sink.pages.size(), grays.size()) << text;
    for (std::size_t i = 0; i < grays.size(); ++i) EXPECT_EQ(sink.pages[i].image.At(0, 0).r, grays[i]) << text;
  }
  KeepingSink sink;
  ExpectFailure([&] { ReadDocument(path, {}, PageSelection::Parse("2-4"), sink); },
                {path.string() + " has 3 pages; --pages asks for 4"});
}

// Where the big-endian 32-bit header field at OFFSET of the first page is.
void PatchField(std::vector<uint8_t>& file, std::size_t offset, uint32_t value) {
  // Assumes the header in the file follows cups_page_header2_t's layout, so offsetof gives each
  // field's place after the 4-byte sync word.
  const std::size_t at = 4 + offset;  // after the sync word
  for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (24 - 8 * i));
}

TEST(DocumentsRaster, BadStreamsAreRefused) {
  const auto good = TempPath("good.pwg");
  std::vector<uint8_t> row(192);
  // 64 RGB pixels make 192 bytes; i × 37 with an odd step never repeats a neighbour (0, 37, 74,
  // ...).
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37);  // no runs: the row is stored as it is
  WriteRaster(good, CUPS_RASTER_WRITE_PWG, {{CUPS_CSPACE_SRGB, 8, 24, 64, 64, 300, 300, row}});
  const std::vector<uint8_t> bytes = ReadFileBytes(good);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  const Case kCases[] = {
      {"sync word only", [](auto& b) { b.resize(4); }, "no readable raster page header"},
      {"header cut short", [](auto& b) { b.resize(900); }, "no readable raster page header"},
      {"rows cut short", [](auto& b) { b.resize(b.size() - 20); }, "truncated"},
      {"impossible dimensions",
       [](auto& b) {
         // Bytes per line is patched to 3 × 1000000 as well, so the header stays consistent and
         // only the size is refused.
         PatchField(b, offsetof(cups_page_header2_t, cupsWidth), 1000000);
         PatchField(b, offsetof(cups_page_header2_t, cupsHeight), 1000000);
         PatchField(b, offsetof(cups_page_header2_t, cupsBytesPerLine), 3000000);
       },
       "1000000 x 1000000 pixels is larger than"},
      {"CIELab",
       [](auto& b) { PatchField(b, offsetof(cups_page_header2_t, cupsColorSpace), CUPS_CSPACE_CIELab); },
       "color space CIELab with 8 bits a color and 24 a pixel is not supported"},
      {"RGBA",
       [](auto& b) {
         // 32 bits a pixel and 64 × 4 = 256 bytes a line keep the header consistent, so only the
         // colour space is refused.
         PatchField(b, offsetof(cups_page_header2_t, cupsColorSpace), CUPS_CSPACE_RGBA);
         PatchField(b, offsetof(cups_page_header2_t, cupsBitsPerPixel), 32);
         PatchField(b, offsetof(cups_page_header2_t, cupsBytesPerLine), 256);
       },
       "color space RGBA"},
  };
  for (const Case& c : kCases) {
    // Each case damages a fresh copy of the good file.
    std::vector<uint8_t> damaged = bytes;
    c.damage(damaged);
    const auto path = TempPath("bad.pwg");
    WriteFile(path, damaged);
    KeepingSink sink;
    SCOPED_TRACE(c.what);
    ExpectFailure([&] { ReadDocument(path, {}, {}, sink); }, {path.string(), c.message});
  }
}

}  // namespace
}  // namespace velko::print::test
