// Pins every byte the three color coders produce over a spread of generated
// bands: photo-like noise, gradients, text-like edges, pure inks, white, a
// palette mixing every pixel kind, raw noise and values at the thresholds.
// Each band is coded by whole-band call sequences with every conversion mode,
// several pad counts, widths that are not whole blocks and a stride whose
// strips straddle segments. A digest of the results (records with the bytes
// left untouched, StripFlags, InkFlags, nextRow, strip counts and the planes
// afterwards) is compared with the one the coders gave before their speed
// work, so that any change of a single output byte shows up, by coder and
// band.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

#include "tests/render/band_fixture.h"

namespace velko::sb::test {
namespace {

// FNV-1a, 64 bits: enough to tell outputs apart, and easy to keep stable.
class Digest {
 public:
  void Add(const uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3u;
  }
  void Add(const std::vector<uint8_t>& bytes) { Add(bytes.data(), bytes.size()); }
  void Add(uint32_t word) {
    const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    Add(bytes, 4);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325u;
};

using PixelAt = std::function<Pixel(uint32_t x, uint32_t y, std::mt19937& rng)>;

// A triangle wave of period 2 x HALF between 0 and 255: smooth like a
// picture, and integer only, so the bands are the same on every build.
uint8_t Wave(uint32_t t, uint32_t half) {
  const uint32_t phase = t % (2 * half);
  return uint8_t((phase < half ? phase : 2 * half - phase) * 255 / half);
}

// Photo-like: smooth fields with a little noise, as a scanned picture.
Pixel Photo(uint32_t x, uint32_t y, std::mt19937& rng) {
  const uint32_t noise = rng();
  return Pixel{uint8_t(Wave(x + y / 3, 97) / 2 + 60 + (noise & 15)),
               uint8_t(Wave(y + 2 * x / 5, 71) / 2 + 50 + (noise >> 4 & 15)),
               uint8_t(Wave(x / 2 + y, 53) * 3 / 4 + 20 + (noise >> 8 & 15))};
}

// Ramps that cross many grid cubes of the color table.
Pixel Gradient(uint32_t x, uint32_t y, std::mt19937&) {
  return Pixel{uint8_t(x * 3), uint8_t(y * 5), uint8_t((x + y) * 2 + 40)};
}

// White paper with black glyph boxes whose edges are grey, blue text lines
// and thin colored rules.
Pixel Text(uint32_t x, uint32_t y, std::mt19937& rng) {
  if (y % 29 == 17) return Pixel{200, 30, 30};  // a rule
  const uint32_t inLine = y % 13, inGlyph = x % 9;
  if (inLine >= 9 || inGlyph >= 7) return W;
  const bool stem = inGlyph == 2 || inGlyph == 3, bar = inLine == 4;
  if (!stem && !bar) return rng() % 7 == 0 ? Pixel{170, 170, 170} : W;  // antialiased edge
  return (y / 13) % 3 == 1 ? Pixel{0, 0, 200} : K;
}

// The eight pure inks in patches, some patches mixing them pixel by pixel.
Pixel Inks(uint32_t x, uint32_t y, std::mt19937& rng) {
  static constexpr Pixel kInks[8] = {W, K, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
  const uint32_t patch = (x / 6 + y / 5 * 7) % 11;
  return patch < 8 ? kInks[patch] : kInks[rng() % 8];
}

// White with one stretch of grey so that some strips are blank, some not.
Pixel White(uint32_t x, uint32_t y, std::mt19937&) {
  return y % 64 == 9 && x % 50 == 3 ? Pixel{128, 128, 128} : W;
}

// Every pixel from a small palette: white, black, three colors and now and
// then any color, so that every mixture of kinds occurs.
Pixel Palette(uint32_t, uint32_t, std::mt19937& rng) {
  static constexpr Pixel kColors[5] = {W, K, {10, 20, 30}, {250, 200, 100}, {126, 60, 255}};
  const uint32_t pick = rng() % 6;
  if (pick < 5) return kColors[pick];
  return Pixel{uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
}

// Any bytes, with white and black bytes common.
Pixel Noise(uint32_t, uint32_t, std::mt19937& rng) {
  auto byte = [&rng] {
    const uint8_t v = uint8_t(rng());
    return v < 64 ? uint8_t(255) : v < 80 ? uint8_t(0) : v;
  };
  return Pixel{byte(), byte(), byte()};
}

// Values at the rules' edges: 0, 1, the light red limit and its neighbours,
// 254 and 255, so that ranges of 0 and 1 and threshold ties are common.
Pixel Edges(uint32_t, uint32_t, std::mt19937& rng) {
  static constexpr uint8_t kValues[8] = {0, 1, 126, 127, 128, 254, 255, 255};
  return Pixel{kValues[rng() % 8], kValues[rng() % 8], kValues[rng() % 8]};
}

struct BandKind {
  const char* name;
  PixelAt pixel;
};

const BandKind kKinds[] = {{"photo", Photo}, {"gradient", Gradient}, {"text", Text},   {"inks", Inks},
                           {"white", White}, {"palette", Palette},   {"noise", Noise}, {"edges", Edges}};

// Widths that are and are not whole blocks; stride 1000 puts 65 rows in a
// segment, so strips straddle segment boundaries.
struct Geometry {
  uint32_t stride;
  int32_t width;
  uint32_t rows;
};
const Geometry kGeometries[] = {{8, 8, 64}, {64, 61, 48}, {208, 203, 40}, {1000, 997, 136}};

// A smooth table that moves every color a little, and one of arbitrary bytes
// (the cube cache must not matter either way).
std::vector<uint8_t> SmoothTable() {
  std::vector<uint8_t> table(17 * 17 * 17 * 3);
  for (int i = 0; i < 17; ++i) {
    for (int j = 0; j < 17; ++j) {
      for (int k = 0; k < 17; ++k) {
        const int at = 3 * (289 * i + 17 * j + k);
        table[std::size_t(at)] = uint8_t(std::min(255, i * 15 + j));
        table[std::size_t(at + 1)] = uint8_t(std::min(255, j * 15 + k));
        table[std::size_t(at + 2)] = uint8_t(std::min(255, k * 15 + i));
      }
    }
  }
  return table;
}

std::vector<uint8_t> ArbitraryTable() {
  std::vector<uint8_t> table(17 * 17 * 17 * 3);
  std::mt19937 rng(77);
  for (auto& byte : table) byte = uint8_t(rng());
  return table;
}

ColorBand MakeBand(const BandKind& kind, const Geometry& g) {
  ColorBand band(g.stride, g.rows);
  std::mt19937 rng(1234);
  // The whole stride is painted: the coders read up to the next block
  // boundary past the width.
  for (uint32_t y = 0; y < g.rows; ++y) {
    for (uint32_t x = 0; x < g.stride; ++x) band.Set(x, y, kind.pixel(x, y, rng));
  }
  return band;
}

// Codes the whole band call by call, as the driver does, and digests
// everything the calls produced.
void CodeBandInto(Digest& digest, const ColorCoder& coder, ColorBand band, const Geometry& g,
                  const ColorCallSetup& base) {
  ColorCallSetup setup = base;
  setup.width = g.width;
  setup.bandRows = g.rows;
  while (uint32_t(setup.nextRow) < g.rows) {
    const CallResult result = CallColorCoder(coder, band, setup);
    digest.Add(result.strips);
    digest.Add(result.flags);
    digest.Add(result.out);
    digest.Add(result.inkFlags);
    digest.Add(uint32_t(result.nextRow));
    setup.nextRow = result.nextRow;
    // Bits 0..3 carry over; the upper ones are set again to check that
    // every call returns them as 0.
    setup.inkFlags = uint8_t(result.inkFlags | 0xF0);
  }
  for (int c = 0; c < 3; ++c) digest.Add(band.PlaneBytes(c));
}

uint64_t DigestOf(const ColorCoder& coder, const BandKind& kind) {
  static const std::vector<uint8_t> smooth = SmoothTable(), arbitrary = ArbitraryTable();
  Digest digest;
  int variant = 0;
  for (const Geometry& g : kGeometries) {
    const ColorBand band = MakeBand(kind, g);
    for (int32_t convert : {0, 1, 5}) {
      for (int32_t pad : {0, 3, -2}) {
        ColorCallSetup setup;
        setup.padBlocks = pad;
        setup.convert = convert;
        setup.table = (variant & 1) ? arbitrary.data() : smooth.data();
        setup.inkFlags = (variant % 3 == 0) ? 0xFF : 0x0F;
        CodeBandInto(digest, coder, band, g, setup);
        ++variant;
      }
    }
  }
  return digest.value();
}

struct Pinned {
  const ColorCoder* coder;
  const char* kind;
  uint64_t digest;
};

// Taken from the coders as they were before their speed work.
const Pinned kPinned[] = {
    {&kQuick, "photo", 0x473287336649108eu},
    {&kQuick, "gradient", 0x87f0b643d7bf9731u},
    {&kQuick, "text", 0xdaa3a1c8c22ce17bu},
    {&kQuick, "inks", 0xf40467f16f3b14d8u},
    {&kQuick, "white", 0x6372abc50eea9c68u},
    {&kQuick, "palette", 0x30c611055c332b58u},
    {&kQuick, "noise", 0x2a2f2f08be70e444u},
    {&kQuick, "edges", 0x87e8779c5a3cc812u},
    {&kFine, "photo", 0x1c4270a2930f8848u},
    {&kFine, "gradient", 0x425d172c87a52218u},
    {&kFine, "text", 0xdb731b130336ad92u},
    {&kFine, "inks", 0x0f4cfd3e9c88951fu},
    {&kFine, "white", 0xf322c4eec2310df3u},
    {&kFine, "palette", 0x3322365b9e334963u},
    {&kFine, "noise", 0xcf76ea31e5cd7aa8u},
    {&kFine, "edges", 0xaea58900861aad9du},
    {&kFine2, "photo", 0xfcf72714eff80ba8u},
    {&kFine2, "gradient", 0x38d4832b55289ec5u},
    {&kFine2, "text", 0xc402aec81e78b0c3u},
    {&kFine2, "inks", 0xaabb8aa8048f4673u},
    {&kFine2, "white", 0xdf2450603cfe8262u},
    {&kFine2, "palette", 0x4314ff9cd5d68a22u},
    {&kFine2, "noise", 0xad2fb6e383b03f31u},
    {&kFine2, "edges", 0xdb27af5148146c36u},
};

TEST(ColorCoderDigest, EveryCoderCodesEveryBandAsBefore) {
  for (const Pinned& pinned : kPinned) {
    const BandKind* kind = nullptr;
    for (const BandKind& k : kKinds) {
      if (std::string(k.name) == pinned.kind) kind = &k;
    }
    ASSERT_NE(kind, nullptr) << pinned.kind;
    const uint64_t digest = DigestOf(*pinned.coder, *kind);
    EXPECT_EQ(digest, pinned.digest) << pinned.coder->name << " on " << pinned.kind << ": now 0x" << std::hex
                                     << digest;
  }
}

}  // namespace
}  // namespace velko::sb::test
