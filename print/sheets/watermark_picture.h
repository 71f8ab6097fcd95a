// A user watermark's picture: the BMP or RLE file that the watermark's
// Windows path names on drive C:, read through the platform's BMP reader,
// and its pixels resampled onto the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/sheets/watermark_geometry.h"

namespace velko::print {

// 8-bit RGB pixels, rows top down.
struct RgbPicture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The picture at WINDOWS_PATH ("C:\pics\logo.bmp", GB2312 bytes); nullopt
// and the reason in *ERROR when it is off drive C:, missing, unreadable or
// not a usable BMP.
std::optional<RgbPicture> ReadWatermarkPicture(std::string_view windowsPath, std::string* error);

// A picture on the page: its pixels over RECT, rows top down.
struct PagePicture {
  PixelRect rect;
  std::vector<uint8_t> rgb;  // rect.width * rect.height * 3
};

// PICTURE stretched into BOX of the page, clipped to the page: each page
// pixel the average of the picture under it when shrinking, interpolated
// between neighbours when enlarging, and blended with white as far as the
// box only partly covers it.
PagePicture ResamplePicture(const RgbPicture& picture, const PageBox& box, uint32_t pageWidth, uint32_t pageHeight);

}  // namespace velko::print
