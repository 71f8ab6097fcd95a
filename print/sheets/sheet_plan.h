// The sheet plan: everything the settings record says about how document
// pages land on the printed sheet, read once when the job starts. No later
// stage looks at the record again. Sizes come from the tables the main page
// shows (ui/core, ui/pages/main_page_scale.h), never from a copy.
//
// The record's fields, as the main page reads them:
//   PaperSize      the document page; a code outside the paper list is its
//                  first item (A3); 256 is the custom size, rounded and
//                  clamped to the printer's limits as the custom size dialog
//                  does (a size that is not a number counts as 0, so it
//                  becomes the smallest size).
//   OutputSize     the printed sheet, looked up in the paper's row; a code
//                  outside the row is its first item. 548 prints on the
//                  paper itself. The sheet is never turned by Orientation.
//   Orientation    1 portrait; any other value landscape, as the main
//                  page's radio buttons and icon show it. Landscape swaps
//                  the page's width and height.
//   PagesPerSheet  0, 1, 2 for one, two, four pages; a choice the row does
//                  not allow (or a negative one) is one page.
//   Scale          the scale table's entry for (paper, output, pages) - the
//                  percentage the main page shows. The page box is the page
//                  at that scale.
//
// The layout view. Pages are laid out on a view of the sheet: the sheet
// itself, or the sheet seen turned a quarter (landscapeSheet) when the
// pages sit across it. Cells split the view evenly; each page box is
// centred in its cell and clipped to it (the table's scales round up, so
// 71% of A4 is 0.6 mm wider than half of A4; the clipped strip is inside
// every printer's unprintable margin).
//   pages  orientation  view       cells, in the order pages fill them
//   1      portrait     sheet      the whole view
//   1      landscape    turned     the whole view
//   2      portrait     turned     left and right halves: TwoUpOrder 0 left
//                                  first, 1 right first
//   2      landscape    sheet      top and bottom halves: TwoUpOrder 0 top
//                                  first, 1 bottom first (the reading order
//                                  of the view; the main page's icon shows
//                                  1 over 2 for both)
//   4      either       sheet (portrait) or turned (landscape), 2 x 2:
//                       FourUpOrder 0 across then down from the top left,
//                       1 down then across from the top left, 2 across then
//                       down from the top right, 3 down then across from
//                       the top right; any other value is 0
// A turned view goes onto the portrait sheet a quarter turn counter-
// clockwise, as PostScript prints landscape: the view's top edge runs down
// the sheet's left edge, so view pixel (x, y) is sheet pixel
// (y, sheetHeight - 1 - x).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "print/documents/document.h"
#include "ui/core/settings_record.h"

namespace velko::print {

// A size in hundredths of a millimetre.
struct SizeHmm {
  int32_t width = 0;
  int32_t height = 0;
};

// Pixels of LENGTH hundredths of a millimetre at DPI, rounded to the
// nearest even count: A4 at 600 dpi is 4960 x 7016, the size the rest of
// the print path (Ghostscript's -g, the test page, the coders' benchmarks)
// uses, and even sizes split into equal halves and centre with equal
// margins. 0 for lengths or resolutions that are not positive; at most
// 2^20.
uint32_t PixelsOf(int32_t hundredthsOfMm, double dpi);

// Where one document page lands on the sheet, in pixels of the layout view
// (the sheet before it is turned, see SheetPlan::landscapeSheet).
struct Cell {
  uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct SheetPlan {
  double dpi = 600;
  SizeHmm paper;             // the document page (PaperSize, custom size), turned for landscape
  SizeHmm sheet;             // the printed sheet (OutputSize), always portrait
  uint32_t sheetWidth = 0;   // sheet pixels
  uint32_t sheetHeight = 0;
  int32_t scalePercent = 100;  // the scale table's entry for (paper, output, pages per sheet)
  PageBox pageBox;           // the document page at that scale, in pixels
  bool landscapeSheet = false;  // pages are laid on the sheet turned a quarter
  uint32_t viewWidth = 0;       // the layout view: the sheet, or the sheet turned
  uint32_t viewHeight = 0;
  uint32_t pagesPerSheet = 1;   // 1, 2 or 4
  std::vector<Cell> cells;      // in the order pages fill them (TwoUpOrder, FourUpOrder)
  bool border = false;
  int32_t borderShape = 0;      // 0 rectangle, 1 corner marks
  uint32_t borderLine = 1;      // border line width in pixels, about 0.25 mm
};

// The plan for RECORD at DPI.
SheetPlan PlanSheets(const SettingsRecord& record, double dpi = 600);

}  // namespace velko::print
