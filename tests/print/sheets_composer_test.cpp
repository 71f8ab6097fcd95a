// Composing sheets: pages land centred at the table's scale, numbered pages
// land in the cells their order says on the physical (turned) sheet,
// landscape turns the page, borders and corner marks, fitting pages of other
// sizes, partial and empty jobs, and one page per sheet streaming through.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <string>

#include "print/documents/test_page.h"
#include "tests/print/sheets_fixture.h"

namespace velko::print::test {
namespace {

constexpr double kDpi = 60;  // A4 is 496 x 702 pixels

// Distinct colors for pages 1 to 4.
constexpr std::array<Rgb, 4> kPageColors{{{200, 0, 0}, {0, 150, 0}, {0, 0, 220}, {120, 60, 0}}};

PagePainter Numbered(uint32_t n) { return Solid(kPageColors[n % kPageColors.size()]); }

struct CentreCase {
  const char* what;
  SettingsRecord record;
  Box expected;  // on the sheet
  friend void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.what; }
};

const CentreCase kCentreCases[] = {
    {"A4 fills the sheet", RecordFor(9), {0, 0, 496, 702}},
    {"Letter on A4 at 97 %", RecordFor(1, 540), {1, 31, 494, 640}},
    {"A5 on A4 at 100 %", RecordFor(11, 521), {73, 103, 350, 496}},
    // 71 % of A3 is a little larger than A4: clipped to the sheet.
    {"A3 on A4 at 71 %", RecordFor(8, 519), {0, 0, 496, 702}},
    {"B5 on B5", RecordFor(13, 537), {0, 0, 430, 608}},
};

class ComposerCentres : public ::testing::TestWithParam<CentreCase> {};

TEST_P(ComposerCentres, PageBoxLandsCentredAtTheTableScale) {
  const CaptureSink sink = Compose(GetParam().record, 1, [](uint32_t) { return Solid(kBlack); }, kDpi);
  ASSERT_EQ(sink.sheets.size(), 1u);
  EXPECT_EQ(InkBox(sink.sheets[0]), GetParam().expected);
  EXPECT_EQ(sink.sheets[0].rows, sink.sheets[0].format.height);
}

INSTANTIATE_TEST_SUITE_P(Papers, ComposerCentres, ::testing::ValuesIn(kCentreCases));

// Where each page lands on the printed sheet: the quarter (or half) whose
// centre shows page N's color, as (column, row) of the portrait sheet.
struct PlacementCase {
  const char* what;
  int32_t orientation, pagesPerSheet, twoUp, fourUp;
  int columns, rows;                        // split of the physical sheet
  std::vector<std::pair<int, int>> places;  // page 1, 2, ...
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }
};

