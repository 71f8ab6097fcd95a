// The border printed round each page of a sheet: a thin rectangle, or marks
// at its four corners, in black, drawn inside the page's visible rectangle
// one row at a time, so a streamed sheet and a held one draw it alike.
#pragma once

#include <cstdint>

namespace velko::print {

// A rectangle of the layout view, in pixels.
struct ViewRect {
  uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct BorderStyle {
  bool corners = false;  // marks at the corners instead of the whole rectangle
  uint32_t line = 1;     // line width in pixels
  uint32_t arm = 1;      // length of a corner mark's two arms in pixels
};

// The style for SHAPE (0 rectangle, 1 corners) with lines LINE pixels wide
// at DPI: corner arms of 5 mm, at most a third of the page's side.
BorderStyle BorderStyleOf(int32_t shape, uint32_t line, double dpi);

// Draws the part of the border of PAGE that lies in view row Y into ROW
// (view width * 3 bytes of RGB, X from the view's left edge).
void DrawBorderRow(const ViewRect& page, const BorderStyle& style, uint32_t y, uint8_t* row);

}  // namespace velko::print
