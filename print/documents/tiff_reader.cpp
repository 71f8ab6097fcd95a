// TIFF pages through TIFFRGBAImage: it handles every photometric, bit depth
// and compression libtiff knows. Rows are fetched a strip (or tile row) at
// a time with row_offset, so a page is never held whole unless it is one
// strip. libtiff's own allocations are capped at the page limit.
#include "print/documents/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "print/print_error.h"

namespace velko::print {
namespace {

// The first error libtiff reports for one file; warnings are dropped.
int KeepError(TIFF*, void* user, const char* module, const char* format, va_list args) {
  auto* text = static_cast<std::string*>(user);
  if (text->empty()) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    *text = (module && *module ? std::string(module) + ": " : std::string()) + message;
  }
  return 1;  // handled: libtiff's global handler stays quiet
}

int DropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct OptionsFree {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};
struct TiffClose {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffClose>;

std::unique_ptr<TIFFOpenOptions, OptionsFree> Options(std::string& errors, uint64_t maxPageBytes) {
  std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(std::min<uint64_t>(maxPageBytes, INT64_MAX)));
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepError, &errors);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), DropWarning, nullptr);
  return options;
}

// A memory file for TIFFClientOpen.
struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  uint64_t pos = 0;
};

tmsize_t MemoryRead(thandle_t h, void* buffer, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(h);
  const uint64_t n = std::min<uint64_t>(uint64_t(size), f->bytes->size() - std::min<uint64_t>(f->pos, f->bytes->size()));
  if (n) std::memcpy(buffer, f->bytes->data() + f->pos, n);
  f->pos += n;
  return tmsize_t(n);
}
tmsize_t MemoryWrite(thandle_t, void*, tmsize_t) { return -1; }
toff_t MemorySeek(thandle_t h, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(h);
  const uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->bytes->size() : 0;
  f->pos = base + offset;
  return f->pos;
}
int MemoryClose(thandle_t) { return 0; }
toff_t MemorySize(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes->size(); }
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

double Resolution(TIFF* tif, ttag_t tag) {
  float value = 0;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tif, tag, &value) || !(value > 0) || value > 1e6) return 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_INCH) return value;
  if (unit == RESUNIT_CENTIMETER) return value * 2.54;
  return 0;
}

// The most RGBA rows fetched at once, in bytes.
constexpr uint64_t kChunkBytes = uint64_t{64} << 20;

// Bytes of raw image data one byte of a file can hold at most, for codecs
// other than none and fax: deflate reaches 1032, LZW about 2700, PackBits
// 64; 4096 leaves room.
constexpr uint64_t kMaxCompression = 4096;

// The page's data must fit the file: a header alone must not make the
// reader start a large page. Uncompressed data must all be there, fax data
// needs a bit a row, other codecs at least a byte for kMaxCompression.
void CheckDataIsThere(TIFF* tif, uint32_t width, uint32_t height, const std::string& where) {
  uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  const uint64_t raw = (uint64_t{width} * bits * samples + 7) / 8 * height;
  uint64_t needed = 0;
  switch (compression) {
    case COMPRESSION_NONE: needed = raw; break;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_CCITTRLEW: needed = height / 8; break;
    default: needed = raw / kMaxCompression; break;
  }
  const uint64_t fileSize = TIFFGetSizeProc(tif)(TIFFClientdata(tif));
  if (fileSize < needed) {
    throw PrintError(where + ": " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be in " +
                     std::to_string(fileSize) + " bytes of file (truncated?)");
  }
}

struct RgbaImageEnd {
  void operator()(TIFFRGBAImage* img) const { TIFFRGBAImageEnd(img); }
};

// Whether the rows are stored from the bottom of the picture up: libtiff
// flips such pages vertically to give them top-left.
bool StoredBottomUp(TIFF* tif) {
  uint16_t orientation = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  return orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
         orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
}

