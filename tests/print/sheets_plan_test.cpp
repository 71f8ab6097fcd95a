// The sheet plan: sizes in pixels, the main page's scale for the paper and
// output, the fallbacks for codes outside the tables, custom sizes, and
// the cells of two and four pages in every order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/print/sheets_fixture.h"

namespace velko::print::test {
namespace {

struct PlanCase {
  const char* what;
  SettingsRecord record;
  double dpi;
  uint32_t sheetWidth, sheetHeight;
  int32_t percent;
  uint32_t boxWidth, boxHeight;
  uint32_t pages;
  bool landscapeSheet;
  friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }
};

SettingsRecord Custom(int32_t unit, double width, double height) {
  SettingsRecord record = RecordFor(256);
  record.CustomUnit = unit;
  record.CustomWidth = width;
  record.CustomHeight = height;
  return record;
}

const PlanCase kPlanCases[] = {
    // The A4 sheet Ghostscript, the test page and the coders use.
    {"A4 at 600 dpi", RecordFor(9), 600, 4960, 7016, 100, 4960, 7016, 1, false},
    {"A4 at 60 dpi", RecordFor(9), 60, 496, 702, 100, 496, 702, 1, false},
    // The scale is the main page's: A3 on B5 (JIS B5 sheet) 61 %.
    {"A3 on B5", RecordFor(8, 532), 600, 4300, 6070, 61, 4280, 6052, 1, false},
    {"Letter on A4", RecordFor(1, 540), 600, 4960, 7016, 97, 4946, 6402, 1, false},
    {"A5 on A4 keeps its size", RecordFor(11, 521), 60, 496, 702, 100, 350, 496, 1, false},
    // A3 allows no more than one page on B5: four pages fall back to one.
    {"A3 on B5, four pages asked", RecordFor(8, 532, 1, 2), 600, 4300, 6070, 61, 4280, 6052, 1, false},
    {"negative pages per sheet", RecordFor(9, 548, 1, -3), 60, 496, 702, 100, 496, 702, 1, false},
    // Codes outside the tables: the first paper (A3), the row's first output.
    // (A3 "as the paper" is 71 % on the main page too.)
    {"unknown paper is A3", RecordFor(5), 60, 702, 992, 71, 498, 704, 1, false},
    {"unknown output is the row's first (A4)", RecordFor(8, 999), 60, 496, 702, 71, 498, 704, 1, false},
    // Two and four pages: 71 % and 50 % of A4 on A4.
    {"A4 two up", RecordFor(9, 548, 1, 1), 60, 496, 702, 71, 352, 498, 2, true},
    {"A4 four up", RecordFor(9, 548, 1, 2), 60, 496, 702, 50, 248, 350, 4, false},
    // Landscape turns the page; the sheet stays portrait.
    {"A4 landscape", RecordFor(9, 548, 2), 60, 496, 702, 100, 702, 496, 1, true},
    {"A4 landscape two up", RecordFor(9, 548, 2, 1), 60, 496, 702, 71, 498, 352, 2, false},
    {"A4 landscape four up", RecordFor(9, 548, 2, 2), 60, 496, 702, 50, 350, 248, 4, true},
    {"orientation 0 is landscape", RecordFor(9, 548, 0), 60, 496, 702, 100, 702, 496, 1, true},
    // Custom sizes in millimetres and inches (x 2540 hundredths of a mm).
    {"custom 150 x 250 mm", Custom(0, 150.0, 250.0), 60, 354, 590, 100, 354, 590, 1, false},
    {"custom 5.5 x 8.5 in", Custom(1, 5.5, 8.5), 100, 550, 850, 100, 550, 850, 1, false},
    // Clamped as the dialog does: not a number is the smallest, too big the largest.
    {"custom NaN x 500 mm", Custom(0, std::numeric_limits<double>::quiet_NaN(), 500.0), 60, 236, 702, 100, 236,
     702, 1, false},
    {"custom inches too small", Custom(7, 1.0, -4.0), 100, 394, 828, 100, 394, 828, 1, false},
};

class SheetPlanSizes : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SheetPlanSizes, SheetScaleAndBox) {
  const PlanCase& c = GetParam();
  const SheetPlan plan = PlanSheets(c.record, c.dpi);
  EXPECT_EQ(plan.sheetWidth, c.sheetWidth);
  EXPECT_EQ(plan.sheetHeight, c.sheetHeight);
  EXPECT_EQ(plan.scalePercent, c.percent);
  EXPECT_EQ(plan.pageBox.width, c.boxWidth);
  EXPECT_EQ(plan.pageBox.height, c.boxHeight);
  EXPECT_EQ(plan.pageBox.dpi, c.dpi);
  EXPECT_EQ(plan.pagesPerSheet, c.pages);
  EXPECT_EQ(plan.cells.size(), c.pages);
  EXPECT_EQ(plan.landscapeSheet, c.landscapeSheet);
  EXPECT_EQ(plan.viewWidth, c.landscapeSheet ? c.sheetHeight : c.sheetWidth);
  EXPECT_EQ(plan.viewHeight, c.landscapeSheet ? c.sheetWidth : c.sheetHeight);
  // The page box fits its cell but for the table's rounding up (71 % of a
  // side is at most 0.5 % more than half of it).
  for (const Cell& cell : plan.cells) {
    EXPECT_LE(plan.pageBox.width, cell.width * 1.01);
    EXPECT_LE(plan.pageBox.height, cell.height * 1.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, SheetPlanSizes, ::testing::ValuesIn(kPlanCases));

TEST(SheetPlan, PaperAndSheetInHundredthsOfMillimetre) {
  const SheetPlan letterOnA4 = PlanSheets(RecordFor(1, 540), 600);
  EXPECT_EQ(letterOnA4.paper.width, 21590);
  EXPECT_EQ(letterOnA4.paper.height, 27940);
  EXPECT_EQ(letterOnA4.sheet.width, 21000);
  EXPECT_EQ(letterOnA4.sheet.height, 29700);
  const SheetPlan landscape = PlanSheets(RecordFor(27, 548, 2), 600);  // InternationalDL
  EXPECT_EQ(landscape.paper.width, 22000);
  EXPECT_EQ(landscape.paper.height, 11000);
  EXPECT_EQ(landscape.sheet.width, 11000);
  EXPECT_EQ(landscape.sheet.height, 22000);
}

TEST(SheetPlan, PixelsOfRoundsToEvenCounts) {
  EXPECT_EQ(PixelsOf(21000, 600), 4960u);  // 4960.6
  EXPECT_EQ(PixelsOf(29700, 600), 7016u);  // 7015.7
  EXPECT_EQ(PixelsOf(2540, 300), 300u);
  EXPECT_EQ(PixelsOf(0, 600), 0u);
  EXPECT_EQ(PixelsOf(-5, 600), 0u);
  EXPECT_EQ(PixelsOf(21000, std::nan("")), 0u);
  EXPECT_EQ(PixelsOf(21000, -600), 0u);
  EXPECT_EQ(PixelsOf(INT32_MAX, 1e12), 1u << 20);  // a raster's size stays countable
}

TEST(SheetPlan, BorderFromTheLayoutBlock) {
  SettingsRecord record = RecordFor(9);
  record.Layout.PrintBorder = 1;
  record.Layout.BorderShape = 1;
  SheetPlan plan = PlanSheets(record, 600);
  EXPECT_TRUE(plan.border);
  EXPECT_EQ(plan.borderShape, 1);
  EXPECT_EQ(plan.borderLine, 6u);  // 0.25 mm at 600 dpi
  record.Layout.BorderShape = 9;
  record.Layout.PrintBorder = 0;
  plan = PlanSheets(record, 60);
  EXPECT_FALSE(plan.border);
  EXPECT_EQ(plan.borderShape, 0);
  EXPECT_EQ(plan.borderLine, 1u);
}

// The cells as the main page's icons number them: for each page in print
// order, its column and row in the view (two columns for side by side).
struct OrderCase {
  const char* what;
  int32_t orientation, pagesPerSheet, twoUp, fourUp;
  std::vector<std::pair<int, int>> places;  // (column, row) of pages 1, 2, ...
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }
};

const OrderCase kOrderCases[] = {
    {"2-up left first", 1, 1, 0, 0, {{0, 0}, {1, 0}}},
    {"2-up right first", 1, 1, 1, 0, {{1, 0}, {0, 0}}},
    {"2-up landscape top first", 2, 1, 0, 0, {{0, 0}, {0, 1}}},
    {"2-up landscape bottom first", 2, 1, 1, 0, {{0, 1}, {0, 0}}},
    {"2-up order 5 is left first", 1, 1, 5, 0, {{0, 0}, {1, 0}}},
    {"4-up 1 2 / 3 4", 1, 2, 0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {"4-up 1 3 / 2 4", 1, 2, 0, 1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {"4-up 2 1 / 4 3", 1, 2, 0, 2, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
    {"4-up 3 1 / 4 2", 1, 2, 0, 3, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    {"4-up landscape 3 1 / 4 2", 2, 2, 0, 3, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    {"4-up order -1 is 1 2 / 3 4", 1, 2, 0, -1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

class SheetPlanOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SheetPlanOrders, CellsInPrintOrder) {
  const OrderCase& c = GetParam();
  SettingsRecord record = RecordFor(9, 548, c.orientation, c.pagesPerSheet);
  record.Layout.TwoUpOrder = c.twoUp;
  record.Layout.FourUpOrder = c.fourUp;
  const SheetPlan plan = PlanSheets(record, 60);
  ASSERT_EQ(plan.cells.size(), c.places.size());
  const bool twoColumns = std::any_of(c.places.begin(), c.places.end(), [](auto p) { return p.first == 1; });
  const bool twoRows = std::any_of(c.places.begin(), c.places.end(), [](auto p) { return p.second == 1; });
  const uint32_t cellW = twoColumns ? plan.viewWidth / 2 : plan.viewWidth;
  const uint32_t cellH = twoRows ? plan.viewHeight / 2 : plan.viewHeight;
  for (std::size_t n = 0; n < c.places.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(plan.cells[n].x, c.places[n].first * cellW);
    EXPECT_EQ(plan.cells[n].y, c.places[n].second * cellH);
    EXPECT_EQ(plan.cells[n].width, cellW);
    EXPECT_EQ(plan.cells[n].height, cellH);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, SheetPlanOrders, ::testing::ValuesIn(kOrderCases));

}  // namespace
}  // namespace velko::print::test
