// Composing sheets. Each page goes through its fitter into box rows; the
// watermark is laid on each box row; the part of the box inside the page's
// cell lands on the layout view. One page on an unturned sheet streams: each
// box row becomes a sheet row at once and nothing larger than a row is
// held. Otherwise the view is one held sheet raster, white at the start of
// each sheet, sent when its cells are full (or at the end of the job),
// turned a quarter counter-clockwise for a landscape view. Every sheet row
// passes the color filter on its way to the sink.
#include "print/sheets/sheet_composer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "print/sheets/page_border.h"
#include "print/sheets/page_fitter.h"
#include "print/sheets/sheet_colors.h"

namespace velko::print {
namespace {

constexpr uint8_t kWhite = 255;
// Sheet rows turned together: the held view is read a few bytes of many
// rows at a time instead of one pixel of every row per sheet row.
constexpr uint32_t kTurnBlock = 64;

}  // namespace

struct SheetComposer::State {
  State(const SheetPlan& p, const SheetColorPlan& colors, std::optional<WatermarkLayer> w, RasterSink& s)
      : plan(p),
        watermark(std::move(w)),
        sink(s),
        filter(colors, s),
        border(BorderStyleOf(p.borderShape, p.borderLine, p.dpi)),
        streaming(p.pagesPerSheet == 1 && !p.landscapeSheet),
        sheetFormat{p.sheetWidth, p.sheetHeight, p.dpi, p.dpi} {
    if (plan.cells.empty()) plan.cells.push_back(Cell{0, 0, plan.viewWidth, plan.viewHeight});
  }

  SheetPlan plan;
  std::optional<WatermarkLayer> watermark;
  RasterSink& sink;
  SheetColorFilter filter;
  BorderStyle border;
  bool streaming;
  PageFormat sheetFormat;
  uint32_t sheets = 0;

  // The page being read.
  std::optional<PageFitter> fitter;
  Cell cell;
  int64_t boxX = 0, boxY = 0;  // the box's top left in the view; outside the cell when it overflows
  ViewRect visible;            // the box clipped to its cell

  // The sheet being filled.
  std::vector<ViewRect> placed;  // pages on it so far
  std::vector<uint8_t> view;     // the held view (not streaming)
  std::vector<uint8_t> row;      // one view row (streaming)
  uint32_t rowsSent = 0;         // view rows sent (streaming)

  std::size_t ViewStride() const { return std::size_t(plan.viewWidth) * 3; }

