// Reading JPEG through libjpeg, row by row: grayscale, YCbCr/RGB and CMYK
// (Adobe's inverted CMYK as Photoshop writes it). The JFIF density becomes
// the page's resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/raster.h"

namespace velko::print {

// Passes the JPEG in BYTES to SINK as one page (StartPage ... EndPage). NAME
// is used in messages; a header asking for more than MAX_PAGE_BYTES (as
// RGB, and as libjpeg's working memory) is refused before decoding.
void ReadJpeg(const std::vector<uint8_t>& bytes, const std::string& name, RasterSink& sink, uint64_t maxPageBytes);

}  // namespace velko::print