// Passes the current directory to SINK; WHERE names it in messages.
void ReadPage(TIFF* tif, const std::string& where, const std::string& errors, RasterSink& sink, uint64_t maxPageBytes) {
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0) throw PrintError(where + ": the page has no pixels");
  if (uint64_t{width} * height * 3 > maxPageBytes) {
    throw PrintError(where + ": " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is larger than a page this tool accepts");
  }
  char message[1024] = "";
  TIFFRGBAImage image;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 0, message)) {
    throw PrintError(where + ": cannot read the page (" + message + ")");
  }
  const std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> end(&image);
  image.req_orientation = ORIENTATION_TOPLEFT;
  uint32_t chunk = 0;
  if (TIFFIsTiled(tif)) {
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &chunk);
  } else {
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &chunk);
  }
  // A strip at a time, but never more than kChunkBytes of RGBA: a page
  // stored as one strip is then decoded in parts.
  chunk = std::clamp<uint32_t>(chunk, 1, std::max<uint32_t>(1, uint32_t(std::min<uint64_t>(height, kChunkBytes / (4 * uint64_t{width})))));
  CheckDataIsThere(tif, width, height, where);
  std::vector<uint32_t> raster(std::size_t(width) * chunk);
  std::vector<uint8_t> rgb(std::size_t(width) * 3);
  const bool bottomUp = StoredBottomUp(tif);
  sink.StartPage({width, height, Resolution(tif, TIFFTAG_XRESOLUTION), Resolution(tif, TIFFTAG_YRESOLUTION)});
  for (uint32_t top = 0; top < height; top += chunk) {
    const uint32_t rows = std::min(chunk, height - top);
    // libtiff turns each part upright; a bottom-up file's top part is its
    // last rows.
    image.row_offset = int(bottomUp ? height - top - rows : top);
    image.col_offset = 0;
    if (!TIFFRGBAImageGet(&image, raster.data(), width, rows)) {
      throw PrintError(where + ": damaged image data near row " + std::to_string(top) +
                       (errors.empty() ? std::string() : " (" + errors + ")"));
    }
    for (uint32_t r = 0; r < rows; ++r) {
      const uint32_t* in = raster.data() + std::size_t(r) * width;
      // Premultiplied alpha laid over white paper.
      for (uint32_t x = 0; x < width; ++x) {
        const uint32_t paper = 255 - TIFFGetA(in[x]);
        rgb[3 * x] = uint8_t(std::min<uint32_t>(255, TIFFGetR(in[x]) + paper));
        rgb[3 * x + 1] = uint8_t(std::min<uint32_t>(255, TIFFGetG(in[x]) + paper));
        rgb[3 * x + 2] = uint8_t(std::min<uint32_t>(255, TIFFGetB(in[x]) + paper));
      }
      sink.WriteLine(rgb.data());
    }
  }
  sink.EndPage();
}

uint32_t ReadPages(TIFF* tif, const std::string& name, const std::string& errors, const PageSelection& pages,
                   RasterSink& sink, uint64_t maxPageBytes) {
  const uint32_t count = TIFFNumberOfDirectories(tif);
  if (pages.MustExist() > count) {
    throw PrintError(name + " has " + std::to_string(count) + (count == 1 ? " page" : " pages") +
                     "; --pages asks for " + std::to_string(pages.MustExist()));
  }
  uint32_t passed = 0;
  for (uint32_t page = 1; page <= count; ++page) {
    if (!pages.Contains(page)) continue;
    const std::string where = name + ", page " + std::to_string(page);
    if (!TIFFSetDirectory(tif, tdir_t(page - 1))) {
      throw PrintError(where + ": damaged directory" + (errors.empty() ? std::string() : " (" + errors + ")"));
    }
    ReadPage(tif, where, errors, sink, maxPageBytes);
    ++passed;
  }
  return passed;
}

std::string NotReadable(const std::string& name, const std::string& errors) {
  return name + ": not a readable TIFF" + (errors.empty() ? std::string() : " (" + errors + ")");
}

}  // namespace

uint32_t ReadTiffFile(const std::filesystem::path& path, const PageSelection& pages, RasterSink& sink,
                      uint64_t maxPageBytes) {
  std::string errors;
  const auto options = Options(errors, maxPageBytes);
  const TiffHandle tif(TIFFOpenExt(path.c_str(), "r", options.get()));
  if (!tif) throw PrintError(NotReadable(path.string(), errors));
  return ReadPages(tif.get(), path.string(), errors, pages, sink, maxPageBytes);
}

uint32_t ReadTiffBytes(const std::vector<uint8_t>& bytes, const std::string& name, const PageSelection& pages,
                       RasterSink& sink, uint64_t maxPageBytes) {
  std::string errors;
  const auto options = Options(errors, maxPageBytes);
  MemoryFile file{&bytes};
  const TiffHandle tif(TIFFClientOpenExt(name.c_str(), "rm", &file, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                         MemorySize, NoMap, NoUnmap, options.get()));
  if (!tif) throw PrintError(NotReadable(name, errors));
  return ReadPages(tif.get(), name, errors, pages, sink, maxPageBytes);
}

}  // namespace velko::print
