// Conversion of block colors through the 17 x 17 x 17 color table: the
// integer trilinear lookup (4-bit fractions, sum / 4096) with a cache of the
// last grid cube and the last color, so that runs of similar colors stay off
// the table. The mode (none, all, all but the pure colors) is chosen once per
// call and becomes the functor type the strip loop is instantiated with; the
// functor stores a record's converted colors.
#pragma once

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velko::sb {

struct Rgb {  // three bytes, no padding: arrays of them are record bytes
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

static_assert(sizeof(Rgb) == 3);

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

inline constexpr std::size_t kTableGridPoints = 17;
inline constexpr std::size_t kTableBytes = kTableGridPoints * kTableGridPoints * kTableGridPoints * 3;
static_assert(kTableBytes == 14739);

// The trilinear lookup with its cache. A fresh object is the reset cache:
// cube (0, 0, 0) loaded from the table, last colors and results black. Beyond
// the last cube it keeps a few dozen recently used cubes, since the two or
// four colors of a block often fall in different cubes; the results never
// depend on what is cached.
//
// A record's colors are converted together: their weighted corner sums are
// added up in one set of registers and packed straight into the record's
// byte order, and a record whose colors repeat the previous record's (flat
// fills, text) takes the previous result without touching the table.
class TableLookup {
 public:
  explicit TableLookup(const uint8_t* table) : table_(table) {
    keys_.fill(kNoCube);
    LoadCube(0, 0, 0, SlotOf(0));
  }

  // Stores K colors (2 or 4) at OUT, 3 bytes each, as red, green, blue;
  // colors whose bit is set in KEEP (bit i for color i) are stored as they
  // are, the others through the table.
  template <int K>
  void Convert(const Rgb (&in)[K], unsigned keep, uint8_t* out) {
    static_assert(K == 2 || K == 4);
    constexpr std::size_t kBytes = 3 * K;
    if (std::memcmp(in, lastIn_, kBytes) == 0) {
      std::memcpy(out, lastOut_, kBytes);
      return;
    }
    // The twelve (or six) weighted sums in the record's order: red, green
    // and blue of color 0, then of color 1, and so on.
    __m128i sums[12];
    for (int i = 0; i < K; ++i) {
      if (keep >> i & 1) {
        sums[3 * i] = sums[3 * i + 1] = sums[3 * i + 2] = _mm_setzero_si128();
        continue;
      }
      // The color as one number, red in the low byte: its grid cube is the
      // high nibbles, its fractions the low ones.
      const uint32_t packed = uint32_t(in[i].r) | uint32_t(in[i].g) << 8 | uint32_t(in[i].b) << 16;
      const CubeCorners& cube = CubeOf(packed);
      const __m128i weights = WeightsOf(packed);
      for (int c = 0; c < 3; ++c) sums[3 * i + c] = _mm_madd_epi16(cube.channel[c], weights);
    }
    for (int i = 3 * K; i < 12; ++i) sums[i] = _mm_setzero_si128();
    // Each output is the sum / 4096, truncated; all of them fit a byte.
    const __m128i first = _mm_srli_epi32(AddLanes(sums[0], sums[1], sums[2], sums[3]), 12);
    const __m128i second = _mm_srli_epi32(AddLanes(sums[4], sums[5], sums[6], sums[7]), 12);
    const __m128i third = K == 4 ? _mm_srli_epi32(AddLanes(sums[8], sums[9], sums[10], sums[11]), 12)
                                 : _mm_setzero_si128();
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, third));
    alignas(16) uint8_t packed[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(packed), bytes);
    for (int i = 0; i < K; ++i) {
      if (keep >> i & 1) std::memcpy(packed + 3 * i, &in[i], 3);
    }
    std::memcpy(out, packed, kBytes);
    std::memcpy(lastIn_, in, kBytes);
    std::memcpy(lastOut_, packed, kBytes);
  }

 private:
  static constexpr int kSlots = 64;
  // Corner c of the cube: bit 2 the red step, bit 1 green, bit 0 blue. The
  // corners are kept per output channel as eight 16-bit values.
  struct CubeCorners {
    __m128i channel[3];
  };
  static constexpr uint32_t kCubeBits = 0xF0F0F0;
  static constexpr uint32_t kNoCube = ~uint32_t{0};
  // The cube's three indices, 4 bits each, folded into a slot number.
  static int SlotOf(uint32_t packed) {
    const uint32_t cube = packed & kCubeBits;
    return int((cube >> 4 ^ cube >> 10 ^ cube >> 16) & (kSlots - 1));
  }

  const CubeCorners& CubeOf(uint32_t packed) {
    const int slot = SlotOf(packed);
    if (keys_[std::size_t(slot)] != (packed & kCubeBits)) {
      LoadCube(int(packed >> 4 & 15), int(packed >> 12 & 15), int(packed >> 20 & 15), slot);
    }
    return corners_[slot];
  }

  void LoadCube(int i, int j, int k, int slot) {
    keys_[std::size_t(slot)] = uint32_t(i) << 4 | uint32_t(j) << 12 | uint32_t(k) << 20;
    alignas(16) int16_t corners[3][8];
    for (int c = 0; c < 8; ++c) {
      const std::size_t point = 289 * std::size_t(i + (c >> 2)) + 17 * std::size_t(j + ((c >> 1) & 1)) +
                                std::size_t(k + (c & 1));
      for (int ch = 0; ch < 3; ++ch) corners[ch][c] = table_[3 * point + std::size_t(ch)];
    }
    for (int ch = 0; ch < 3; ++ch) {
      corners_[slot].channel[ch] = _mm_load_si128(reinterpret_cast<const __m128i*>(corners[ch]));
    }
  }

  // Weight of a corner = product of the three axis factors (f for the far
  // grid point, 16 - f for the near one); the eight weights add up to 4096.
  // The green and blue factors come as one table row per (f1, f2), laid out
  // over the corners; the red factor is near + f0 x (far - near).
  static constexpr std::array<std::array<int16_t, 8>, 256> kGreenBlueFactors = [] {
    std::array<std::array<int16_t, 8>, 256> rows{};
    for (int f1 = 0; f1 < 16; ++f1) {
      for (int f2 = 0; f2 < 16; ++f2) {
        for (int c = 0; c < 8; ++c) {
          const int green = (c >> 1 & 1) ? f1 : 16 - f1, blue = (c & 1) ? f2 : 16 - f2;
          rows[std::size_t(f1 * 16 + f2)][std::size_t(c)] = int16_t(green * blue);
        }
      }
    }
    return rows;
  }();

  static __m128i WeightsOf(uint32_t packed) {
    const int f0 = int(packed & 15);
    const std::size_t f1f2 = (packed >> 4 & 0xF0) | (packed >> 16 & 15);
    const __m128i red = _mm_add_epi16(_mm_setr_epi16(16, 16, 16, 16, 0, 0, 0, 0),
                                      _mm_mullo_epi16(_mm_set1_epi16(int16_t(f0)),
                                                      _mm_setr_epi16(-1, -1, -1, -1, 1, 1, 1, 1)));
    __m128i greenBlue;
    std::memcpy(&greenBlue, kGreenBlueFactors[f1f2].data(), sizeof greenBlue);
    return _mm_mullo_epi16(red, greenBlue);
  }

  // The four 32-bit lanes of each of A, B, C, D added up: lane 0 of the
  // result is A's total, lane 1 B's, lane 2 C's, lane 3 D's.
  static __m128i AddLanes(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
    return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
  }

  const uint8_t* table_;
  std::array<uint32_t, kSlots> keys_;
  CubeCorners corners_[kSlots];
  // The last record's colors and their results (black converts to black in
  // every mode).
  Rgb lastIn_[4] = {kBlack, kBlack, kBlack, kBlack};
  uint8_t lastOut_[12] = {};
};

