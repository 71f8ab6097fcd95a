// Reading a document: its kind from its first bytes, then the reader of
// that kind. Single-page images and the test page share one way of being
// passed on from memory; everything else streams.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "print/documents/document.h"
#include "print/documents/ghostscript.h"
#include "print/documents/image.h"
#include "print/documents/jpeg_reader.h"
#include "print/documents/raster_reader.h"
#include "print/documents/test_page.h"
#include "print/documents/tiff_reader.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

// Starts a page sized to the image with the given resolution, sends every row from the top down
// and ends the page; the PNG/PNM case and the test page both pass their decoded image through it.
void PassImage(const RgbImage& image, ImageResolution resolution, RasterSink& sink) {
  sink.StartPage({image.width(), image.height(), resolution.x, resolution.y});
  for (uint32_t y = 0; y < image.height(); ++y) sink.WriteLine(image.Row(y));
  sink.EndPage();
}

// A one-page document: PAGES must name page 1 and nothing past it.
bool SelectsSinglePage(const std::string& name, const PageSelection& pages) {
  // A one-page file cannot meet any selection whose MustExist is above 1, so this throws instead
  // of quietly printing nothing; for example, asking for 3 gives "has 1 page; --pages asks for 3".
  if (pages.MustExist() > 1) {
    throw PrintError(name + " has 1 page; --pages asks for " + std::to_string(pages.MustExist()));
  }
  // False when the selection leaves out page 1; callers then return 0 pages without reading or
  // decoding the file.
  return pages.Contains(1);
}

// A file descriptor closed when it goes.
class FileDescriptor {
 public:
  // A negative descriptor from a failed open is kept as it is, and the destructor skips it;
  // copying is deleted so that only one object ever closes a descriptor.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

uint32_t ReadRasterFile(const std::filesystem::path& path, const PageSelection& pages, RasterSink& sink,
                        uint64_t maxPageBytes) {
  const std::string name = path.string();
  // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw PrintError(name + ": cannot open the file (" + std::strerror(errno) + ")");
  // Captures fd and name by reference, so the reader must not be used after this function returns.
  const ByteReader read = [&](uint8_t* buffer, std::size_t size) -> std::size_t {
    while (true) {
      // A read interrupted by a signal (EINTR) is retried; 0 at end of file is passed through as
      // the stream's end marker; any other error throws with the system message.
      const ssize_t n = ::read(fd.get(), buffer, size);
      if (n >= 0) return std::size_t(n);
      if (errno != EINTR) throw PrintError(name + ": read error (" + std::strerror(errno) + ")");
    }
  };
  const StreamPages read_pages = ReadRasterStream(read, name, pages, sink, maxPageBytes);
  // Checked only after streaming, because the page count is known only once the stream has been
  // read; selected pages may already be in the sink when this throws. Example: a 2-page file with
  // 5 asked for gives "has 2 pages; --pages asks for 5".
  if (pages.MustExist() > read_pages.seen) {
    throw PrintError(name + " has " + std::to_string(read_pages.seen) + (read_pages.seen == 1 ? " page" : " pages") +
                     "; --pages asks for " + std::to_string(pages.MustExist()));
  }
  return read_pages.passed;
}

}  // namespace

ReaderOptions ReaderOptions::FromEnvironment() {
  ReaderOptions options;
  // An empty value is ignored and leaves the default in place.
  if (const char* gs = std::getenv("VELKO_GHOSTSCRIPT"); gs && *gs) options.ghostscript = gs;
  // atoi returns 0 for text that is not a number, so "abc", "0" and "-3" all keep the default;
  // "30" sets 30 seconds.
  if (const char* stall = std::getenv("VELKO_GS_STALL_SECONDS"); stall && std::atoi(stall) > 0) {
    options.stallSeconds = std::atoi(stall);
  }
  return options;
}

uint32_t ReadDocument(const std::filesystem::path& path, const PageBox& box, const PageSelection& pages,
                      RasterSink& sink) {
  return ReadDocument(path, box, pages, sink, ReaderOptions::FromEnvironment());
}

uint32_t ReadDocument(const std::filesystem::path& path, const PageBox& box, const PageSelection& pages,
                      RasterSink& sink, const ReaderOptions& options) {
  const std::string name = path.string();
  const DocumentKind kind = DetectDocumentKind(path);
  std::error_code ec;
  // Only an unknown kind is checked for emptiness, so an empty file gets a clearer message than
  // "not a document"; if the size cannot be read, ec is set and the generic error below applies.
  if (kind == DocumentKind::kUnknown && std::filesystem::file_size(path, ec) == 0 && !ec) {
    throw PrintError(name + ": the file is empty");
  }
  switch (kind) {
    case DocumentKind::kPdf:
    case DocumentKind::kPostScript:
      return RenderWithGhostscript(path, kind, box, pages, sink, options);
    case DocumentKind::kRaster:
      return ReadRasterFile(path, pages, sink, options.maxPageBytes);
    case DocumentKind::kTiff:
      return ReadTiffFile(path, pages, sink, options.maxPageBytes);
    case DocumentKind::kJpeg:
      // JPEG, PNG and PNM are single-page: when page 1 is not selected, the file is not read at
      // all and 0 pages are reported.
      if (!SelectsSinglePage(name, pages)) return 0;
      ReadJpeg(ReadFileBytes(path), name, sink, options.maxPageBytes);
      return 1;
    case DocumentKind::kPng:
    case DocumentKind::kPnm: {
      if (!SelectsSinglePage(name, pages)) return 0;
      ImageResolution resolution;
      const RgbImage image = DecodeImage(ReadFileBytes(path), name, &resolution, options.maxPageBytes);
      PassImage(image, resolution, sink);
      return 1;
    }
    case DocumentKind::kUnknown:
      break;
  }
  // Reached only for kUnknown, since every other case returns.
  throw WrongKindError(name + ": not a document this printer takes (expected PDF, PostScript, PWG or CUPS raster, "
                              "PNG, JPEG, TIFF or PNM)");
}

void ReadTestPage(const PageBox& box, RasterSink& sink) {
  // A dpi of zero or below falls back to 600. The page is drawn at the dpi rounded to a whole
  // number, but the unrounded value is reported as its resolution; 299.7, for example, draws at
  // 300.
  const double dpi = box.dpi > 0 ? box.dpi : 600;
  PassImage(MakeTestPage(uint32_t(dpi + 0.5)), {dpi, dpi}, sink);
}

}  // namespace velko::print
