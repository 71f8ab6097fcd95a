// The watermark printed on each document page: a built-in text drawn with a
// scalable font (FreeType), filled or outlined, or a user watermark's
// picture read through the platform's BMP reader, in the color and density
// the watermark dialog's preview shows, at its position and size.
//
// Geometry. The preview frame (141 x 226 pixels) stands for the page box: a
// picture the preview shows w x h pixels large - its pixels times table S
// (or L for the large text pictures; user pictures halved once more) -
// covers w/141 of the page's width and h/226 of its height, placed by the
// same rule (center, the four corners, top and bottom center). A text is
// drawn as large as it fits in the rectangle the preview's ink fills, in the
// font's own proportions, pushed to the sides the position names; a picture
// likewise inside its box. Horizontal, as the preview shows it. So each step
// of WatermarkSize grows the area as the preview's does, and a big text runs
// off the page's edges where the preview runs off its frame's. See
// watermark_geometry.h.
//
// Color. A text takes the preview's color for WatermarkColor and
// WatermarkDensity (ui/core/watermark_tables.h) with its anti-aliased
// coverage; a picture keeps its own colors, as the preview shows it.
//
// Under the content. Like the watermarks of the usual page printer drivers,
// it goes on every document page (the composer calls it for each) and lies
// under what the document prints: each channel is multiplied, out = content
// * watermark / 255, so paper shows the watermark, black text over it stays
// black and colored content keeps its hue, and nothing of the document is
// covered.
//
// Codes out of range show as the dialog shows them: a position or color
// outside its table as the first item (center, black), density and size
// clamped to 0..8, an index below 0 as the first text ("CONFIDENTIAL").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/settings_record.h"

namespace velko::print {

class WatermarkLayer {
 public:
  // The watermark of BLOCK on a page box of WIDTH x HEIGHT pixels at DPI
  // (which sets the thinnest outline worth printing, half a point); nullopt
  // when it is off (WatermarkOn 0) or the page is empty. For index 8 and up,
  // the user picture at WatermarkFile (a Windows path on drive C:); when it
  // is missing or damaged, or the font cannot be loaded, nullopt and a
  // message for the user in *WARNING (when given): the job prints without
  // the watermark.
  static std::optional<WatermarkLayer> Make(const WatermarkBlock& block, uint32_t width, uint32_t height, double dpi,
                                            std::string* warning);

  // Lays the watermark under row Y of the page (WIDTH * 3 bytes of RGB):
  // content stays on top. Rows outside the watermark's box return at once.
  void ApplyToRow(uint32_t y, uint8_t* rgb) const;

  ~WatermarkLayer();
  WatermarkLayer(WatermarkLayer&&) noexcept;
  WatermarkLayer& operator=(WatermarkLayer&&) noexcept;

 private:
  struct Data;
  explicit WatermarkLayer(Data* data);
  Data* data_ = nullptr;
};

}  // namespace velko::print
