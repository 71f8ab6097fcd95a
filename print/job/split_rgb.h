// Splitting a row of RGB pixels into the three color planes the band coders
// read. It runs over every pixel of every sheet, so it has a vector path:
// 16 pixels at a time with SSSE3 byte shuffles where the processor has
// them (about four times the plain loop), the plain loop elsewhere.
#pragma once

#include <cstdint>

namespace velko::print {

// RED, GREEN and BLUE receive WIDTH bytes each from the WIDTH * 3 bytes of
// RGB; none of the four areas may overlap.
void SplitRgb(const uint8_t* rgb, uint32_t width, uint8_t* red, uint8_t* green, uint8_t* blue);

// The plain loop, for the tests to hold the vector path to.
void SplitRgbPlain(const uint8_t* rgb, uint32_t width, uint8_t* red, uint8_t* green, uint8_t* blue);

}  // namespace velko::print
