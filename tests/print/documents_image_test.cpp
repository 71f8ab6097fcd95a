// Images as documents: PNG, JPEG (gray, RGB, Adobe CMYK), TIFF (every
// directory a page), PNM, each with the resolution the file states; the
// kind found from the first bytes; files that claim huge pages without the
// data refused before memory is spent on them.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "print/documents/test_page.h"
#include "tests/print/documents_fixture.h"

namespace velko::print::test {
namespace {

// Builds the image one pixel at a time with COLOR everywhere; the tests compare whole byte buffers
// against it, so every pixel has to be set.
RgbImage Flat(uint32_t width, uint32_t height, Rgb8 color) {
  RgbImage image(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) image.Set(x, y, color);
  }
  return image;
}

// Appends V most significant byte first, as PNG fields are stored; 11811 gives 00 00 2E 23.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (24 - 8 * i)));
}

// Same byte order as PutBigEndian but overwrites four bytes already reserved at AT, so the caller
// must have room for them.
void SetBigEndian(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (24 - 8 * i));
}

// A PNG chunk with its length and CRC.
std::vector<uint8_t> PngChunk(const char* type, const std::vector<uint8_t>& data) {
  // Layout is length (4), type (4), data, CRC (4): 12 bytes more than the data, so the CRC goes at
  // 8 + data.size().
  std::vector<uint8_t> chunk(12 + data.size());
  SetBigEndian(chunk.data(), uint32_t(data.size()));
  std::memcpy(chunk.data() + 4, type, 4);
  // An empty chunk such as IEND copies nothing, leaving only length, type and CRC.
  if (!data.empty()) std::memcpy(chunk.data() + 8, data.data(), data.size());
  // zlib's crc32 seeded with 0 covers type and data but not the length field, hence the start at
  // byte 4.
  SetBigEndian(chunk.data() + 8 + data.size(), uint32_t(crc32(0, chunk.data() + 4, uInt(4 + data.size()))));
  return chunk;
}

// EncodePng's file with a pHYs chunk of PPM pixels per metre after IHDR.
std::vector<uint8_t> PngWithResolution(const RgbImage& image, uint32_t ppm) {
  // pHYs data is x and y pixels per metre and a unit byte, 9 bytes in all.
  std::vector<uint8_t> png = EncodePng(image);
  std::vector<uint8_t> phys;
  PutBigEndian(phys, ppm);
  PutBigEndian(phys, ppm);
  phys.push_back(1);  // metres
  const std::vector<uint8_t> chunk = PngChunk("pHYs", phys);
  // Offset 33 is the 8-byte signature plus IHDR (12 + 13 bytes), which PNG requires to come first,
  // so pHYs lands right after it.
  png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());  // signature, IHDR
  return png;
}

