// Reading TIFF through libtiff's RGBA interface, every directory a page,
// a strip (or row of tiles) at a time. The TIFF resolution becomes the
// page's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "print/documents/document.h"

namespace velko::print {

// Passes the selected pages of the TIFF file PATH to SINK; the number
// passed on. PrintError naming the file for a damaged or unsupported
// directory, a page larger than MAX_PAGE_BYTES as RGB, or PAGES naming a
// page past the last directory.
uint32_t ReadTiffFile(const std::filesystem::path& path, const PageSelection& pages, RasterSink& sink,
                      uint64_t maxPageBytes);

// The same over the bytes of a TIFF file (the fuzzer's way in).
uint32_t ReadTiffBytes(const std::vector<uint8_t>& bytes, const std::string& name, const PageSelection& pages,
                       RasterSink& sink, uint64_t maxPageBytes);

}  // namespace velko::print
