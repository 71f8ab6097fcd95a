// The watermark's tables, shared by the watermark dialog's preview and the
// printed watermark: which codes exist and how out-of-range codes show, the
// color by color and density, the scale by size (tables S and L), where each
// position puts the picture, the preview pictures' geometry and the preview
// frame's size. Plain constexpr data and arithmetic, no drawing: the preview
// draws with them in its frame, the printer on the page.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace velko::ui {

inline constexpr int kWatermarkSteps = 9;          // density and size: 0..8
inline constexpr int kWatermarkPositions = 7;
inline constexpr int kWatermarkColors = 7;
inline constexpr int kBuiltInWatermarks = 8;       // the texts before the user's watermarks
inline constexpr int kFirstLargeSize = 5;          // sizes 5..8 use the large picture

// Texts 0..7 are built in: each has its own preview pictures and takes the
// chosen color, density and outline. Every rule that tells a built-in text
// from a user watermark asks this.
constexpr bool IsBuiltInWatermark(int32_t index) { return index >= 0 && index < kBuiltInWatermarks; }

// Scale factors by size: the square roots of 1/8, 1/4, 1/2, 3/4, 1, 2, 3, 4
// and 6, so each step changes the area rather than the width.
inline constexpr std::array<double, kWatermarkSteps> kScaleS{0.35355, 0.5,     0.70711, 0.86603, 1.0,
                                                             1.41421, 1.73205, 2.0,     2.44949};
// For the large pictures (about twice the small), sizes 5..8; 0.8866 as the
// driver stores it.
inline constexpr std::array<double, kWatermarkSteps - kFirstLargeSize> kScaleL{0.70711, 0.8866, 1.0, 1.22474};

static_assert(kScaleS[4] == 1.0 && kScaleL[2] == 1.0);

// A user picture is shown at half the scale a text of the same size gets.
inline constexpr double kUserPictureScale = 0.5;

// Codes as the dialog shows them: a position or color outside its table is
// the first item (center, black); density and size clamp to 0..8.
constexpr int32_t ShownPosition(int32_t position) {
  return position >= 0 && position < kWatermarkPositions ? position : 0;
}
constexpr int32_t ShownColor(int32_t color) { return color >= 0 && color < kWatermarkColors ? color : 0; }
constexpr int32_t ShownStep(int32_t value) { return std::clamp<int32_t>(value, 0, kWatermarkSteps - 1); }

// --- Color -------------------------------------------------------------------

// Which components a color holds at full strength (the others take v).
struct WatermarkSaturation {
  bool red, green, blue;
};
inline constexpr std::array<WatermarkSaturation, kWatermarkColors> kWatermarkSaturation{{
    {false, false, false},  // black
    {true, false, false},   // red
    {false, true, false},   // green
    {false, false, true},   // blue
    {false, true, true},    // cyan
    {true, false, true},    // magenta
    {true, true, false},    // yellow
}};

inline constexpr int kWatermarkDensityStep = 24;  // density 0 gives 192, 8 gives 0

struct WatermarkRgb {
  uint8_t red, green, blue;
  constexpr bool operator==(const WatermarkRgb&) const = default;
};

// The component of a color channel: full when saturated, else `v`.
constexpr uint8_t WatermarkComponent(bool saturated, int v) { return static_cast<uint8_t>(saturated ? 255 : v); }

// The watermark color: v = (8 - density) * 24 in the components the color
// does not saturate.
constexpr WatermarkRgb WatermarkColorOf(int32_t color, int32_t density) {
  const int v = (kWatermarkSteps - 1 - ShownStep(density)) * kWatermarkDensityStep;
  const WatermarkSaturation s = kWatermarkSaturation[ShownColor(color)];
  return {WatermarkComponent(s.red, v), WatermarkComponent(s.green, v), WatermarkComponent(s.blue, v)};
}

static_assert(WatermarkColorOf(1, 8) == WatermarkRgb{255, 0, 0});
static_assert(WatermarkColorOf(0, 0) == WatermarkRgb{192, 192, 192});

