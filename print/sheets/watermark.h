// The watermark printed on each document page: a built-in text drawn with a
// scalable font (FreeType), filled or outlined, or a user watermark's
// picture read through the platform's BMP reader, in the color and density
// the watermark dialog's preview shows, at its position and size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/core/settings_record.h"

namespace velko::print {

class WatermarkLayer {
 public:
  // The watermark of BLOCK (with LIST for user watermarks) on a page box of
  // WIDTH x HEIGHT pixels at DPI; nullopt when it is off. A user picture that
  // is missing or damaged gives nullopt and a message in *WARNING.
  static std::optional<WatermarkLayer> Make(const WatermarkBlock& block, uint32_t width, uint32_t height, double dpi,
                                            std::string* warning);

  // Lays the watermark under row Y of the page (WIDTH * 3 bytes of RGB):
  // content stays on top, so text over the watermark stays readable.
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
