// Fitting a document page into its page box, row by row: the page keeps its
// aspect ratio (its physical one when its two resolutions differ), is
// centred, and the rest of the box is white. A page that already fits
// unscaled (Ghostscript renders into exactly the box) is copied; otherwise
// each axis is resampled on its own - area average where it shrinks, so no
// source pixel is dropped, bilinear where it grows. Only a couple of rows
// are held, never the page.
//
//   PageFitter fit(format, box.width, box.height);
//   for (row : page rows) fit.Push(row, emit);   // emit(y, boxRow) per box row
//   fit.Finish(emit);                            // the rows still owed
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "print/raster.h"

namespace velko::print {

class PageFitter {
 public:
  // Called with each box row in order, Y from 0; the row (box width * 3
  // bytes) may be changed by the callee and is valid during the call only.
  using Emit = std::function<void(uint32_t y, uint8_t* row)>;

  PageFitter(const PageFormat& page, uint32_t boxWidth, uint32_t boxHeight);

  // The next page row (page width * 3 bytes); rows past the page's height
  // are ignored.
  void Push(const uint8_t* rgb, const Emit& emit);
  // Treats rows the page did not deliver as white and emits every box row
  // not emitted yet.
  void Finish(const Emit& emit);

  // The page's place in the box.
  uint32_t targetX() const { return x_; }
  uint32_t targetY() const { return y_; }
  uint32_t targetWidth() const { return targetWidth_; }
  uint32_t targetHeight() const { return targetHeight_; }

 private:
  // Source columns and weights of one target column.
  struct Tap {
    uint32_t source;
    float weight;
  };
  void PlanColumns();
  void ResampleRow(const uint8_t* rgb, std::vector<float>& out) const;
  void EmitTargetRow(const float* values, const Emit& emit);
  void EmitCopiedRow(const uint8_t* rgb, const Emit& emit);
  void EmitWhiteRowsUpTo(uint32_t boxRow, const Emit& emit);
  void PushShrinking(const uint8_t* rgb, const Emit& emit);
  void PushGrowing(const uint8_t* rgb, const Emit& emit);

  uint32_t pageWidth_, pageHeight_, boxWidth_, boxHeight_;
  uint32_t targetWidth_ = 0, targetHeight_ = 0, x_ = 0, y_ = 0;
  bool copy_ = false;
  uint32_t rowsIn_ = 0;      // page rows pushed
  uint32_t rowsOut_ = 0;     // box rows emitted
  uint32_t targetRow_ = 0;   // next target row of the resampled page
  std::vector<uint32_t> tapStart_;  // per target column, into taps_
  std::vector<Tap> taps_;
  std::vector<uint8_t> boxRow_;
  std::vector<float> resampled_, previous_, accumulated_;
};

}  // namespace velko::print
