// The color table as the 16-bit driver gets it: thunk entry 0 of the bridge
// with the record's ColorAdjustBlock, so printing takes the same road
// through Velkot2 and MakeRdt as the driver does.
#pragma once

#include <array>
#include <cstdint>

#include "ui/core/settings_record.h"

namespace velko::print {

// The 14,739-byte table for BLOCK; PrintError when the bridge cannot load.
std::array<uint8_t, 14739> ColorTableThroughDriver(const ColorAdjustBlock& block);

}  // namespace velko::print
