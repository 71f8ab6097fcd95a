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
  rows_.assign(2 * kTonerSaveRadius + 1, std::vector<uint8_t>(bytes));
  dark_.assign(rows_.size(), std::vector<uint8_t>(format.width));
  solidColumns_.assign(format.width, 0);
  out_.resize(bytes);
}

void SheetColorFilter::ApplyDensity(uint8_t* rgb) const {
  const auto& [k, c, m, y] = curves_.ink;
  for (std::size_t i = 0; i < std::size_t(format_.width) * 3; i += 3) {
    const int ci = 255 - rgb[i], mi = 255 - rgb[i + 1], yi = 255 - rgb[i + 2];
    const int black = std::min({ci, mi, yi});
    const int kOut = k[black];
    rgb[i] = uint8_t(255 - std::min(255, c[ci - black] + kOut));
    rgb[i + 1] = uint8_t(255 - std::min(255, m[mi - black] + kOut));
    rgb[i + 2] = uint8_t(255 - std::min(255, y[yi - black] + kOut));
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
  const std::size_t slot = rowsIn_ % rows_.size();
  std::copy_n(rgb, rows_[slot].size(), rows_[slot].begin());
  for (uint32_t x = 0; x < format_.width; ++x) {
    const uint8_t* p = rgb + std::size_t(x) * 3;
    dark_[slot][x] = std::min({p[0], p[1], p[2]}) < kDarkBelow;
  }
  ++rowsIn_;
  if (rowsIn_ > kTonerSaveRadius) EmitTonerSavedRow(rowsIn_ - 1 - kTonerSaveRadius);
}

// Row Y with every pixel inside a solid area at half ink; rows and columns
// off the sheet count as light, so the sheet's edge keeps its ink.
void SheetColorFilter::EmitTonerSavedRow(uint32_t y) {
  const uint32_t width = format_.width;
  const bool rowsAround = y >= kTonerSaveRadius && y + kTonerSaveRadius < format_.height;
  for (uint32_t x = 0; x < width; ++x) {
    bool all = rowsAround;
    for (uint32_t r = y - kTonerSaveRadius; all && r <= y + kTonerSaveRadius; ++r) all = dark_[r % dark_.size()][x];
    solidColumns_[x] = all;
  }
  const std::vector<uint8_t>& row = Held(y);
  std::copy(row.begin(), row.end(), out_.begin());
  // A run of solid columns: x is solid when the 2r + 1 columns around it are.
  uint32_t run = 0;
  for (uint32_t x = 0; x < width; ++x) {
    run = solidColumns_[x] ? run + 1 : 0;
    if (run < 2 * kTonerSaveRadius + 1) continue;
    uint8_t* p = out_.data() + std::size_t(x - kTonerSaveRadius) * 3;
    p[0] = HalfInk(p[0]);
    p[1] = HalfInk(p[1]);
    p[2] = HalfInk(p[2]);
  }
  sink_.WriteLine(out_.data());
  ++rowsOut_;
}

void SheetColorFilter::EndSheet() {
  if (tonerSave_) {
    // Rows the sheet did not deliver are white; then the held rows go out.
    const std::vector<uint8_t> white(std::size_t(format_.width) * 3, 255);
    std::vector<uint8_t> row = white;
    while (rowsIn_ < format_.height) {
      row = white;
      Row(row.data());
    }
    while (rowsOut_ < format_.height) EmitTonerSavedRow(rowsOut_);
  } else {
    const std::vector<uint8_t> white(std::size_t(format_.width) * 3, 255);
    for (; rowsIn_ < format_.height; ++rowsIn_) sink_.WriteLine(white.data());
  }
  sink_.EndPage();
}

}  // namespace velko::print
