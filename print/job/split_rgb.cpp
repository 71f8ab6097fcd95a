// See split_rgb.h.
#include "print/job/split_rgb.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELKO_SPLIT_SSSE3 1
#endif

namespace velko::print {

void SplitRgbPlain(const uint8_t* __restrict rgb, uint32_t width, uint8_t* __restrict red, uint8_t* __restrict green,
                   uint8_t* __restrict blue) {
  for (uint32_t x = 0; x < width; ++x, rgb += 3) {
    red[x] = rgb[0];
    green[x] = rgb[1];
    blue[x] = rgb[2];
  }
}

#ifdef VELKO_SPLIT_SSSE3
namespace {

// Shuffle masks: 16 pixels are 48 bytes in three 16-byte loads; output byte
// j of channel c is source byte 3j + c, found in load (3j + c) / 16. Each
// load's mask picks its share and zeroes the rest (0x80), so the three
// shuffles of a channel are simply or-ed together.
using Mask = std::array<int8_t, 16>;
using ChannelMasks = std::array<Mask, 3>;

constexpr ChannelMasks MasksOf(int channel) {
  ChannelMasks masks{};
  for (auto& mask : masks) mask.fill(int8_t(-128));
  for (int j = 0; j < 16; ++j) {
    const int source = 3 * j + channel;
    masks[source / 16][j] = int8_t(source % 16);
  }
  return masks;
}

constexpr std::array<ChannelMasks, 3> kMasks{MasksOf(0), MasksOf(1), MasksOf(2)};

__attribute__((target("ssse3"))) inline __m128i Gather(const __m128i (&loads)[3], const ChannelMasks& masks) {
  __m128i out = _mm_setzero_si128();
  for (int i = 0; i < 3; ++i) {
    const __m128i mask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks[i].data()));
    out = _mm_or_si128(out, _mm_shuffle_epi8(loads[i], mask));
  }
  return out;
}

__attribute__((target("ssse3"))) void SplitRgbSsse3(const uint8_t* rgb, uint32_t width, uint8_t* red, uint8_t* green,
                                                     uint8_t* blue) {
  uint8_t* const planes[3] = {red, green, blue};
  uint32_t x = 0;
  for (; x + 16 <= width; x += 16, rgb += 48) {
    const __m128i loads[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 32))};
    for (int c = 0; c < 3; ++c) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(planes[c] + x), Gather(loads, kMasks[c]));
    }
  }
  SplitRgbPlain(rgb, width - x, red + x, green + x, blue + x);
}

}  // namespace
#endif

void SplitRgb(const uint8_t* rgb, uint32_t width, uint8_t* red, uint8_t* green, uint8_t* blue) {
#ifdef VELKO_SPLIT_SSSE3
  static const bool hasSsse3 = __builtin_cpu_supports("ssse3");
  if (hasSsse3) return SplitRgbSsse3(rgb, width, red, green, blue);
#endif
  SplitRgbPlain(rgb, width, red, green, blue);
}

}  // namespace velko::print
