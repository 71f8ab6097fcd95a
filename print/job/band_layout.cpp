// Band geometry and the copying of page rows into band planes.
#include "print/job/band_layout.h"

#include <cstring>

#include "render/band_geometry.h"
#include "print/job/bilevel.h"
#include "print/job/split_rgb.h"

namespace velko::print {
namespace {

// Example: RoundUp(10, 8) is 16, and RoundUp(16, 8) stays 16.
constexpr uint32_t RoundUp(uint32_t value, uint32_t step) { return (value + step - 1) / step * step; }

}  // namespace

const sb::CoderShape& ShapeOf(CoderKind coder) {
  // Any kind not listed here, kMono included, gets the mono shape.
  switch (coder) {
    case CoderKind::kQuick: return sb::kQuickShape;
    case CoderKind::kFine: return sb::kFineShape;
    case CoderKind::kFine2: return sb::kFine2Shape;
    default: return sb::kMonoShape;
  }
}

uint32_t BandGeometry::RowsOfBand(uint32_t firstRow, uint32_t pageHeight) const {
  // Expects firstRow below pageHeight, because left is unsigned. Full bands are used until fewer
  // than bandRows rows remain, and then whole strips: with 64-row bands, 4-row strips and a
  // 150-row page, the bands are 64, 64 and 24 rows.
  const uint32_t left = pageHeight - firstRow;
  return left >= bandRows ? bandRows : RoundUp(left, stripHeight);
}

BandGeometry PlanBands(CoderKind coder, uint32_t width) {
  BandGeometry geometry;
  // Rows are whole DWORDs and hold every block the coders read.
  if (coder == CoderKind::kMono) {
    geometry.stride = RoundUp(uint32_t(BilevelRowBytes(width)), 4);
    geometry.stripHeight = 8;
  } else {
    geometry.stride = RoundUp(width, 8);
    geometry.stripHeight = coder == CoderKind::kFine2 ? 8 : 4;
  }
  const uint32_t rowsPerSegment = sb::RowsPerSegment(geometry.stride);
  // Rounded down to whole strips, so a band never ends partway through a strip.
  geometry.bandRows = kSegmentsPerBand * rowsPerSegment / geometry.stripHeight * geometry.stripHeight;
  geometry.planeBytes = RoundUp(uint32_t(sb::BandAllocation(geometry.bandRows, geometry.stride)), sb::kSegmentBytes);
  return geometry;
}

ColorBand::ColorBand(const BandGeometry& geometry) : geometry_(geometry) {
  // Every plane starts as 0xFF, the value used for paper in these planes.
  for (auto& plane : planes_) plane.assign(geometry.planeBytes, 0xFF);
}

void ColorBand::Fill(const RgbImage& page, uint32_t firstRow, uint32_t rows) {
  for (uint32_t y = 0; y < rows; ++y) {
    // Rows past the page bottom, which the last band gains by being rounded up to whole strips,
    // are filled white.
    if (firstRow + y < page.height()) {
      FillRow(y, page.Row(firstRow + y), page.width());
    } else {
      WhiteRow(y);
    }
  }
}

void ColorBand::FillRow(uint32_t y, const uint8_t* rgb, uint32_t width) {
  const std::size_t at = sb::RowOffset(y, geometry_.stride);
  SplitRgb(rgb, width, planes_[0].data() + at, planes_[1].data() + at, planes_[2].data() + at);
  // Only the columns past the page are paper.
  for (auto& plane : planes_) std::memset(plane.data() + at + width, 0xFF, geometry_.stride - width);
}

void ColorBand::WhiteRow(uint32_t y) {
  const std::size_t at = sb::RowOffset(y, geometry_.stride);
  for (auto& plane : planes_) std::memset(plane.data() + at, 0xFF, geometry_.stride);
}

MonoBand::MonoBand(const BandGeometry& geometry) : geometry_(geometry), bits_(geometry.planeBytes, 0xFF) {}

void MonoBand::Fill(const RgbImage& page, uint32_t firstRow, uint32_t rows) {
  // One row buffer serves every row of the band.
  std::vector<uint8_t> black(BilevelRowBytes(page.width()));
  for (uint32_t y = 0; y < rows; ++y) {
    if (firstRow + y < page.height()) {
      BilevelRow(page, firstRow + y, black);
      FillRow(y, black);
    } else {
      WhiteRow(y);
    }
  }
}

void MonoBand::FillRow(uint32_t y, std::span<const uint8_t> black) {
  uint8_t* row = bits_.data() + sb::RowOffset(y, geometry_.stride);
  std::memset(row, 0xFF, geometry_.stride);
  // The black bits are inverted, so black becomes 0 on the 0xFF paper; bytes past black.size()
  // keep the white set just above.
  for (std::size_t i = 0; i < black.size(); ++i) row[i] = uint8_t(~black[i]);
}

void MonoBand::WhiteRow(uint32_t y) {
  std::memset(bits_.data() + sb::RowOffset(y, geometry_.stride), 0xFF, geometry_.stride);
}

}  // namespace velko::print
