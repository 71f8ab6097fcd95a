// Density curves and toner saving on the sheet's rows (see sheet_colors.h).
#include "print/sheets/sheet_colors.h"

#include <algorithm>
#include <cmath>

namespace velko::print {
namespace {

constexpr int32_t kSliderLimit = 10;
constexpr uint8_t kDarkBelow = 128;  // a channel under this: its ink covers half or more

int32_t ClampSlider(int32_t v) { return std::clamp(v, -kSliderLimit, kSliderLimit); }

std::array<uint8_t, 256> DensityCurve(int32_t setting) {
  std::array<uint8_t, 256> curve{};
  const double exponent = std::pow(2.0, -ClampSlider(setting) / 10.0);
  for (int v = 0; v < 256; ++v) {
    curve[v] = setting == 0 ? uint8_t(v) : uint8_t(std::lround(255.0 * std::pow(v / 255.0, exponent)));
  }
  return curve;
}

uint8_t HalfInk(uint8_t c) { return uint8_t(255 - (255 - c) / 2); }

}  // namespace

SheetColorPlan PlanSheetColors(const SettingsRecord& record) {
  SheetColorPlan plan;
  plan.density = record.Density.Gannma != 0;
  plan.black = ClampSlider(record.Density.Black);
  plan.cyan = ClampSlider(record.Density.Cyan);
  plan.magenta = ClampSlider(record.Density.Magenta);
  plan.yellow = ClampSlider(record.Density.Yellow);
  plan.tonerSave = record.TonerSave != 0;
  return plan;
}

DensityCurves MakeDensityCurves(const SheetColorPlan& plan) {
  return {{DensityCurve(plan.black), DensityCurve(plan.cyan), DensityCurve(plan.magenta),
           DensityCurve(plan.yellow)}};
}

SheetColorFilter::SheetColorFilter(const SheetColorPlan& plan, RasterSink& sink) : sink_(sink) {
  density_ = plan.density &&
             (ClampSlider(plan.black) | ClampSlider(plan.cyan) | ClampSlider(plan.magenta) |
              ClampSlider(plan.yellow)) != 0;
  if (density_) curves_ = MakeDensityCurves(plan);
  tonerSave_ = plan.tonerSave;
}

void SheetColorFilter::StartSheet(const PageFormat& format) {
  format_ = format;
  rowsIn_ = rowsOut_ = 0;
  sink_.StartPage(format);
  if (!tonerSave_) return;
  const std::size_t bytes = std::size_t(format.width) * 3;
  rows_.assign(kTonerSaveWindow, std::vector<uint8_t>(bytes));
  darkRun_.assign(format.width, 0);
  out_.resize(bytes);
}

// Pixels repeat in runs (paper white above all): each new color is
// converted once.
void SheetColorFilter::ApplyDensity(uint8_t* rgb) const {
  const auto& [k, c, m, y] = curves_.ink;
  uint8_t in[3] = {255, 255, 255}, out[3] = {255, 255, 255};
  for (std::size_t i = 0; i < std::size_t(format_.width) * 3; i += 3) {
    uint8_t* p = rgb + i;
    if (p[0] != in[0] || p[1] != in[1] || p[2] != in[2]) {
      std::copy_n(p, 3, in);
      const int ci = 255 - p[0], mi = 255 - p[1], yi = 255 - p[2];
      const int black = std::min({ci, mi, yi});
      const int kOut = k[black];
      out[0] = uint8_t(255 - std::min(255, c[ci - black] + kOut));
      out[1] = uint8_t(255 - std::min(255, m[mi - black] + kOut));
      out[2] = uint8_t(255 - std::min(255, y[yi - black] + kOut));
    }
    std::copy_n(out, 3, p);
  }
}

void SheetColorFilter::CountDarkRows(const uint8_t* rgb) {
  for (uint32_t x = 0; x < format_.width; ++x) {
    const uint8_t* p = rgb + std::size_t(x) * 3;
    const bool dark = std::min({p[0], p[1], p[2]}) < kDarkBelow;
    darkRun_[x] = dark ? uint8_t(std::min<uint32_t>(darkRun_[x] + 1u, kTonerSaveWindow)) : 0;
  }
}

void SheetColorFilter::Row(uint8_t* rgb) {
  if (rowsIn_ >= format_.height) return;
  if (density_) ApplyDensity(rgb);
  if (!tonerSave_) {
    sink_.WriteLine(rgb);
    ++rowsIn_;
    return;
  }
  std::vector<uint8_t>& held = rows_[rowsIn_ % kTonerSaveWindow];
  std::copy_n(rgb, held.size(), held.begin());
  CountDarkRows(rgb);
  ++rowsIn_;
  if (rowsIn_ > kTonerSaveRadius) EmitTonerSavedRow(rowsIn_ - 1 - kTonerSaveRadius, true);
}

// Row Y with every pixel inside a solid area at half ink. Right after the
// row R rows below Y came in, a column is dark from Y - R to Y + R when its
// dark run is full; rows and columns off the sheet count as light, so the
// sheet's edge keeps its ink.
void SheetColorFilter::EmitTonerSavedRow(uint32_t y, bool rowsBelow) {
  const std::vector<uint8_t>& row = rows_[y % kTonerSaveWindow];
  std::copy(row.begin(), row.end(), out_.begin());
  if (rowsBelow) {
    // A run of vertically dark columns: x is solid when the 2R + 1 columns
    // around it are.
    uint32_t run = 0;
    for (uint32_t x = 0; x < format_.width; ++x) {
      run = darkRun_[x] == kTonerSaveWindow ? run + 1 : 0;
      if (run < kTonerSaveWindow) continue;
      uint8_t* p = out_.data() + std::size_t(x - kTonerSaveRadius) * 3;
      p[0] = HalfInk(p[0]);
      p[1] = HalfInk(p[1]);
      p[2] = HalfInk(p[2]);
    }
  }
  sink_.WriteLine(out_.data());
  ++rowsOut_;
}

void SheetColorFilter::EndSheet() {
  // Rows the sheet did not deliver are white.
  const std::vector<uint8_t> white(std::size_t(format_.width) * 3, 255);
  std::vector<uint8_t> row;
  while (rowsIn_ < format_.height) {
    row = white;
    Row(row.data());
  }
  // The last rows have no full window below them.
  while (tonerSave_ && rowsOut_ < format_.height) EmitTonerSavedRow(rowsOut_, false);
  sink_.EndPage();
}

}  // namespace velko::print
