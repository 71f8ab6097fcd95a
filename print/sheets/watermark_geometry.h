// Where the watermark lies on a page: the watermark dialog's preview frame
// stands for the page box, so a picture that the preview shows w x h pixels
// large in its W x H frame covers w/W of the page's width and h/H of its
// height, placed by the same position rule (ui/core/watermark_tables.h). The
// printed text or picture keeps its own proportions inside that box, pushed
// to the sides the position names, so a top-left watermark starts where the
// preview's ink starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/core/watermark_tables.h"

namespace velko::print {

// A rectangle of the page in (fractional) pixels, y growing downwards.
struct PageBox {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// Whole pixels of the page, clipped to it.
struct PixelRect {
  uint32_t left = 0, top = 0, width = 0, height = 0;
  bool empty() const { return width == 0 || height == 0; }
};

// The built-in text INDEX (0..7) at SIZE and POSITION: the box its ink fills
// in the preview, carried onto a PAGE_WIDTH x PAGE_HEIGHT page.
PageBox TextInkOnPage(std::string_view text, int32_t index, int32_t size, int32_t position, uint32_t pageWidth,
                      uint32_t pageHeight);

// A user picture of WIDTH x HEIGHT pixels at SIZE and POSITION: the box the
// preview shows it in, carried onto the page.
PageBox UserPictureOnPage(int32_t size, int32_t position, uint32_t width, uint32_t height, uint32_t pageWidth,
                          uint32_t pageHeight);

// The largest box of WIDTH : HEIGHT proportions inside BOX, pushed to the
// sides ANCHOR names.
PageBox FitInside(const PageBox& box, double width, double height, ui::WatermarkAnchor anchor);

// The pixels BOX touches, clipped to the page.
PixelRect CoveredPixels(const PageBox& box, uint32_t pageWidth, uint32_t pageHeight);

}  // namespace velko::print
