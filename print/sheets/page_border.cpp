// Border rows: the rectangle's top and bottom lines and its sides, or the
// L-shaped marks at the corners.
#include "print/sheets/page_border.h"

#include <algorithm>
#include <cstring>

#include "print/sheets/sheet_plan.h"

namespace velko::print {
namespace {

constexpr int32_t kCornerArmHmm = 500;  // 5 mm

void Ink(uint8_t* row, uint32_t from, uint32_t to) {
  if (to > from) std::memset(row + std::size_t(from) * 3, 0, std::size_t(to - from) * 3);
}

}  // namespace

BorderStyle BorderStyleOf(int32_t shape, uint32_t line, double dpi) {
  BorderStyle style;
  style.corners = shape == 1;
  style.line = std::max(line, 1u);
  style.arm = std::max(PixelsOf(kCornerArmHmm, dpi), style.line);
  return style;
}

void DrawBorderRow(const ViewRect& page, const BorderStyle& style, uint32_t y, uint8_t* row) {
  if (page.width == 0 || page.height == 0 || y < page.y || y - page.y >= page.height) return;
  const uint32_t dy = y - page.y;
  const uint32_t left = page.x, right = page.x + page.width;
  const uint32_t line = std::min({style.line, page.width, page.height});
  const bool edgeRow = dy < line || dy >= page.height - line;
  if (!style.corners) {
    if (edgeRow) {
      Ink(row, left, right);
    } else {
      Ink(row, left, left + line);
      Ink(row, right - line, right);
    }
    return;
  }
  // A third of each side at most, so the marks never join into a rectangle.
  const uint32_t armX = std::max(std::min(style.arm, page.width / 3), line);
  const uint32_t armY = std::max(std::min(style.arm, page.height / 3), line);
  if (edgeRow) {
    Ink(row, left, left + armX);
    Ink(row, right - armX, right);
  } else if (dy < armY || dy >= page.height - armY) {
    Ink(row, left, left + line);
    Ink(row, right - line, right);
  }
}

}  // namespace velko::print
