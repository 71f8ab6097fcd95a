// The sheet plan from the record: paper, sheet, scale, layout view and
// cells, with the main page's lookups and fallbacks.
#include "print/sheets/sheet_plan.h"

#include <array>
#include <cmath>

#include "ui/core/page_helpers.h"
#include "ui/core/page_tables.h"
#include "ui/dialogs/custom_size_units.h"
#include "ui/pages/main_page_scale.h"

namespace velko::print {
namespace {

constexpr int32_t kPortrait = 1;
// A side of more pixels than this (44 m at 600 dpi) is held at it, so a
// raster's size in bytes never overflows.
constexpr uint32_t kMaxPixels = 1u << 20;
constexpr int32_t kBorderLineHmm = 25;  // 0.25 mm

// Hundredths of a millimetre per custom size step: 0.1 mm, or 0.01 inch
// (25.4 / 100 mm) as a fraction of ten.
constexpr int32_t kHmmPerTenthMm = 10;
constexpr int64_t kTenthsOfHmmPerHundredthInch = 254;

// Grid positions (column, row) of a 2 x 2 view in FourUpOrder 0 to 3.
struct GridPlace {
  uint32_t column, row;
};
using FourUpPlaces = std::array<GridPlace, 4>;
constexpr std::array<FourUpPlaces, 4> kFourUpOrders{{
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // across then down from the top left
    {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}},  // down then across from the top left
    {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}},  // across then down from the top right
    {{{1, 0}, {1, 1}, {0, 0}, {0, 1}}},  // down then across from the top right
}};

// One custom size dimension in hundredths of a millimetre, rounded and
// clamped as the dialog and the paper list's custom item do.
int32_t CustomLengthHmm(double value, int32_t unitField, ui::SizeDimension dimension) {
  const int unit = unitField != ui::kMillimetres ? ui::kInches : ui::kMillimetres;
  const int position = ui::ClampPosition(ui::SizeToPosition(value, unit), dimension, unit);
  if (unit == ui::kMillimetres) return position * kHmmPerTenthMm;
  return static_cast<int32_t>((position * kTenthsOfHmmPerHundredthInch + 5) / 10);
}

SizeHmm PaperSizeOf(int paperIndex, const SettingsRecord& record) {
  if (paperIndex == ui::kCustomPaperIndex) {
    return {CustomLengthHmm(record.CustomWidth, record.CustomUnit, ui::SizeDimension::Width),
            CustomLengthHmm(record.CustomHeight, record.CustomUnit, ui::SizeDimension::Height)};
  }
  return {ui::kPaperSizes[paperIndex].width, ui::kPaperSizes[paperIndex].height};
}

// A length in hundredths of a millimetre at PERCENT, to the nearest
// hundredth.
int32_t Scaled(int32_t hmm, int32_t percent) { return static_cast<int32_t>((int64_t(hmm) * percent + 50) / 100); }

uint32_t BorderLinePixels(double dpi) {
  const double pixels = kBorderLineHmm / 2540.0 * dpi;
  return pixels >= 1.5 ? static_cast<uint32_t>(std::lround(pixels)) : 1;
}

// The cells of N pages on a WIDTH x HEIGHT view, in filling order.
std::vector<Cell> CellsOf(uint32_t pages, bool pagesSideBySide, const LayoutBlock& layout, uint32_t width,
                          uint32_t height) {
  const uint32_t halfW = width / 2, halfH = height / 2;
  if (pages == 1) return {Cell{0, 0, width, height}};
  if (pages == 2) {
    const bool secondFirst = layout.TwoUpOrder == 1;
    std::vector<Cell> cells = pagesSideBySide
                                  ? std::vector<Cell>{{0, 0, halfW, height}, {halfW, 0, width - halfW, height}}
                                  : std::vector<Cell>{{0, 0, width, halfH}, {0, halfH, width, height - halfH}};
    if (secondFirst) std::swap(cells[0], cells[1]);
    return cells;
  }
  const int32_t order = layout.FourUpOrder >= 0 && layout.FourUpOrder < 4 ? layout.FourUpOrder : 0;
  std::vector<Cell> cells;
  for (const GridPlace& place : kFourUpOrders[order]) {
    cells.push_back(Cell{place.column * halfW, place.row * halfH, place.column ? width - halfW : halfW,
                         place.row ? height - halfH : halfH});
  }
  return cells;
}

}  // namespace

uint32_t PixelsOf(int32_t hundredthsOfMm, double dpi) {
  if (hundredthsOfMm <= 0 || !(dpi > 0) || !std::isfinite(dpi)) return 0;
  const double pixels = std::min(hundredthsOfMm / 2540.0 * dpi, double(kMaxPixels));
  return 2 * static_cast<uint32_t>(std::lround(pixels / 2));
}

SheetPlan PlanSheets(const SettingsRecord& record, double dpi) {
  SheetPlan plan;
  plan.dpi = dpi;
  const int paper = ui::PaperIndex(record.PaperSize);
  const int output = ui::OutputIndex(record.OutputSize, paper);
  const bool landscape = record.Orientation != kPortrait;

  const SizeHmm page = PaperSizeOf(paper, record);
  plan.paper = landscape ? SizeHmm{page.height, page.width} : page;
  plan.sheet = PaperSizeOf(ui::OutputPaperIndex(paper, output), record);
  plan.sheetWidth = PixelsOf(plan.sheet.width, dpi);
  plan.sheetHeight = PixelsOf(plan.sheet.height, dpi);

  int32_t choice = record.PagesPerSheet;
  if (choice < 0 || choice > ui::HighestPagesPerSheet(paper, output)) choice = 0;
  plan.pagesPerSheet = 1u << choice;
  plan.scalePercent = ui::ScalePercent(paper, output, choice);
  plan.pageBox = PageBox{PixelsOf(Scaled(plan.paper.width, plan.scalePercent), dpi),
                         PixelsOf(Scaled(plan.paper.height, plan.scalePercent), dpi), dpi};

  // Portrait pages go across a turned sheet two at a time; landscape pages
  // need it turned alone or four at a time.
  plan.landscapeSheet = plan.pagesPerSheet == 2 ? !landscape : landscape;
  plan.viewWidth = plan.landscapeSheet ? plan.sheetHeight : plan.sheetWidth;
  plan.viewHeight = plan.landscapeSheet ? plan.sheetWidth : plan.sheetHeight;
  plan.cells = CellsOf(plan.pagesPerSheet, !landscape, record.Layout, plan.viewWidth, plan.viewHeight);

  plan.border = record.Layout.PrintBorder != 0;
  plan.borderShape = record.Layout.BorderShape == 1 ? 1 : 0;
  plan.borderLine = BorderLinePixels(dpi);
  return plan;
}

}  // namespace velko::print
