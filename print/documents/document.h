// Reading documents: every kind the printer takes, turned into pages of RGB
// rows for a RasterSink (print/raster.h).
//   PDF, PostScript  rendered by Ghostscript in a child process (-dSAFER),
//                    straight into the page box the sheet plan asks for
//   PWG/CUPS raster  read with libcups' raster API
//   PNG, JPEG, TIFF (every page), PNM, the built-in test page
// The kind is found from the file's first bytes, never from its name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "print/raster.h"

namespace velko::print {

// The box a document page is rendered into, in device pixels. Ghostscript
// renders into exactly this box (fitting the page, centred); raster pages
// and images keep their own size and resolution (PageFormat's xdpi and ydpi
// are 0 when an image states none) and are fitted into the box by the sheet
// composer.
struct PageBox {
  uint32_t width = 0;
  uint32_t height = 0;
  double dpi = 600;
};

// A page range as the command line writes it ("1-3,7", "5-", "-2"): page
// numbers from 1, counted in each document.
class PageSelection {
 public:
  PageSelection() = default;  // every page
  // PrintError saying what is wrong with TEXT.
  static PageSelection Parse(std::string_view text);
  bool All() const { return ranges_.empty(); }
  bool Contains(uint32_t page) const;
  // The highest page number the selection names (0 when open-ended).
  uint32_t LastNamed() const;
  // The fewest pages a document must have for every page named to exist:
  // the highest page named, counting the first page of an open range.
  uint32_t MustExist() const;
  // Sorted and merged ranges, as Parse reads them ("1-3,7,9-"); empty for
  // every page.
  std::string ToString() const;

 private:
  struct Range {
    uint32_t first, last;  // inclusive; last 0 = to the end
  };
  std::vector<Range> ranges_;
};

// The largest page a reader accepts, as 8-bit RGB bytes: a header or
// command asking for more is refused before anything is allocated (1 GiB,
// more than A3 at 1200 dpi).
inline constexpr uint64_t kMaxPageBytes = uint64_t{1} << 30;

// How documents are read; the defaults suit the command line and the server.
struct ReaderOptions {
  std::string ghostscript = "gs";  // command run for PDF and PostScript
  // Ghostscript is stopped when it passes on no row for this long: a
  // PostScript program may loop for ever.
  int stallSeconds = 120;
  uint64_t maxPageBytes = kMaxPageBytes;
  // The defaults, with VELKO_GHOSTSCRIPT naming another Ghostscript command
  // and VELKO_GS_STALL_SECONDS another stall limit.
  static ReaderOptions FromEnvironment();
};

enum class DocumentKind { kPdf, kPostScript, kRaster, kPng, kJpeg, kTiff, kPnm, kUnknown };

// The kind of a document from its first bytes.
DocumentKind DetectDocumentKind(const std::filesystem::path& path);

// Reads the selected pages of PATH in order into SINK (StartPage ... EndPage
// for each; StartJob and EndJob are the caller's). Returns the number of
// pages passed on. PrintError naming the file and what is wrong: unreadable,
// truncated, encrypted, empty, impossible dimensions, a selection past the
// document's last page, Ghostscript missing or failing. A failure may come
// after some pages were passed on: the caller discards the job.
// The first form reads with ReaderOptions::FromEnvironment().
uint32_t ReadDocument(const std::filesystem::path& path, const PageBox& box, const PageSelection& pages,
                      RasterSink& sink);
uint32_t ReadDocument(const std::filesystem::path& path, const PageBox& box, const PageSelection& pages,
                      RasterSink& sink, const ReaderOptions& options);

// The name of KIND in messages ("PDF", "PWG/CUPS raster").
const char* DocumentKindName(DocumentKind kind);

// The built-in A4 test page as a one-page document.
void ReadTestPage(const PageBox& box, RasterSink& sink);

}  // namespace velko::print