  void StartPage(const PageFormat& format);
  void PlaceBoxRow(uint32_t y, uint8_t* boxRow);
  void EndPage();
  void SendWhiteRowsUpTo(uint32_t viewRow);
  void SendStreamedRow(uint8_t* viewRow);
  void SendHeldSheet();
  void SendTurnedSheet();
};

void SheetComposer::State::StartPage(const PageFormat& format) {
  if (streaming) {
    filter.StartSheet(sheetFormat);
    row.assign(ViewStride(), kWhite);
    rowsSent = 0;
  } else if (placed.empty()) {
    view.assign(ViewStride() * plan.viewHeight, kWhite);
  }
  cell = plan.cells[placed.size()];
  const PageBox& box = plan.pageBox;
  boxX = int64_t(cell.x) + (int64_t(cell.width) - int64_t(box.width)) / 2;
  boxY = int64_t(cell.y) + (int64_t(cell.height) - int64_t(box.height)) / 2;
  const int64_t x0 = std::max<int64_t>(boxX, cell.x), y0 = std::max<int64_t>(boxY, cell.y);
  const int64_t x1 = std::min<int64_t>(boxX + box.width, int64_t(cell.x) + cell.width);
  const int64_t y1 = std::min<int64_t>(boxY + box.height, int64_t(cell.y) + cell.height);
  visible = ViewRect{uint32_t(x0), uint32_t(y0), uint32_t(std::max<int64_t>(x1 - x0, 0)),
                     uint32_t(std::max<int64_t>(y1 - y0, 0))};
  fitter.emplace(format, box.width, box.height);
}

// Box row Y, watermarked, onto its view row: the columns inside the cell.
void SheetComposer::State::PlaceBoxRow(uint32_t y, uint8_t* boxRow) {
  if (watermark) watermark->ApplyToRow(y, boxRow);
  const int64_t viewY = boxY + y;
  if (viewY < visible.y || viewY >= int64_t(visible.y) + visible.height || visible.width == 0) return;
  uint8_t* target = nullptr;
  if (streaming) {
    SendWhiteRowsUpTo(uint32_t(viewY));
    std::fill(row.begin(), row.end(), kWhite);
    target = row.data();
  } else {
    target = view.data() + ViewStride() * std::size_t(viewY);
  }
  const std::size_t from = std::size_t(int64_t(visible.x) - boxX);
  std::memcpy(target + std::size_t(visible.x) * 3, boxRow + from * 3, std::size_t(visible.width) * 3);
  if (streaming) SendStreamedRow(target);
}

void SheetComposer::State::SendWhiteRowsUpTo(uint32_t viewRow) {
  while (rowsSent < std::min(viewRow, plan.viewHeight)) {
    std::fill(row.begin(), row.end(), kWhite);
    SendStreamedRow(row.data());
  }
}

// The next sheet row of a streamed sheet, the page's border drawn, to the
// filter.
void SheetComposer::State::SendStreamedRow(uint8_t* viewRow) {
  if (plan.border) DrawBorderRow(visible, border, rowsSent, viewRow);
  filter.Row(viewRow);
  ++rowsSent;
}

void SheetComposer::State::EndPage() {
  fitter->Finish([this](uint32_t y, uint8_t* boxRow) { PlaceBoxRow(y, boxRow); });
  fitter.reset();
  if (streaming) {
    SendWhiteRowsUpTo(plan.viewHeight);
    filter.EndSheet();
    ++sheets;
    return;
  }
  placed.push_back(visible);
  if (placed.size() == plan.cells.size()) SendHeldSheet();
}

void SheetComposer::State::SendHeldSheet() {
  if (plan.border) {
    for (const ViewRect& page : placed) {
      for (uint32_t y = page.y; y < page.y + page.height; ++y) {
        DrawBorderRow(page, border, y, view.data() + ViewStride() * y);
      }
    }
  }
  filter.StartSheet(sheetFormat);
  if (plan.landscapeSheet) {
    SendTurnedSheet();
  } else {
    for (uint32_t y = 0; y < plan.viewHeight; ++y) filter.Row(view.data() + ViewStride() * y);
  }
  filter.EndSheet();
  ++sheets;
  placed.clear();
}

// View pixel (x, y) is sheet pixel (y, sheetHeight - 1 - x): sheet row r is
// view column sheetHeight - 1 - r read from the top down.
void SheetComposer::State::SendTurnedSheet() {
  const uint32_t width = plan.sheetWidth, height = plan.sheetHeight;
  std::vector<uint8_t> rows(std::size_t(kTurnBlock) * width * 3);
  for (uint32_t first = 0; first < height; first += kTurnBlock) {
    const uint32_t count = std::min(kTurnBlock, height - first);
    const std::size_t rowBytes = std::size_t(width) * 3;
    for (uint32_t sx = 0; sx < width; ++sx) {
      // The block's pixels of this sheet column lie together in one view
      // row, last sheet row first.
      const uint8_t* p = view.data() + ViewStride() * sx + std::size_t(height - first - count) * 3;
      uint8_t* out = rows.data() + std::size_t(count - 1) * rowBytes + std::size_t(sx) * 3;
      for (uint32_t b = 0; b < count; ++b, p += 3, out -= rowBytes) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
      }
    }
    for (uint32_t b = 0; b < count; ++b) filter.Row(rows.data() + std::size_t(b) * width * 3);
  }
}

SheetComposer::SheetComposer(const SheetPlan& plan, const SheetColorPlan& colors,
                             std::optional<WatermarkLayer> watermark, RasterSink& sheets)
    : state_(std::make_unique<State>(plan, colors, std::move(watermark), sheets)) {}

SheetComposer::~SheetComposer() = default;

void SheetComposer::StartJob() { state_->sink.StartJob(); }

void SheetComposer::StartPage(const PageFormat& format) {
  if (state_->fitter) state_->EndPage();
  state_->StartPage(format);
}

void SheetComposer::WriteLine(const uint8_t* rgb) {
  State& s = *state_;
  if (!s.fitter) return;
  s.fitter->Push(rgb, [&s](uint32_t y, uint8_t* boxRow) { s.PlaceBoxRow(y, boxRow); });
}

void SheetComposer::EndPage() {
  if (state_->fitter) state_->EndPage();
}

void SheetComposer::EndJob() {
  State& s = *state_;
  if (s.fitter) s.EndPage();
  if (!s.placed.empty()) s.SendHeldSheet();
  s.view = {};
  s.sink.EndJob();
}

uint32_t SheetComposer::sheetsPrinted() const { return state_->sheets; }

}  // namespace velko::print