// A JPEG of WIDTH x HEIGHT in SPACE, every pixel PIXEL (components of
// SPACE), at DPI (JFIF density in dots per inch).
std::vector<uint8_t> MakeJpeg(uint32_t width, uint32_t height, J_COLOR_SPACE space, std::vector<uint8_t> pixel,
                              uint16_t dpi) {
  // Compresses into memory with libjpeg, so nothing touches the disk until the caller writes the
  // bytes.
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates BUFFER itself and sets SIZE when compression finishes; it is freed
  // with std::free below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = int(pixel.size());
  cinfo.in_color_space = space;
  // Must come after in_color_space is set, since the defaults are chosen from it, and before the
  // density, which the defaults would overwrite.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  // Unit 1 makes X_density and Y_density dots per inch.
  cinfo.density_unit = 1;
  cinfo.X_density = cinfo.Y_density = dpi;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  // One row is PIXEL repeated WIDTH times; the same row is written HEIGHT times, next_scanline
  // counting them.
  for (uint32_t x = 0; x < width; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  while (cinfo.next_scanline < height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied out before the compressor is destroyed and the buffer freed.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

// One TIFF directory. rowsPerStrip splits the rows into strips, e.g. 10 rows at 3 a strip make 4
// strips; orientation says which stored row is the top.
struct TiffPage {
  uint32_t width, height;
  Rgb8 color;
  float resolution;
  uint16_t unit;
  uint32_t rowsPerStrip;
  uint16_t orientation = ORIENTATION_TOPLEFT;
};

// Each page is written and then closed with TIFFWriteDirectory, which starts the next directory,
// so every entry of PAGES becomes one page.
void WriteTiff(const std::filesystem::path& path, const std::vector<TiffPage>& pages) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  // ASSERT_NE returns only from this function; the calling test goes on and fails later on the
  // missing file.
  ASSERT_NE(tif, nullptr);
  for (const TiffPage& p : pages) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, p.rowsPerStrip);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, p.resolution);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, p.resolution);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, p.unit);
    // FILETYPE_PAGE marks each directory as a page of a multi-page document.
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, p.orientation);
    std::vector<uint8_t> row;
    for (uint32_t x = 0; x < p.width; ++x) row.insert(row.end(), {p.color.r, p.color.g, p.color.b});
    // A dark last row shows the page is not upside down.
    std::vector<uint8_t> last(row.size(), 0);
    // Scanline rows are written in order 0 to height - 1, the last one dark.
    for (uint32_t y = 0; y < p.height; ++y) TIFFWriteScanline(tif, y + 1 == p.height ? last.data() : row.data(), y, 0);
    TIFFWriteDirectory(tif);
  }
  TIFFClose(tif);
}

// PNG is lossless, so the pixels must match exactly; a file without pHYs gives 0 dpi.
TEST(DocumentsImages, PngWithAndWithoutResolution) {
  const RgbImage image = Flat(5, 4, {10, 200, 30});
  struct Case {
    std::vector<uint8_t> bytes;
    double dpi;
  };
  // 11811 pixels per metre times 0.0254 m per inch is 299.9994 dpi, checked to within 1e-6.
  const Case kCases[] = {{EncodePng(image), 0}, {PngWithResolution(image, 11811), 11811 * 0.0254}};
  for (const Case& c : kCases) {
    const auto path = TempPath("image.png");
    WriteFile(path, c.bytes);
    KeepingSink sink;
    ASSERT_EQ(ReadDocument(path, {}, {}, sink), 1u);
    EXPECT_NEAR(sink.pages[0].format.xdpi, c.dpi, 1e-6);
    EXPECT_NEAR(sink.pages[0].format.ydpi, c.dpi, 1e-6);
    EXPECT_TRUE(sink.pages[0].image.bytes() == image.bytes());
  }
}

// A 2 x 1 binary PPM: the header, then six raw bytes, so pixel (1, 0) is the last three.
TEST(DocumentsImages, PnmHasNoResolution) {
  const auto path = TempPath("image.ppm");
  WriteText(path, std::string("P6 2 1 255\n") + char(1) + char(2) + char(3) + char(4) + char(5) + char(6));
  KeepingSink sink;
  ASSERT_EQ(ReadDocument(path, {}, {}, sink), 1u);
  // PNM holds no resolution, so 0 comes through.
  EXPECT_EQ(sink.pages[0].format.xdpi, 0);
  EXPECT_EQ(sink.pages[0].image.At(1, 0), (Rgb8{4, 5, 6}));
}

