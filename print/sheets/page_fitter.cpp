// Fitting a page into its box: the target size, the column taps, and the
// two vertical filters fed one page row at a time.
//
// Positions are kept as exact fractions. Shrinking (area average): with the
// page's N rows going to T target rows, page row i covers [i T, (i + 1) T)
// and target row j covers [j N, (j + 1) N) of the same integer axis; row i
// adds its overlap with row j, and j is done when row i reaches its end, the
// sum divided by N. Growing (bilinear, pixel centres aligned): target row j
// samples page position s = ((2 j + 1) N - T) / 2 T between rows floor(s)
// and floor(s) + 1, held at the page's edges. Columns use the same taps.
#include "print/sheets/page_fitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velko::print {
namespace {

constexpr uint8_t kWhite = 255;

double UsableDpi(double dpi, double other) {
  if (std::isfinite(dpi) && dpi > 0) return dpi;
  return std::isfinite(other) && other > 0 ? other : 1.0;
}

// The bilinear sample of target index J of T over N source indexes: the
// lower source index and the weight of the one after it.
struct Sample {
  uint32_t lower;
  double fraction;
};
Sample BilinearSample(uint64_t j, uint64_t target, uint64_t source) {
  const int64_t num = int64_t((2 * j + 1) * source) - int64_t(target);
  const int64_t den = int64_t(2 * target);
  if (num <= 0) return {0, 0.0};
  const uint64_t lower = uint64_t(num / den);
  if (lower >= source - 1) return {uint32_t(source - 1), 0.0};
  return {uint32_t(lower), double(num % den) / double(den)};
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

}  // namespace

PageFitter::PageFitter(const PageFormat& page, uint32_t boxWidth, uint32_t boxHeight)
    : pageWidth_(page.width), pageHeight_(page.height), boxWidth_(boxWidth), boxHeight_(boxHeight) {
  boxRow_.assign(std::size_t(boxWidth_) * 3, kWhite);
  if (pageWidth_ == 0 || pageHeight_ == 0 || boxWidth_ == 0 || boxHeight_ == 0) return;
  const double inchesW = pageWidth_ / UsableDpi(page.xdpi, page.ydpi);
  const double inchesH = pageHeight_ / UsableDpi(page.ydpi, page.xdpi);
  const double dotsPerInch = std::min(boxWidth_ / inchesW, boxHeight_ / inchesH);
  const auto fit = [](double length, uint32_t limit) {
    return static_cast<uint32_t>(std::clamp(std::llround(length), 1LL, static_cast<long long>(limit)));
  };
  targetWidth_ = fit(inchesW * dotsPerInch, boxWidth_);
  targetHeight_ = fit(inchesH * dotsPerInch, boxHeight_);
  x_ = (boxWidth_ - targetWidth_) / 2;
  y_ = (boxHeight_ - targetHeight_) / 2;
  copy_ = targetWidth_ == pageWidth_ && targetHeight_ == pageHeight_;
  if (copy_) return;
  PlanColumns();
  resampled_.resize(std::size_t(targetWidth_) * 3);
  previous_.resize(resampled_.size());
  accumulated_.assign(resampled_.size(), 0.0f);
}

void PageFitter::PlanColumns() {
  const uint64_t n = pageWidth_, t = targetWidth_;
  tapStart_.reserve(t + 1);
  for (uint64_t x = 0; x < t; ++x) {
    tapStart_.push_back(uint32_t(taps_.size()));
    if (t < n) {
      const uint64_t lo = x * n, hi = lo + n;
      for (uint64_t i = lo / t; i * t < hi; ++i) {
        const uint64_t overlap = std::min(hi, (i + 1) * t) - std::max(lo, i * t);
        taps_.push_back({uint32_t(i), float(double(overlap) / double(n))});
      }
    } else {
      const Sample s = BilinearSample(x, t, n);
      taps_.push_back({s.lower, float(1.0 - s.fraction)});
      if (s.fraction > 0) taps_.push_back({s.lower + 1, float(s.fraction)});
    }
  }
  tapStart_.push_back(uint32_t(taps_.size()));
}

void PageFitter::ResampleRow(const uint8_t* rgb, std::vector<float>& out) const {
  for (uint32_t x = 0; x < targetWidth_; ++x) {
    float r = 0, g = 0, b = 0;
    for (uint32_t k = tapStart_[x]; k < tapStart_[x + 1]; ++k) {
      const uint8_t* p = rgb + std::size_t(taps_[k].source) * 3;
      r += taps_[k].weight * p[0];
      g += taps_[k].weight * p[1];
      b += taps_[k].weight * p[2];
    }
    out[std::size_t(x) * 3] = r;
    out[std::size_t(x) * 3 + 1] = g;
    out[std::size_t(x) * 3 + 2] = b;
  }
}

void PageFitter::EmitWhiteRowsUpTo(uint32_t boxRow, const Emit& emit) {
  for (; rowsOut_ < std::min(boxRow, boxHeight_); ++rowsOut_) {
    std::fill(boxRow_.begin(), boxRow_.end(), kWhite);
    emit(rowsOut_, boxRow_.data());
  }
}

void PageFitter::EmitCopiedRow(const uint8_t* rgb, const Emit& emit) {
  EmitWhiteRowsUpTo(y_ + rowsIn_, emit);
  std::fill(boxRow_.begin(), boxRow_.end(), kWhite);
  std::memcpy(boxRow_.data() + std::size_t(x_) * 3, rgb, std::size_t(pageWidth_) * 3);
  emit(rowsOut_++, boxRow_.data());
}

void PageFitter::EmitTargetRow(const float* values, const Emit& emit) {
  EmitWhiteRowsUpTo(y_ + targetRow_, emit);
  std::fill(boxRow_.begin(), boxRow_.end(), kWhite);
  uint8_t* out = boxRow_.data() + std::size_t(x_) * 3;
  for (std::size_t i = 0; i < std::size_t(targetWidth_) * 3; ++i) out[i] = ToByte(values[i]);
  emit(rowsOut_++, boxRow_.data());
  ++targetRow_;
}

void PageFitter::PushShrinking(const uint8_t* rgb, const Emit& emit) {
  ResampleRow(rgb, resampled_);
  const uint64_t n = pageHeight_, t = targetHeight_;
  const uint64_t lo = uint64_t(rowsIn_) * t, hi = lo + t;
  while (targetRow_ < targetHeight_) {
    const uint64_t start = uint64_t(targetRow_) * n, end = start + n;
    const uint64_t overlap = std::min(hi, end) - std::max(lo, start);
    for (std::size_t i = 0; i < accumulated_.size(); ++i) accumulated_[i] += float(overlap) * resampled_[i];
    if (end > hi) break;
    for (float& v : accumulated_) v /= float(n);
    EmitTargetRow(accumulated_.data(), emit);
    std::fill(accumulated_.begin(), accumulated_.end(), 0.0f);
  }
}

void PageFitter::PushGrowing(const uint8_t* rgb, const Emit& emit) {
  ResampleRow(rgb, resampled_);
  while (targetRow_ < targetHeight_) {
    const Sample s = BilinearSample(targetRow_, targetHeight_, pageHeight_);
    const uint32_t upper = s.fraction > 0 ? s.lower + 1 : s.lower;
    if (upper > rowsIn_) break;
    if (s.lower == rowsIn_) {
      EmitTargetRow(resampled_.data(), emit);
      continue;
    }
    // lower is the previous row, upper this one.
    const float f = float(s.fraction);
    for (std::size_t i = 0; i < accumulated_.size(); ++i) {
      accumulated_[i] = previous_[i] + f * (resampled_[i] - previous_[i]);
    }
    EmitTargetRow(accumulated_.data(), emit);
  }
  std::swap(previous_, resampled_);
}

void PageFitter::Push(const uint8_t* rgb, const Emit& emit) {
  if (rowsIn_ >= pageHeight_) return;
  if (copy_) {
    EmitCopiedRow(rgb, emit);
  } else if (targetHeight_ > 0) {
    if (targetHeight_ < pageHeight_) {
      PushShrinking(rgb, emit);
    } else {
      PushGrowing(rgb, emit);
    }
  }
  ++rowsIn_;
}

void PageFitter::Finish(const Emit& emit) {
  if (rowsIn_ < pageHeight_ && targetHeight_ > 0) {
    const std::vector<uint8_t> white(std::size_t(pageWidth_) * 3, kWhite);
    while (rowsIn_ < pageHeight_) Push(white.data(), emit);
  }
  EmitWhiteRowsUpTo(boxHeight_, emit);
}

}  // namespace velko::print
