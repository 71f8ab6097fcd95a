// Reading PWG and CUPS raster (RaS2, RaS3, RaSt and their byte-swapped
// forms) through libcups' raster API, page by page and row by
// row. Each page keeps its own size and resolution. Taken: 8-bit and 16-bit
// sRGB/RGB, 1-, 8- and 16-bit sGray/W and K, 8-bit CMYK; anything else is
// refused with its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "print/documents/document.h"

namespace velko::print {

// Fills a buffer with up to its size of the next bytes of a stream; 0 at the
// end. May throw PrintError.
using ByteReader = std::function<std::size_t(uint8_t* buffer, std::size_t size)>;

struct StreamPages {
  uint32_t passed = 0;  // pages passed on to the sink
  uint32_t seen = 0;    // pages in the stream up to where reading stopped
};

// Reads the raster stream READ into SINK (StartPage ... EndPage for each
// selected page). NAME is used in messages. Pages larger than MAX_PAGE_BYTES
// as RGB are refused before anything is allocated. Reading stops after the
// last page PAGES can select.
StreamPages ReadRasterStream(const ByteReader& read, const std::string& name, const PageSelection& pages,
                             RasterSink& sink, uint64_t maxPageBytes);

}  // namespace velko::print