TEST(DocumentsImages, JpegColorSpaces) {
  struct Case {
    const char* what;
    J_COLOR_SPACE space;
    std::vector<uint8_t> pixel;
    Rgb8 expected;
    double dpi;  // libjpeg writes a JFIF density for gray and YCbCr only
  };
  const Case kCases[] = {
      {"RGB", JCS_RGB, {200, 30, 60}, {200, 30, 60}, 200},
      {"gray", JCS_GRAYSCALE, {90}, {90, 90, 90}, 200},
      // libjpeg writes CMYK with an Adobe marker, so samples are taken as
      // Photoshop stores them: inverted, 255 - ink. Full cyan, no black:
      {"Adobe CMYK", JCS_CMYK, {0, 255, 255, 255}, {0, 255, 255}, 0},
      // Half magenta with a quarter black.
      {"Adobe CMYK with black", JCS_CMYK, {255, 128, 255, 191}, {191, 96, 191}, 0},
  };
  // Every file is written at 200 dpi; the expected dpi is 0 where libjpeg wrote no JFIF density.
  // The centre pixel is compared within 4 since JPEG at quality 95 is lossy. The CMYK expectations
  // match each stored sample times the stored black over 255, e.g. 128 × 191 / 255 ≈ 96.
  for (const Case& c : kCases) {
    const auto path = TempPath("image.jpg");
    WriteFile(path, MakeJpeg(24, 16, c.space, c.pixel, 200));
    KeepingSink sink;
    ASSERT_EQ(ReadDocument(path, {}, {}, sink), 1u) << c.what;
    const auto& page = sink.pages[0];
    EXPECT_EQ(page.format.width, 24u);
    EXPECT_EQ(page.format.height, 16u);
    EXPECT_EQ(page.format.xdpi, c.dpi) << c.what;
    EXPECT_EQ(page.format.ydpi, c.dpi) << c.what;
    EXPECT_TRUE(Near(page.image.At(12, 8), c.expected, 4)) << c.what;
  }
}

