// The watermark's place on the page; see watermark_geometry.h.
#include "print/sheets/watermark_geometry.h"

#include <algorithm>
#include <cmath>

namespace velko::print {
namespace {

using ui::WatermarkAlign;

// Page pixels per preview pixel, across and down.
struct FrameScale {
  double x, y;
};
FrameScale FrameToPage(uint32_t pageWidth, uint32_t pageHeight) {
  // For example, a 4960-pixel-wide page gives 4960 / 141, about 35.2 page pixels per preview pixel
  // across. The two axes differ whenever the page's proportions differ from the frame's.
  return {static_cast<double>(pageWidth) / ui::kPreviewFrameWidth,
          static_cast<double>(pageHeight) / ui::kPreviewFrameHeight};
}

// The start of a piece SIZE long in a span EXTENT long, as ALIGN says.
double Along(WatermarkAlign align, double extent, double size) {
  switch (align) {
    case WatermarkAlign::kStart: return 0;
    // When the piece is longer than the span, the start is negative and the piece runs off the
    // span's start edge.
    case WatermarkAlign::kEnd: return extent - size;
    // Both kMiddle and any value not listed fall through to centring. For example, a span of 100
    // and a piece of 140 give -20, so the piece runs 20 off each edge.
    case WatermarkAlign::kMiddle: break;
  }
  return (extent - size) / 2;
}

// A picture the preview shows WIDTH x HEIGHT preview pixels large, placed on
// the page as the preview places it in its frame.
PageBox PreviewPictureOnPage(double width, double height, int32_t position, uint32_t pageWidth, uint32_t pageHeight) {
  const FrameScale k = FrameToPage(pageWidth, pageHeight);
  const ui::WatermarkAnchor anchor = ui::AnchorOf(position);
  const double w = width * k.x, h = height * k.y;
  return {Along(anchor.horizontal, pageWidth, w), Along(anchor.vertical, pageHeight, h), w, h};
}

}  // namespace

PageBox TextInkOnPage(std::string_view text, int32_t index, int32_t size, int32_t position, uint32_t pageWidth,
                      uint32_t pageHeight) {
  const ui::PreviewTextGeometry g = ui::PreviewTextPicture(text, ui::UsesLargePicture(size));
  const double f = ui::WatermarkScale(index, size);
  // The whole preview picture, margins included, is placed first. The ink box is then offset
  // inside it by the same scale f and frame scale k.
  const PageBox picture = PreviewPictureOnPage(g.width * f, g.height * f, position, pageWidth, pageHeight);
  const FrameScale k = FrameToPage(pageWidth, pageHeight);
  return {picture.left + g.inkLeft * f * k.x, picture.top + g.inkTop * f * k.y, g.inkWidth * f * k.x,
          g.inkHeight * f * k.y};
}

PageBox UserPictureOnPage(int32_t size, int32_t position, uint32_t width, uint32_t height, uint32_t pageWidth,
                          uint32_t pageHeight) {
  const double f = ui::WatermarkScale(ui::kBuiltInWatermarks, size) * ui::kUserPictureScale;
  const PageBox box = PreviewPictureOnPage(width * f, height * f, position, pageWidth, pageHeight);
  // The box takes the frame's stretch, k.x against k.y. FitInside brings back the picture's own
  // pixel proportions within that box.
  return FitInside(box, width, height, ui::AnchorOf(position));
}

PageBox FitInside(const PageBox& box, double width, double height, ui::WatermarkAnchor anchor) {
  // A zero or negative picture size gives an empty box at the corner instead of dividing by zero.
  if (width <= 0 || height <= 0) return {box.left, box.top, 0, 0};
  // The smaller ratio makes the piece fit both ways. For example, a 1000 x 500 box and a 200 x 200
  // picture give s = 2.5, a 500 x 500 box centred 250 in from the left.
  const double s = std::min(box.width / width, box.height / height);
  const double w = width * s, h = height * s;
  return {box.left + Along(anchor.horizontal, box.width, w), box.top + Along(anchor.vertical, box.height, h), w, h};
}

PixelRect CoveredPixels(const PageBox& box, uint32_t pageWidth, uint32_t pageHeight) {
  const double left = std::clamp(std::floor(box.left), 0.0, static_cast<double>(pageWidth));
  const double top = std::clamp(std::floor(box.top), 0.0, static_cast<double>(pageHeight));
  // Floor and ceil count partly covered edge pixels. Clamping right to at least left keeps the
  // width from going negative, so a box wholly off the page gives width 0.
  const double right = std::clamp(std::ceil(box.right()), left, static_cast<double>(pageWidth));
  const double bottom = std::clamp(std::ceil(box.bottom()), top, static_cast<double>(pageHeight));
  return {static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right - left),
          static_cast<uint32_t>(bottom - top)};
}

}  // namespace velko::print
