// Fuzzes the image readers: the input goes to each of PNG/PNM, JPEG and
// TIFF as it is, and laid over one of a set of valid files made at start
// (PNG, PNM P1 to P6, baseline, progressive, gray and CMYK JPEG, deflate
// RGB, PackBits gray and G4 fax TIFF, two pages) so mutations reach the
// pixel decoders.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

// After <cstdio>: jpeglib.h uses FILE and size_t without including them.
#include <jpeglib.h>
#include <tiffio.h>
#include <string>

#include "fuzz/print_common/documents_fuzz.h"
#include "print/documents/image.h"
#include "print/documents/jpeg_reader.h"
#include "print/documents/tiff_reader.h"
#include "print/print_error.h"

namespace {

using namespace velko::print;
using namespace velko::print::fuzz;

// Copies the characters unchanged as bytes. The P6 template's body below is built with an explicit
// length of 12 so that its zero bytes are kept rather than ending the string.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The channels change with x, y and x*y and wrap in the uint8_t casts (x = 7 gives red 7 * 40 =
// 280, stored as 24), so the PNG template has colors that vary along both axes.
RgbImage Pattern(uint32_t width, uint32_t height) {
  RgbImage image(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) image.Set(x, y, Rgb8{uint8_t(x * 40), uint8_t(y * 60), uint8_t(x * y)});
  }
  return image;
}

// Encodes a fixed 19 by 11 image into memory. components must match space (3 for RGB, 1 for gray,
// 4 for CMYK) because each row passed to libjpeg holds 19 * components samples.
std::vector<uint8_t> Jpeg(J_COLOR_SPACE space, int components, bool progressive) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  // With libjpeg's standard error manager, an encoding failure prints a message and exits the
  // process, so a template that cannot be built stops the fuzzer at start.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output with malloc and sets buffer and size when compression
  // finishes, which is why the bytes are copied out and the buffer is then released with
  // std::free.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = 19;
  cinfo.image_height = 11;
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // jpeg_set_defaults reads in_color_space, so it has to come after the color space and component
  // count are set.
  jpeg_set_defaults(&cinfo);
  // Replaces the single baseline scan with a multi-scan script, so this template reaches the
  // reader's progressive path.
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(19 * components);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each sample depends on both column and row (i * 13 + row * 29, wrapped to a byte), so no
    // block is flat.
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 13 + cinfo.next_scanline * 29);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

// Two pages of the given layout, written by libtiff through a scratch file.
std::vector<uint8_t> Tiff(uint16_t compression, uint16_t photometric, uint16_t bits, uint16_t samples) {
  // The process id in the scratch name keeps parallel fuzzer processes from writing over each
  // other's file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fuzz_print_image_" + std::to_string(::getpid()) + ".tif");
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  // Each pass fills one directory, and TIFFWriteDirectory closes it and starts the next, which
  // gives the two pages.
  for (int page = 0; page < 2; ++page) {
    const uint32_t width = 13, height = 7;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    // Seven rows at three per strip give strips of 3, 3 and 1 rows, so the readers also meet a
    // short final strip.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 300.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 300.0f);
    // Row bytes are rounded up from bits: the 1-bit fax page gives (13 + 7) / 8 = 2, and the 8-bit
    // RGB page gives (312 + 7) / 8 = 39.
    std::vector<uint8_t> row((width * bits * samples + 7) / 8);
    for (uint32_t y = 0; y < height; ++y) {
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 31 + y * 7);
      TIFFWriteScanline(tif, row.data(), y, 0);
    }
    TIFFWriteDirectory(tif);
  }
  TIFFClose(tif);
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

// Built once per process by the static in LLVMFuzzerTestOneInput. Overlay picks one of these 14
// files by the input's first byte modulo their count.
std::vector<std::vector<uint8_t>> Templates() {
  return {
      EncodePng(Pattern(9, 5)),
      Bytes("P1 3 2 1 0 1 0 1 0\n"),
      Bytes("P2 2 2 15 0 5 10 15\n"),
      Bytes("P3 2 1 255 1 2 3 4 5 6\n"),
      Bytes(std::string("P4 9 2\n") + "\xA5\x80\x5A\x00"),
      Bytes(std::string("P5 3 1 255\n") + "\x01\x80\xFF"),
      Bytes(std::string("P6 1 2 65535\n") + std::string("\x12\x34\x56\x78\x9A\xBC\x00\x01\x02\x03\x04\x05", 12)),
      Jpeg(JCS_RGB, 3, false),
      Jpeg(JCS_RGB, 3, true),
      Jpeg(JCS_GRAYSCALE, 1, false),
      Jpeg(JCS_CMYK, 4, false),
      Tiff(COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 8, 3),
      Tiff(COMPRESSION_PACKBITS, PHOTOMETRIC_MINISBLACK, 8, 1),
      Tiff(COMPRESSION_CCITTFAX4, PHOTOMETRIC_MINISWHITE, 1, 1),
  };
}

// The same bytes go to all three readers. A PrintError is the expected refusal and is dropped; any
// other exception, or a Check that fails, ends the run.
void Read(const std::vector<uint8_t>& bytes) {
  CheckingSink sink;
  try {
    // A decoded image must stay within the same page limit the decoder was given. The product is
    // taken in 64 bits so it cannot wrap.
    const RgbImage image = DecodeImage(bytes, "fuzz", nullptr, kFuzzPageBytes);
    Check(uint64_t{image.width()} * image.height() * 3 <= kFuzzPageBytes);
  } catch (const PrintError&) {
  }
  try {
    ReadJpeg(bytes, "fuzz.jpg", sink, kFuzzPageBytes);
  } catch (const PrintError&) {
  }
  // A separate sink is needed because a JPEG read that threw mid-page leaves the first sink open,
  // and its StartPage check would then abort on TIFF's first page.
  CheckingSink tiffSink;
  try {
    ReadTiffBytes(bytes, "fuzz.tif", {}, tiffSink, kFuzzPageBytes);
  } catch (const PrintError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<std::vector<uint8_t>> templates = Templates();
  Read(std::vector<uint8_t>(data, data + size));
  // An empty input has no first byte to choose a template with, so only the unchanged pass runs.
  if (size > 0) Read(Overlay(templates, data, size));
  return 0;
}