// --- Scale and position ------------------------------------------------------

// The scale applied to both sides of a watermark's preview picture (table L
// for the large pictures of the texts, table S otherwise; a user picture is
// halved once more on top of this).
constexpr double WatermarkScale(int32_t index, int32_t size) {
  const int32_t step = ShownStep(size);
  if (!IsBuiltInWatermark(index)) return kScaleS[step];
  return step >= kFirstLargeSize ? kScaleL[step - kFirstLargeSize] : kScaleS[step];
}

constexpr bool UsesLargePicture(int32_t size) { return ShownStep(size) >= kFirstLargeSize; }

// Where a position puts the picture along each axis: at the start (left,
// top), in the middle, or at the end (right, bottom).
enum class WatermarkAlign { kStart, kMiddle, kEnd };
struct WatermarkAnchor {
  WatermarkAlign horizontal, vertical;
};
inline constexpr std::array<WatermarkAnchor, kWatermarkPositions> kWatermarkAnchors{{
    {WatermarkAlign::kMiddle, WatermarkAlign::kMiddle},  // 0 center
    {WatermarkAlign::kStart, WatermarkAlign::kStart},    // 1 top left
    {WatermarkAlign::kMiddle, WatermarkAlign::kStart},   // 2 top center
    {WatermarkAlign::kEnd, WatermarkAlign::kStart},      // 3 top right
    {WatermarkAlign::kStart, WatermarkAlign::kEnd},      // 4 bottom left
    {WatermarkAlign::kMiddle, WatermarkAlign::kEnd},     // 5 bottom center
    {WatermarkAlign::kEnd, WatermarkAlign::kEnd},        // 6 bottom right
}};

constexpr WatermarkAnchor AnchorOf(int32_t position) { return kWatermarkAnchors[ShownPosition(position)]; }

// --- The preview pictures of the built-in texts ------------------------------

// The texts are drawn in a 5 x 7 capital font on a 6-cell advance, at 2
// pixels a cell (small picture) or 4 (large), with a white margin of two
// cells round the ink. The printer reads the size of the picture and of its
// ink from here, the resource generator draws them the same way, and a test
// holds the two together.
inline constexpr int kPreviewGlyphWidth = 5;
inline constexpr int kPreviewGlyphHeight = 7;
inline constexpr int kPreviewGlyphAdvance = kPreviewGlyphWidth + 1;
inline constexpr int kPreviewMarginCells = 2;
inline constexpr int kSmallPictureCell = 2;
inline constexpr int kLargePictureCell = 4;

// A preview picture's size and the rectangle its ink fills, in its pixels.
struct PreviewTextGeometry {
  int width, height;
  int inkLeft, inkTop, inkWidth, inkHeight;
};

constexpr PreviewTextGeometry PreviewTextPicture(std::string_view text, bool large) {
  const int cell = large ? kLargePictureCell : kSmallPictureCell;
  const int cells = text.empty() ? 0 : static_cast<int>(text.size()) * kPreviewGlyphAdvance - 1;
  const int margin = kPreviewMarginCells * cell;
  const int inkWidth = cells * cell, inkHeight = kPreviewGlyphHeight * cell;
  return {inkWidth + 2 * margin, inkHeight + 2 * margin, margin, margin, inkWidth, inkHeight};
}

static_assert(PreviewTextPicture("DRAFT", false).width == 66 && PreviewTextPicture("DRAFT", false).height == 22);
static_assert(PreviewTextPicture("DRAFT", true).width == 132 && PreviewTextPicture("DRAFT", true).inkLeft == 8);

// The preview frame (control 2029 of the dialog) in pixels: the rectangle
// the positions are taken in, 94 x 139 dialog units at the dialog's font.
inline constexpr int kPreviewFrameWidth = 141;
inline constexpr int kPreviewFrameHeight = 226;

}  // namespace velko::ui