// Three pages differing in size, colour, resolution unit and rows per strip, so each directory
// must be read with its own fields.
TEST(DocumentsImages, TiffEveryDirectoryIsAPage) {
  const auto path = TempPath("pages.tif");
  WriteTiff(path, {{7, 10, {255, 0, 0}, 200, RESUNIT_INCH, 3},
                   {9, 5, {0, 255, 0}, 80, RESUNIT_CENTIMETER, 1},
                   {4, 4, {0, 0, 255}, 1, RESUNIT_NONE, 4}});
  KeepingSink sink;
  ASSERT_EQ(ReadDocument(path, {}, {}, sink), 3u);
  const Rgb8 colors[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // Inches are taken as they are, 80 per centimetre is 80 × 2.54 = 203.2 dpi, and RESUNIT_NONE
  // gives 0 whatever the value.
  const double dpi[] = {200, 80 * 2.54, 0};
  for (int i = 0; i < 3; ++i) {
    const auto& page = sink.pages[i];
    EXPECT_NEAR(page.format.xdpi, dpi[i], 1e-3) << "page " << i + 1;
    // The top-left colour, the dark bottom row and the colour just above it at the right edge
    // together catch rows flipped, dropped or shifted.
    EXPECT_EQ(page.image.At(0, 0), colors[i]) << "page " << i + 1;
    EXPECT_EQ(page.image.At(0, page.format.height - 1), (Rgb8{0, 0, 0})) << "page " << i + 1 << ": dark row at the bottom";
    EXPECT_EQ(page.image.At(page.format.width - 1, page.format.height - 2), colors[i]) << "page " << i + 1;
  }
  EXPECT_EQ(sink.pages[0].format.width, 7u);
  EXPECT_EQ(sink.pages[1].format.height, 5u);

  KeepingSink picked;
  // "2-" runs to the end, giving pages 2 and 3 in document order; asking for page 4 names the real
  // count.
  ASSERT_EQ(ReadDocument(path, {}, PageSelection::Parse("2-"), picked), 2u);
  EXPECT_EQ(picked.pages[0].image.At(1, 1), colors[1]);
  EXPECT_EQ(picked.pages[1].image.At(1, 1), colors[2]);
  ExpectFailure([&] { ReadDocument(path, {}, PageSelection::Parse("4"), picked); },
                {path.string() + " has 3 pages; --pages asks for 4"});
}

// Rows stored bottom up, in several strips: the page comes out upright.
TEST(DocumentsImages, TiffStoredBottomUp) {
  const auto path = TempPath("bottom_up.tif");
  // Ten rows in strips of 3 stored bottom first, so strip order and row order must both be
  // reversed.
  WriteTiff(path, {{6, 10, {9, 99, 199}, 300, RESUNIT_INCH, 3, ORIENTATION_BOTLEFT}});
  KeepingSink sink;
  ASSERT_EQ(ReadDocument(path, {}, {}, sink), 1u);
  const RgbImage& image = sink.pages[0].image;
  // The dark row was written last, so it is the top of the picture.
  EXPECT_EQ(image.At(2, 0), (Rgb8{0, 0, 0}));
  for (uint32_t y = 1; y < 10; ++y) EXPECT_EQ(image.At(2, y), (Rgb8{9, 99, 199})) << "row " << y;
}

// A single image is one page: an open range from 1 fits, and the message uses "page" in the
// singular.
TEST(DocumentsImages, SinglePageRanges) {
  const auto path = TempPath("one.png");
  WriteFile(path, EncodePng(Flat(2, 2, {1, 2, 3})));
  KeepingSink sink;
  EXPECT_EQ(ReadDocument(path, {}, PageSelection::Parse("1-"), sink), 1u);
  ExpectFailure([&] { ReadDocument(path, {}, PageSelection::Parse("2"), sink); },
                {path.string() + " has 1 page; --pages asks for 2"});
}

// A box of no width or height at 100 dpi: the page takes the box's resolution and is exactly
// SmallTestPage's pixels.
TEST(DocumentsImages, TestPageAtTheBoxResolution) {
  KeepingSink sink;
  ReadTestPage({0, 0, 100}, sink);
  ASSERT_EQ(sink.pages.size(), 1u);
  EXPECT_EQ(sink.pages[0].format.xdpi, 100);
  EXPECT_TRUE(sink.pages[0].image.bytes() == SmallTestPage().bytes());
}

// Each head is written alone, so detection works from these bytes only; cut-short prefixes such as
// "%PD" and the empty file give kUnknown.
TEST(DocumentsImages, KindFromTheFirstBytes) {
  const std::pair<std::string, DocumentKind> kCases[] = {
      {"%PDF-1.7\n", DocumentKind::kPdf},
      {"%!PS-Adobe-3.0\n", DocumentKind::kPostScript},
      {"RaS2PwgRaster", DocumentKind::kRaster},
      {"3SaR", DocumentKind::kRaster},
      {"RaSt", DocumentKind::kRaster},
      {std::string("UNIRAST\0", 8), DocumentKind::kUnknown},  // Apple raster is not taken
      {"\x89PNG\r\n\x1A\n", DocumentKind::kPng},
      {"\xFF\xD8\xFF\xE0", DocumentKind::kJpeg},
      {std::string("II*\0", 4), DocumentKind::kTiff},
      {std::string("MM\0*", 4), DocumentKind::kTiff},
      {"P5 1 1 255\n", DocumentKind::kPnm},
      {"P7 1 1\n", DocumentKind::kUnknown},
      {"Hello, printer", DocumentKind::kUnknown},
      {"%PD", DocumentKind::kUnknown},
      {"", DocumentKind::kUnknown},
  };
  for (const auto& [head, kind] : kCases) {
    const auto path = TempPath("kind");
    WriteText(path, head);
    EXPECT_EQ(DetectDocumentKind(path), kind) << head;
  }
}

// Plain text raises WrongKindError in particular, caught by type. An empty file, a missing file
// and a directory each give their own PrintError.
TEST(DocumentsImages, FilesThatAreNotDocuments) {
  const auto text = TempPath("letter.txt");
  WriteText(text, "Dear printer,\n");
  KeepingSink sink;
  try {
    ReadDocument(text, {}, {}, sink);
    ADD_FAILURE() << "accepted";
  } catch (const WrongKindError& e) {
    EXPECT_NE(std::string(e.what()).find(text.string() + ": not a document this printer takes"), std::string::npos);
  }
  const auto empty = TempPath("empty.pdf");
  WriteText(empty, "");
  ExpectFailure([&] { ReadDocument(empty, {}, {}, sink); }, {empty.string() + ": the file is empty"});
  ExpectFailure([&] { ReadDocument(TempPath("missing.pdf"), {}, {}, sink); }, {"missing.pdf: cannot open the file"});
  ExpectFailure([&] { ReadDocument(::testing::TempDir(), {}, {}, sink); }, {"cannot open the file"});
}

// Peak resident memory of this process, in MiB.
long PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Headers claiming 18000 x 18000 pixels (972 MB as RGB, under the page
// limit) with almost no data behind them: refused before the page is made.
TEST(DocumentsImages, HugeHeadersWithoutDataCostNoMemory) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutBigEndian(ihdr, 18000);
  PutBigEndian(ihdr, 18000);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  for (const auto& chunk : {PngChunk("IHDR", ihdr), PngChunk("IDAT", std::vector<uint8_t>(11, 0)), PngChunk("IEND", {})}) {
    png.insert(png.end(), chunk.begin(), chunk.end());
  }
  // 8 signature bytes + IHDR (12 + 13) + IDAT (12 + 11) + IEND (12) = 68.
  ASSERT_EQ(png.size(), 68u);

  std::vector<uint8_t> jpeg = MakeJpeg(16, 16, JCS_RGB, {1, 2, 3}, 72);
  // After FF C0 come 2 length bytes and 1 precision byte, so height is at i + 5 and i + 6, width
  // at i + 7 and i + 8; 18000 is 70 × 256 + 80. The bound keeps i + 8 inside the buffer, and only
  // the first marker is patched.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
      jpeg[i + 5] = 18000 >> 8, jpeg[i + 6] = 18000 & 0xFF, jpeg[i + 7] = 18000 >> 8, jpeg[i + 8] = 18000 & 0xFF;
      break;
    }
  }
  jpeg.resize(jpeg.size() - 2);  // no end marker either

  const auto tiff = TempPath("huge.tif");
  {
    // The header claims 18000 x 18000 in a single strip, but only one 54000-byte row (18000 × 3)
    // is written.
    TIFF* tif = TIFFOpen(tiff.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 18000);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 18000);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 18000);
    std::vector<uint8_t> row(54000, 9);
    TIFFWriteScanline(tif, row.data(), 0, 0);  // one row of 18000
    TIFFClose(tif);
  }

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"huge.png", png, "holds 11 bytes of image data"},
      {"huge.pnm", Bytes("P6 18000 18000 255\n0123456789"), "pixel data ends early"},
      {"huge.jpg", jpeg, "the JPEG says 18000 x 18000 pixels but has only"},
      {"huge.tif", ReadFileBytes(tiff), "18000 x 18000 pixels cannot be in"},
  };
  // "P6 18000 18000 255\n" is 19 bytes and ten digit bytes follow, 29 in all.
  ASSERT_EQ(kCases[1].bytes.size(), 29u);
  // Read once after every case is built, so each case's rise must stay under 100 MiB against the
  // same starting peak.
  const long before = PeakMiB();
  for (const auto& c : kCases) {
    const auto path = TempPath(c.name);
    WriteFile(path, c.bytes);
    KeepingSink sink;
    ExpectFailure([&] { ReadDocument(path, {}, {}, sink); }, {path.string(), c.message});
    EXPECT_LT(PeakMiB() - before, 100) << c.name;
  }
}

TEST(DocumentsImages, TruncatedJpegIsRefused) {
  std::vector<uint8_t> jpeg = MakeJpeg(64, 64, JCS_RGB, {9, 99, 199}, 72);
  // Half the file cuts off the scan data; the expected text is libjpeg's own, so the reader has to
  // pass libjpeg's message on.
  jpeg.resize(jpeg.size() / 2);
  const auto path = TempPath("cut.jpg");
  WriteFile(path, jpeg);
  KeepingSink sink;
  ExpectFailure([&] { ReadDocument(path, {}, {}, sink); }, {path.string(), "Premature end of JPEG file"});
}

}  // namespace
}  // namespace velko::print::test