// convert = 0: colors are stored as computed.
struct NoConversion {
  template <int K>
  void Store(const Rgb (&in)[K], uint8_t* out) const {
    std::memcpy(out, in, 3 * K);
  }
};

// Any other convert value: every color but black and white goes through the
// table.
class ConvertAll {
 public:
  explicit ConvertAll(const uint8_t* table) : lookup_(table) {}
  template <int K>
  void Store(const Rgb (&in)[K], uint8_t* out) {
    unsigned keep = 0;
    for (int i = 0; i < K; ++i) keep |= unsigned(in[i] == kBlack || in[i] == kWhite) << i;
    lookup_.Convert(in, keep, out);
  }

 private:
  TableLookup lookup_;
};

// convert = 5: the three primaries and their three mixes keep their exact
// values, so pure inks stay pure on the printer.
class ConvertKeepingPureColors {
 public:
  explicit ConvertKeepingPureColors(const uint8_t* table) : lookup_(table) {}
  template <int K>
  void Store(const Rgb (&in)[K], uint8_t* out) {
    unsigned keep = 0;
    for (int i = 0; i < K; ++i) keep |= unsigned(IsPure(in[i])) << i;
    lookup_.Convert(in, keep, out);
  }

 private:
  // Black, white and the six colors whose channels are all 0 or 255.
  static bool IsPure(Rgb c) {
    auto extreme = [](uint8_t v) { return v == 0 || v == 255; };
    return extreme(c.r) && extreme(c.g) && extreme(c.b);
  }
  TableLookup lookup_;
};

inline constexpr int32_t kConvertKeepPure = 5;

// InkFlags bits cleared by a coded color: a channel below 255 means that ink
// is used (red bit 2, green bit 1, blue bit 0).
constexpr uint8_t InkBitsOf(Rgb c) {
  return uint8_t((c.r != 255 ? 4 : 0) | (c.g != 255 ? 2 : 0) | (c.b != 255 ? 1 : 0));
}
inline constexpr uint8_t kInkBlackBit = 8;
inline constexpr uint8_t kInkFlagsKept = 0x0F;

}  // namespace velko::sb