const PlacementCase kPlacementCases[] = {
    // Portrait pages across the turned sheet: the view's left is the
    // sheet's bottom (a quarter turn counter-clockwise).
    {"2-up left first", 1, 1, 0, 0, 1, 2, {{0, 1}, {0, 0}}},
    {"2-up right first", 1, 1, 1, 0, 1, 2, {{0, 0}, {0, 1}}},
    {"2-up landscape top first", 2, 1, 0, 0, 1, 2, {{0, 0}, {0, 1}}},
    {"2-up landscape bottom first", 2, 1, 1, 0, 1, 2, {{0, 1}, {0, 0}}},
    {"4-up across then down", 1, 2, 0, 0, 2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {"4-up down then across", 1, 2, 0, 1, 2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {"4-up across from the top right", 1, 2, 0, 2, 2, 2, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
    {"4-up down from the top right", 1, 2, 0, 3, 2, 2, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    // Landscape four up: the view's top left is the sheet's bottom left.
    {"4-up landscape across then down", 2, 2, 0, 0, 2, 2, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
    {"4-up landscape down from the top right", 2, 2, 0, 3, 2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

class ComposerPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ComposerPlacement, NumberedPagesLandInTheirCells) {
  const PlacementCase& c = GetParam();
  SettingsRecord record = RecordFor(9, 548, c.orientation, c.pagesPerSheet);
  record.Layout.TwoUpOrder = c.twoUp;
  record.Layout.FourUpOrder = c.fourUp;
  const CaptureSink sink = Compose(record, uint32_t(c.places.size()), Numbered, kDpi);
  ASSERT_EQ(sink.sheets.size(), 1u);
  const Sheet& sheet = sink.sheets[0];
  ASSERT_EQ(sheet.format.width, 496u);  // the sheet itself stays portrait
  ASSERT_EQ(sheet.format.height, 702u);
  const uint32_t w = sheet.format.width / c.columns, h = sheet.format.height / c.rows;
  for (std::size_t n = 0; n < c.places.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(sheet.At(c.places[n].first * w + w / 2, c.places[n].second * h + h / 2), kPageColors[n]);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, ComposerPlacement, ::testing::ValuesIn(kPlacementCases));

// A page with marks in its top left (red) and top right (blue) corners.
Rgb CornerMarks(uint32_t x, uint32_t y, uint32_t width) {
  if (y >= 10) return kWhite;
  if (x < 10) return {255, 0, 0};
  if (x + 10 >= width) return {0, 0, 255};
  return kWhite;
}

TEST(SheetComposer, LandscapeTurnsThePageCounterClockwise) {
  const SettingsRecord record = RecordFor(9, 548, 2);
  const SheetPlan plan = PlanSheets(record, kDpi);
  ASSERT_EQ(plan.pageBox.width, 702u);
  CaptureSink sink = Compose(
      record, 1, [&](uint32_t) { return [&](uint32_t x, uint32_t y) { return CornerMarks(x, y, 702); }; }, kDpi);
  ASSERT_EQ(sink.sheets.size(), 1u);
  const Sheet& sheet = sink.sheets[0];
  EXPECT_EQ(sheet.format.width, 496u);
  // The page's top runs down the sheet's left edge: its top left corner is
  // the sheet's bottom left, its top right the sheet's top left.
  EXPECT_EQ(sheet.At(3, 698), (Rgb{255, 0, 0}));
  EXPECT_EQ(sheet.At(3, 3), (Rgb{0, 0, 255}));
  EXPECT_EQ(InkBox(sheet), (Box{0, 0, 10, 702}));
}

TEST(SheetComposer, TwoUpPortraitPagesLieAcrossTheSheet) {
  const SettingsRecord record = RecordFor(9, 548, 1, 1);
  const SheetPlan plan = PlanSheets(record, kDpi);
  const uint32_t boxW = plan.pageBox.width;
  CaptureSink sink = Compose(
      record, 2, [&](uint32_t) { return [&](uint32_t x, uint32_t y) { return CornerMarks(x, y, boxW); }; }, kDpi);
  const Sheet& sheet = sink.sheets.at(0);
  // Page 1 (the view's left half) is the sheet's bottom half, its top at
  // the sheet's left edge.
  EXPECT_EQ(sheet.At(3, 698), (Rgb{255, 0, 0}));
  EXPECT_EQ(sheet.At(3, 354), (Rgb{0, 0, 255}));
  EXPECT_EQ(sheet.At(3, 348), (Rgb{255, 0, 0}));  // page 2's top left
  EXPECT_EQ(sheet.At(3, 3), (Rgb{0, 0, 255}));
  EXPECT_EQ(sheet.At(100, 100), kWhite);
}

struct BorderCase {
  const char* what;
  int32_t shape;
  std::vector<std::pair<uint32_t, uint32_t>> black, white;  // on the A5 page box {73, 103, 350, 496}
  friend void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.what; }
};

const BorderCase kBorderCases[] = {
    {"rectangle",
     0,
     {{73, 103}, {422, 103}, {73, 598}, {422, 598}, {248, 103}, {248, 598}, {73, 350}, {422, 350}},
     {{74, 104}, {248, 104}, {248, 350}, {72, 350}, {423, 350}, {248, 102}, {248, 599}}},
    // Marks of 5 mm (12 pixels) along each side from every corner.
    {"corners",
     1,
     {{73, 103}, {84, 103}, {73, 114}, {422, 598}, {411, 598}, {422, 587}, {422, 103}, {73, 598}},
     {{85, 103}, {73, 115}, {248, 103}, {73, 350}, {74, 104}, {410, 598}, {422, 586}}},
};

class ComposerBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ComposerBorder, DrawnRoundThePage) {
  const BorderCase& c = GetParam();
  for (const int32_t pages : {0, 2}) {  // streamed, and held for four up
    SCOPED_TRACE(pages);
    SettingsRecord record = RecordFor(11, 521, 1, pages);  // A5 on A4 at 100 %, 100 % four up
    record.Layout.PrintBorder = 1;
    record.Layout.BorderShape = c.shape;
    const CaptureSink sink = Compose(record, 1, [](uint32_t) { return Solid(kWhite); }, kDpi);
    ASSERT_EQ(sink.sheets.size(), 1u);
    const Sheet& sheet = sink.sheets[0];
    if (pages == 0) {
      for (const auto& [x, y] : c.black) EXPECT_EQ(sheet.At(x, y), kBlack) << x << "," << y;
      for (const auto& [x, y] : c.white) EXPECT_EQ(sheet.At(x, y), kWhite) << x << "," << y;
      EXPECT_EQ(InkBox(sheet), (Box{73, 103, 350, 496}));
    } else {
      // Four up, A5 at 71 % (248 x 352): one page in the top left quarter
      // (248 x 351), clipped to it and bordered.
      const Box expected{0, 0, 248, 351};
      EXPECT_EQ(InkBox(sheet), expected);
      EXPECT_EQ(sheet.At(expected.x + expected.width / 2, expected.y + expected.height / 2), kWhite);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ComposerBorder, ::testing::ValuesIn(kBorderCases));

TEST(SheetComposer, NoBorderWithoutPrintBorder) {
  SettingsRecord record = RecordFor(11, 521);
  record.Layout.BorderShape = 1;
  const CaptureSink sink = Compose(record, 1, [](uint32_t) { return Solid(kWhite); }, kDpi);
  EXPECT_EQ(InkBox(sink.sheets.at(0)), Box{});
}

// Pages of another size than the box keep their aspect ratio, centred.
struct FitCase {
  const char* what;
  uint32_t width, height;
  double xdpi, ydpi;
  Box expected;  // on the A4 sheet, whose box is the sheet
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }
};

const FitCase kFitCases[] = {
    {"square page grows to the width", 100, 100, 60, 60, {0, 103, 496, 496}},
    {"tall page grows to the height", 10, 351, 60, 60, {238, 0, 20, 702}},
    {"large page shrinks", 992, 1404, 600, 600, {0, 0, 496, 702}},
    {"pixels twice as tall as wide", 100, 50, 60, 30, {0, 103, 496, 496}},
    {"smaller than the box: still fitted", 248, 351, 60, 60, {0, 0, 496, 702}},
    {"bad resolutions count as equal", 100, 100, std::nan(""), -1, {0, 103, 496, 496}},
};

class ComposerFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ComposerFit, AspectKeptAndCentred) {
  const FitCase& c = GetParam();
  const SettingsRecord record = RecordFor(9);
  CaptureSink sink;
  SheetComposer composer(PlanSheets(record, kDpi), PlanSheetColors(record), std::nullopt, sink);
  composer.StartJob();
  composer.StartPage(PageFormat{c.width, c.height, c.xdpi, c.ydpi});
  const std::vector<uint8_t> black(std::size_t(c.width) * 3, 0);
  for (uint32_t y = 0; y < c.height; ++y) composer.WriteLine(black.data());
  composer.EndPage();
  composer.EndJob();
  ASSERT_EQ(sink.sheets.size(), 1u);
  EXPECT_EQ(InkBox(sink.sheets[0]), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComposerFit, ::testing::ValuesIn(kFitCases));

TEST(SheetComposer, PageThatFitsUnscaledIsCopied) {
  // The test page at 100 dpi is 826 x 1169, the A4 box 826 x 1170: the page
  // is copied byte for byte, not stretched by a row.
  const RgbImage page = MakeTestPage(100);
  const SettingsRecord record = RecordFor(9);
  const SheetPlan plan = PlanSheets(record, 100);
  ASSERT_EQ(plan.pageBox.width, page.width());
  ASSERT_EQ(plan.pageBox.height, page.height() + 1);
  CaptureSink sink;
  SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
  composer.StartPage(PageFormat{page.width(), page.height(), 100, 100});
  for (uint32_t y = 0; y < page.height(); ++y) composer.WriteLine(page.Row(y));
  composer.EndPage();
  composer.EndJob();
  const Sheet& sheet = sink.sheets.at(0);
  ASSERT_EQ(sheet.rows, 1170u);
  EXPECT_TRUE(std::equal(page.bytes().begin(), page.bytes().end(), sheet.rgb.begin()));
  EXPECT_EQ(InkBox(sheet, {0, 1169, 826, 1}), Box{});
}

TEST(SheetComposer, ShrinkingAveragesAreas) {
  // A one-pixel checkerboard at twice the box: every sheet pixel averages
  // two black and two white pixels. Dropping pixels would give black or white.
  const SettingsRecord record = RecordFor(9);
  const SheetPlan plan = PlanSheets(record, kDpi);
  CaptureSink sink;
  SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
  FeedPage(composer, plan.pageBox.width * 2, plan.pageBox.height * 2,
           [](uint32_t x, uint32_t y) { return (x + y) % 2 ? kBlack : kWhite; });
  composer.EndJob();
  const Sheet& sheet = sink.sheets.at(0);
  for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {250, 300}, {495, 701}}) {
    const Rgb c = sheet.At(x, y);
    EXPECT_NEAR(c.r, 128, 1) << x << "," << y;
    EXPECT_EQ(c.r, c.g);
  }
}

TEST(SheetComposer, GrowingInterpolates) {
  // A 2 x 2 page, black then white along one axis, grown to 496 x 496: a
  // ramp between the two pixel centres, black and white held beyond them.
  for (const bool alongY : {false, true}) {
    SCOPED_TRACE(alongY ? "rows" : "columns");
    const SettingsRecord record = RecordFor(9);
    CaptureSink sink;
    SheetComposer composer(PlanSheets(record, kDpi), PlanSheetColors(record), std::nullopt, sink);
    FeedPage(composer, 2, 2, [alongY](uint32_t x, uint32_t y) { return (alongY ? y : x) ? kWhite : kBlack; });
    composer.EndJob();
    const Sheet& sheet = sink.sheets.at(0);
    // Position I of the ramp on the sheet: the page is 496 x 496 from row 103.
    const auto at = [&](uint32_t i) { return alongY ? sheet.At(248, 103 + i) : sheet.At(i, 103 + 248); };
    EXPECT_EQ(at(0), kBlack);
    EXPECT_EQ(at(120), kBlack);
    EXPECT_EQ(at(495), kWhite);
    int previous = -1;
    for (uint32_t i = 124; i < 372; ++i) {
      EXPECT_GE(at(i).r, previous) << i;
      previous = at(i).r;
    }
    EXPECT_NEAR(at(248).r, 128, 2);
  }
}

// The watermark lies on each page in page box coordinates: composed on a
// white page, each page's visible box shows exactly the rows the layer
// makes on a white box by itself.
struct WatermarkCase {
  const char* what;
  SettingsRecord record;
  uint32_t pages;
  uint32_t page;  // the page (from 0) compared
  friend void PrintTo(const WatermarkCase& c, std::ostream* os) { *os << c.what; }
};

const WatermarkCase kWatermarkCases[] = {
    {"one page, streamed", RecordFor(11, 521), 1, 0},            // A5 on A4: box at (73, 103)
    {"four up, held, second cell", RecordFor(9, 548, 1, 2), 2, 1},  // across then down
};

class ComposerWatermark : public ::testing::TestWithParam<WatermarkCase> {};

TEST_P(ComposerWatermark, LaidOnThePageBox) {
  const WatermarkCase& c = GetParam();
  const SheetPlan plan = PlanSheets(c.record, kDpi);
  WatermarkBlock block{};
  block.WatermarkOn = 1;
  block.WatermarkIndex = 3;  // DRAFT
  block.WatermarkDensity = 8;
  block.WatermarkSize = 8;
  const auto make = [&] {
    std::string warning;
    auto layer = WatermarkLayer::Make(block, plan.pageBox.width, plan.pageBox.height, kDpi, &warning);
    EXPECT_TRUE(warning.empty()) << warning;
    return layer;
  };
  std::optional<WatermarkLayer> reference = make();
  ASSERT_TRUE(reference.has_value());

  CaptureSink sink;
  SheetComposer composer(plan, PlanSheetColors(c.record), make(), sink);
  for (uint32_t n = 0; n < c.pages; ++n) FeedPage(composer, plan.pageBox.width, plan.pageBox.height, Solid(kWhite));
  composer.EndJob();
  ASSERT_EQ(sink.sheets.size(), 1u);
  const Sheet& sheet = sink.sheets[0];

  const Cell& cell = plan.cells[c.page];
  const uint32_t x0 = cell.x + (cell.width - plan.pageBox.width) / 2;
  const uint32_t y0 = cell.y + (cell.height - std::min(cell.height, plan.pageBox.height)) / 2;
  const uint32_t rows = std::min(cell.height, plan.pageBox.height);
  std::vector<uint8_t> row(std::size_t(plan.pageBox.width) * 3);
  uint32_t inked = 0;
  for (uint32_t y = 0; y < rows; ++y) {
    std::fill(row.begin(), row.end(), 255);
    reference->ApplyToRow(y, row.data());
    const uint8_t* printed = sheet.rgb.data() + (std::size_t(y0 + y) * sheet.format.width + x0) * 3;
    ASSERT_TRUE(std::equal(row.begin(), row.end(), printed)) << "box row " << y;
    inked += std::any_of(row.begin(), row.end(), [](uint8_t v) { return v != 255; });
  }
  EXPECT_GT(inked, rows / 20);  // the watermark is there to be compared
  // Nothing outside the pages: the margins of one page, the empty bottom
  // row of cells of two.
  if (c.pages == 1) {
    const Box ink = InkBox(sheet);
    EXPECT_GE(ink.x, x0);
    EXPECT_GE(ink.y, y0);
    EXPECT_LE(ink.x + ink.width, x0 + plan.pageBox.width);
    EXPECT_LE(ink.y + ink.height, y0 + rows);
  } else {
    EXPECT_EQ(InkBox(sheet, {0, 351, 496, 351}), Box{});
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ComposerWatermark, ::testing::ValuesIn(kWatermarkCases));

TEST(SheetComposer, MissingRowsAreWhite) {
  const SettingsRecord record = RecordFor(9);
  const SheetPlan plan = PlanSheets(record, kDpi);
  CaptureSink sink;
  SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
  composer.StartPage(PageFormat{plan.pageBox.width, plan.pageBox.height, kDpi, kDpi});
  const std::vector<uint8_t> black(std::size_t(plan.pageBox.width) * 3, 0);
  for (int y = 0; y < 10; ++y) composer.WriteLine(black.data());
  composer.EndPage();
  composer.EndJob();
  ASSERT_EQ(sink.sheets.size(), 1u);
  EXPECT_EQ(sink.sheets[0].rows, 702u);
  EXPECT_EQ(InkBox(sink.sheets[0]), (Box{0, 0, 496, 10}));
}

TEST(SheetComposer, PartlyFilledLastSheetIsPrinted) {
  const SettingsRecord record = RecordFor(9, 548, 1, 2);  // four up, across then down
  const CaptureSink sink = Compose(record, 5, Numbered, kDpi);
  ASSERT_EQ(sink.sheets.size(), 2u);
  EXPECT_EQ(sink.sheetsEnded, 2);
  const Sheet& last = sink.sheets[1];
  EXPECT_EQ(last.rows, 702u);
  EXPECT_EQ(last.At(124, 175), kPageColors[0]);  // page 5 in the first cell
  EXPECT_EQ(InkBox(last, {248, 0, 248, 702}), Box{});
  EXPECT_EQ(InkBox(last, {0, 351, 248, 351}), Box{});
}

TEST(SheetComposer, EmptyJobPrintsNoSheet) {
  for (const int32_t pages : {0, 1, 2}) {
    const CaptureSink sink = Compose(RecordFor(9, 548, 1, pages), 0, Numbered, kDpi);
    EXPECT_TRUE(sink.sheets.empty());
    EXPECT_EQ(sink.jobsStarted, 1);
    EXPECT_EQ(sink.jobsEnded, 1);
  }
}

TEST(SheetComposer, AnyRecordAndPageSizeGiveWholeSheets) {
  // Records with codes in and outside the tables, pages of odd sizes (empty
  // ones too), rows missing or extra: every sheet comes whole, and as many
  // as the pages need.
  std::mt19937 rng(7);
  const int32_t papers[] = {8, 9, 11, 70, 12, 13, 88, 1, 7, 258, 20, 27, 256, 0, -1, 9999};
  const int32_t outputs[] = {519, 520, 532, 533, 539, 540, 541, 548, 0, -7};
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    SettingsRecord record = RecordFor(papers[rng() % std::size(papers)], outputs[rng() % std::size(outputs)],
                                      int32_t(rng() % 4), int32_t(rng() % 5) - 1);
    record.Layout = LayoutBlock{0, 0, 0, int32_t(rng() % 3), int32_t(rng() % 6) - 1, int32_t(rng() % 2),
                                int32_t(rng() % 3)};
    record.CustomUnit = int32_t(rng() % 2);
    record.CustomWidth = double(rng() % 400);
    record.CustomHeight = double(rng() % 400);
    record.TonerSave = int32_t(rng() % 2);
    record.Density = DensityBlock{int32_t(rng() % 2), int32_t(rng() % 30) - 15, 3, -4, 12};
    const SheetPlan plan = PlanSheets(record, 20);
    CaptureSink sink;
    SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
    composer.StartJob();
    const uint32_t pages = rng() % 6;
    for (uint32_t n = 0; n < pages; ++n) {
      const uint32_t w = rng() % 300, h = rng() % 300;
      composer.StartPage(PageFormat{w, h, double(rng() % 700), 20});
      const std::vector<uint8_t> row(std::size_t(w) * 3, uint8_t(rng()));
      const uint32_t rows = h + rng() % 3;  // exact, or one or two extra
      const uint32_t sent = rows > 0 && rng() % 2 ? rows - 1 : rows;  // or one short
      for (uint32_t y = 0; y < sent; ++y) composer.WriteLine(row.data());
      if (rng() % 4) composer.EndPage();  // a page left open ends with the next one
    }
    composer.EndJob();
    EXPECT_EQ(sink.sheets.size(), (pages + plan.pagesPerSheet - 1) / plan.pagesPerSheet);
    EXPECT_EQ(sink.sheetsEnded, int(sink.sheets.size()));
    for (const Sheet& sheet : sink.sheets) {
      EXPECT_EQ(sheet.format.width, plan.sheetWidth);
      EXPECT_EQ(sheet.format.height, plan.sheetHeight);
      EXPECT_EQ(sheet.rows, plan.sheetHeight);
    }
  }
}

TEST(SheetComposer, OnePagePerSheetStreamsRows) {
  // Sheet rows reach the next stage while the page is still being read;
  // with two pages per sheet they wait for the sheet.
  for (const int32_t pages : {0, 1}) {
    SCOPED_TRACE(pages);
    const SettingsRecord record = RecordFor(9, 548, 1, pages);
    const SheetPlan plan = PlanSheets(record, kDpi);
    CaptureSink sink;
    SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
    composer.StartPage(PageFormat{plan.pageBox.width, plan.pageBox.height, kDpi, kDpi});
    const std::vector<uint8_t> gray(std::size_t(plan.pageBox.width) * 3, 100);
    for (uint32_t y = 0; y < plan.pageBox.height / 2; ++y) composer.WriteLine(gray.data());
    if (pages == 0) {
      EXPECT_EQ(sink.rowsWritten, plan.pageBox.height / 2);
    } else {
      EXPECT_EQ(sink.rowsWritten, 0u);
    }
    composer.EndPage();
    composer.EndJob();
    EXPECT_EQ(sink.sheets.size(), 1u);
  }
}

}  // namespace
}  // namespace velko::print::test
