// PDF and PostScript through Ghostscript in a child process: -dSAFER (no
// file is read or written but the document), the page fitted into the
// page box at its exact pixel size, the pages streamed through a pipe and
// passed on row by row - the reader holds one row, never a page.
//
// Cost (A4 at 600 dpi, an office page): rendering dominates; ppmraw is the
// default device because it renders about 2.5 times faster than pwgraster
// (bench/documents measures both through this reader).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "print/documents/document.h"

namespace velko::print {

enum class GhostscriptDevice { kPpm, kPwg };

// The command line that renders PATH into the box (exposed for the tests
// and the benchmark). PAGE_LIST and LAST_PAGE are left out when empty / 0.
std::vector<std::string> GhostscriptRenderCommand(const std::filesystem::path& path, const PageBox& box,
                                                  const std::string& pageList, uint32_t lastPage,
                                                  GhostscriptDevice device, const std::string& command);

// Renders the selected pages of the PDF or PostScript file PATH into SINK;
// the number of pages passed on. PrintError naming the file when
// Ghostscript is missing or fails, the document is encrypted, damaged or
// empty, or PAGES names a page past its end.
uint32_t RenderWithGhostscript(const std::filesystem::path& path, DocumentKind kind, const PageBox& box,
                               const PageSelection& pages, RasterSink& sink, const ReaderOptions& options,
                               GhostscriptDevice device = GhostscriptDevice::kPpm);

// The number of pages of a PDF as Ghostscript counts them; 0 when it cannot
// tell (damaged, encrypted).
uint32_t CountPdfPages(const std::filesystem::path& path, const ReaderOptions& options);

}  // namespace velko::print
