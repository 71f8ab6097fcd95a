// The color adjustments of the printed sheet, applied to its rows on their
// way out: density per ink, then toner saving.
//
// Density (DensityBlock, when Gannma is on). Each row's RGB is read as ink
// coverage, C = 255 - R and so on; the gray part, K = min(C, M, Y), is taken
// out as black (full undercolor removal). Each ink's coverage v then goes
// through its own curve 255 (v / 255)^g with g = 2^(-d / 10) for its
// setting d of -10 to 10: +10 is g = 0.5 (darker: half coverage becomes
// 71%), -10 is g = 2 (lighter: half becomes 25%), 0 is the identity, and
// paper white and full ink stay as they are. The inks are added back
// (C' = curve_c(C - K) + curve_k(K), at most 255) and returned as RGB. A
// higher setting never gives less ink; all four at 0 leave every byte as
// it was. The curves are lookup tables made once per job.
//
// Toner saving. A pixel is dark when one of its inks covers at least half
// (min(R, G, B) < 128). A dark pixel whose whole neighbourhood of
// kTonerSaveRadius pixels each way (a 5 x 5 square) is dark lies inside a
// solid area: its inks are halved (255 - (255 - c) / 2). The edge of every
// area, and so text and lines up to four pixels wide, keep their full ink;
// a solid area prints as a full-ink outline around a half-ink fill. The
// filter holds five rows and sends each row two rows late.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "print/raster.h"
#include "print/sheets/sheet_composer.h"

namespace velko::print {

inline constexpr uint32_t kTonerSaveRadius = 2;
inline constexpr uint32_t kTonerSaveWindow = 2 * kTonerSaveRadius + 1;

// The density curves of PLAN, by ink: black, cyan, magenta, yellow.
struct DensityCurves {
  std::array<std::array<uint8_t, 256>, 4> ink;
};
DensityCurves MakeDensityCurves(const SheetColorPlan& plan);

// Sheet rows in, adjusted sheet rows out to SINK (StartPage, WriteLine,
// EndPage for each sheet).
class SheetColorFilter {
 public:
  SheetColorFilter(const SheetColorPlan& plan, RasterSink& sink);

  void StartSheet(const PageFormat& format);
  // ROW may be changed.
  void Row(uint8_t* rgb);
  void EndSheet();

 private:
  void ApplyDensity(uint8_t* rgb) const;
  void CountDarkRows(const uint8_t* rgb);
  void EmitTonerSavedRow(uint32_t y, bool rowsBelow);

  RasterSink& sink_;
  bool density_ = false;
  bool tonerSave_ = false;
  DensityCurves curves_{};
  PageFormat format_;
  uint32_t rowsIn_ = 0, rowsOut_ = 0;
  // Toner saving: the last five rows, by row modulo five, and per column
  // how many rows up to the newest are dark (at most five).
  std::vector<std::vector<uint8_t>> rows_;
  std::vector<uint8_t> darkRun_, out_;
};

}  // namespace velko::print
