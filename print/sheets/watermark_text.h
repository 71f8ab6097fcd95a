// The built-in watermark texts drawn with a scalable font (FreeType, the
// font named by VELKO_WATERMARK_FONT) into an anti-aliased coverage mask at
// the page's own resolution: filled, or as a stroked outline that leaves the
// letters hollow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/sheets/watermark_geometry.h"

namespace velko::print {

// Ink over a rectangle of the page: 0 paper, 255 full ink; rows top down.
struct CoverageMask {
  PixelRect rect;
  std::vector<uint8_t> coverage;  // rect.width * rect.height
};

struct TextLook {
  bool outline = false;
  double minLineWidth = 1;  // page pixels: the thinnest outline worth printing
};

// Draws TEXT as large as it fits inside BOX (its own proportions kept,
// pushed to the sides ANCHOR names), clipped to the PAGE_WIDTH x
// PAGE_HEIGHT page. nullopt and *ERROR when the font cannot be used.
std::optional<CoverageMask> DrawWatermarkText(std::string_view text, const PageBox& box, ui::WatermarkAnchor anchor,
                                              const TextLook& look, uint32_t pageWidth, uint32_t pageHeight,
                                              std::string* error);

// The font file the texts are drawn with.
std::string_view WatermarkFontPath();

}  // namespace velko::print
