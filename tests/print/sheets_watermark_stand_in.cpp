// Link-time stand-in for the watermark layer while print/sheets/watermark.cpp
// is not in this tree: the composer keeps an optional layer, so its tests
// need the layer's destructor and moves. The definitions are weak: the real
// ones win as soon as the library has them. Make is left out on purpose, so
// a test that makes a layer pulls in the real implementation, never this.
// Delete this file when watermark.cpp lands.
#include <utility>

#include "print/sheets/watermark.h"

namespace velko::print {

__attribute__((weak)) void WatermarkLayer::ApplyToRow(uint32_t, uint8_t*) const {}
__attribute__((weak)) WatermarkLayer::~WatermarkLayer() {}
__attribute__((weak)) WatermarkLayer::WatermarkLayer(WatermarkLayer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)) {}
__attribute__((weak)) WatermarkLayer& WatermarkLayer::operator=(WatermarkLayer&& other) noexcept {
  std::swap(data_, other.data_);
  return *this;
}

}  // namespace velko::print
