// User watermark pictures; see watermark_picture.h.
#include "print/sheets/watermark_picture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gdi/bmp_reader.h"
#include "platform/kernel/drive.h"

namespace velko::print {
namespace {

// The picture pixels that make one page pixel along one axis, with their
// weights (summing to 1), and how much of the page pixel the box covers.
struct Taps {
  double coverage = 0;
  uint32_t first = 0;
  std::vector<double> weights;
};

// Area average over the picture pixels under [u0, u1).
Taps AverageTaps(double u0, double u1, uint32_t length) {
  Taps t;
  const auto first = static_cast<uint32_t>(std::floor(u0));
  const auto end = std::min<uint32_t>(static_cast<uint32_t>(std::ceil(u1)), length);
  t.first = std::min(first, length - 1);
  for (uint32_t i = t.first; i < std::max(end, t.first + 1); ++i) {
    t.weights.push_back(std::max(0.0, std::min<double>(i + 1, u1) - std::max<double>(i, u0)) / (u1 - u0));
  }
  return t;
}

// Linear interpolation between the two picture pixels round CENTER; the
// picture's edge pixels reach to its edge.
Taps InterpolatedTaps(double center, uint32_t length) {
  Taps t;
  const double p = std::clamp(center, 0.5, length - 0.5) - 0.5;
  t.first = std::min(static_cast<uint32_t>(p), length - 1);
  const double frac = p - t.first;
  t.weights.push_back(1 - frac);
  if (t.first + 1 < length) t.weights.push_back(frac);
  return t;
}

// The taps of COUNT page pixels from FIRST along an axis where the box
// spans [START, START + SPAN) and the picture has LENGTH pixels.
std::vector<Taps> AxisTaps(double start, double span, uint32_t length, uint32_t first, uint32_t count) {
  std::vector<Taps> taps(count);
  const double perPixel = length / span;  // picture pixels per page pixel
  for (uint32_t i = 0; i < count; ++i) {
    const double lo = std::max<double>(first + i, start), hi = std::min<double>(first + i + 1, start + span);
    if (hi <= lo) continue;
    const double u0 = (lo - start) * perPixel, u1 = (hi - start) * perPixel;
    taps[i] = u1 - u0 >= 1 ? AverageTaps(u0, u1, length) : InterpolatedTaps((u0 + u1) / 2, length);
    taps[i].coverage = hi - lo;
  }
  return taps;
}

// The picture's rows under one page row, blended into one row of doubles.
void BlendRows(const RgbPicture& picture, const Taps& rows, std::vector<double>& out) {
  std::fill(out.begin(), out.end(), 0.0);
  const std::size_t stride = std::size_t{picture.width} * 3;
  for (std::size_t j = 0; j < rows.weights.size(); ++j) {
    const uint8_t* in = picture.rgb.data() + (rows.first + j) * stride;
    const double w = rows.weights[j];
    for (std::size_t k = 0; k < stride; ++k) out[k] += w * in[k];
  }
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  if (code) {
    *error = code.message();
    return {};
  }
  if (!std::filesystem::is_regular_file(status)) {
    *error = "it is not a file";
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::strerror(errno);
    return {};
  }
  try {
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  } catch (const std::exception& e) {
    *error = e.what();
    return {};
  }
}

}  // namespace

std::optional<RgbPicture> ReadWatermarkPicture(std::string_view windowsPath, std::string* error) {
  std::string why;
  const std::optional<std::filesystem::path> path = platform::MapWindowsPath(windowsPath);
  if (!path) {
    why = "it is not a path on drive C:";
  } else if (const std::vector<uint8_t> bytes = ReadFile(*path, &why); why.empty()) {
    const platform::BmpResult bmp = platform::ReadBmpFile(bytes);
    if (bmp.bitmap) {
      RgbPicture picture{static_cast<uint32_t>(bmp.bitmap->width()), static_cast<uint32_t>(bmp.bitmap->height()), {}};
      picture.rgb.reserve(std::size_t{picture.width} * picture.height * 3);
      std::vector<COLORREF> row(picture.width);
      for (uint32_t y = 0; y < picture.height; ++y) {
        bmp.bitmap->ReadRow(static_cast<int>(y), 0, static_cast<int>(picture.width), row.data());
        for (const COLORREF c : row) picture.rgb.insert(picture.rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
      }
      return picture;
    }
    why = bmp.error.empty() ? "it is not a BMP picture" : bmp.error;
  }
  if (error != nullptr) *error = why;
  return std::nullopt;
}

PagePicture ResamplePicture(const RgbPicture& picture, const PageBox& box, uint32_t pageWidth, uint32_t pageHeight) {
  PagePicture out;
  if (picture.width == 0 || picture.height == 0 || box.width <= 0 || box.height <= 0) return out;
  out.rect = CoveredPixels(box, pageWidth, pageHeight);
  out.rgb.assign(std::size_t{out.rect.width} * out.rect.height * 3, 255);
  const std::vector<Taps> across = AxisTaps(box.left, box.width, picture.width, out.rect.left, out.rect.width);
  const std::vector<Taps> down = AxisTaps(box.top, box.height, picture.height, out.rect.top, out.rect.height);
  std::vector<double> blended(std::size_t{picture.width} * 3);
  for (uint32_t y = 0; y < out.rect.height; ++y) {
    if (down[y].coverage <= 0) continue;
    BlendRows(picture, down[y], blended);
    uint8_t* row = out.rgb.data() + std::size_t{y} * out.rect.width * 3;
    for (uint32_t x = 0; x < out.rect.width; ++x) {
      const Taps& t = across[x];
      if (t.coverage <= 0) continue;
      const double covered = t.coverage * down[y].coverage;
      for (int c = 0; c < 3; ++c) {
        double v = 0;
        for (std::size_t i = 0; i < t.weights.size(); ++i) v += t.weights[i] * blended[(t.first + i) * 3 + c];
        // Where the box covers only part of the pixel, the rest is paper.
        row[x * 3 + c] = static_cast<uint8_t>(std::lround(255 - covered * (255 - v)));
      }
    }
  }
  return out;
}

}  // namespace velko::print
