// The watermark preview: which picture a watermark block shows, in which
// color, at what size and where in the frame, and the drawing of it. The
// dialog draws through a client DC of its own; tests and the benchmark call
// DrawPreview on any DC.
//
// Its tables (codes, colors, scales, positions) live in
// ui/core/watermark_tables.h, which the printed watermark shares. Stored
// codes outside their ranges never index outside a table: a position or
// color that is not one of the table's shows as the first item (center,
// black), density and size are clamped to 0..8.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32.h"
#include "ui/core/settings_record.h"
#include "ui/core/watermark_tables.h"

namespace velko::ui {

// Bitmap resources of one built-in text.
struct PreviewPictures {
  UINT small;
  UINT smallOutline;
  UINT large;
  UINT largeOutline;
};

inline constexpr std::array<PreviewPictures, kBuiltInWatermarks> kPreviewPictures{{
    {2146, 2148, 2142, 2144},  // CONFIDENTIAL
    {2152, 2154, 2149, 2150},  // DO NOT COPY
    {2138, 2140, 2205, 2136},  // TOP SECRET
    {2203, 2134, 2177, 2201},  // DRAFT
    {2160, 2161, 2156, 2158},  // PROOF
    {2171, 2174, 2162, 2168},  // FINAL
    {2601, 2602, 2603, 2604},  // COPY
    {2605, 2606, 2607, 2608},  // FILE COPY
}};

// The watermark color: v = (8 - density) * 24 in the components the color
// does not saturate; palette-relative when `palette` is set.
COLORREF PreviewColor(int32_t color, int32_t density, bool palette);

// The bitmap resource of a built-in text; 0 for a user watermark.
UINT PreviewPictureId(const WatermarkBlock& block);

// The scale applied to both sides of the picture (user pictures: halved
// once more).
double PreviewScale(int32_t index, int32_t size);

// Size of a `width` x `height` picture in the preview.
SIZE PreviewExtent(int32_t index, int32_t size, int width, int height);

// Top-left corner of a `width` x `height` picture in `frame`.
POINT PreviewPlace(int32_t position, const RECT& frame, int width, int height);

// The 256 palette entries a palette display uses for the block: the ramp of
// the chosen color for a built-in text, the halftone palette for a picture.
std::array<PALETTEENTRY, 256> PreviewPaletteEntries(const WatermarkBlock& block, HDC dc);

// Draws the block's preview into `frame` of `dc`: the frame's inside (2
// pixels in from its edge) turns white, then the picture is stretched into
// its place, clipped to that inside. `palette` (0: none) is selected and
// realized for the drawing. A picture that cannot be loaded leaves the frame
// white.
void DrawPreview(HDC dc, const RECT& frame, const WatermarkBlock& block, HPALETTE palette);

}  // namespace velko::ui
