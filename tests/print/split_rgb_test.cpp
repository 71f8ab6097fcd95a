// The vector split of RGB rows must give exactly what the plain loop gives,
// at every width (whole groups of 16 pixels, remainders, nothing), and
// write nothing past the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "print/job/split_rgb.h"

namespace velko::print {
namespace {

TEST(SplitRgb, PlainLoopSplitsChannels) {
  const std::vector<uint8_t> rgb = {1, 2, 3, 4, 5, 6};
  uint8_t r[2], g[2], b[2];
  SplitRgbPlain(rgb.data(), 2, r, g, b);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 4);
  EXPECT_EQ(g[1], 5);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 6);
}

TEST(SplitRgb, MatchesThePlainLoopAtEveryWidth) {
  std::mt19937 random(7);
  constexpr uint8_t kGuard = 0xA5;
  for (uint32_t width = 0; width <= 80; ++width) {
    std::vector<uint8_t> rgb(3 * width);
    for (auto& byte : rgb) byte = uint8_t(random());
    std::vector<uint8_t> fast(3 * (width + 16), kGuard), plain(3 * width);
    const uint32_t room = width + 16;
    SplitRgb(rgb.data(), width, fast.data(), fast.data() + room, fast.data() + 2 * room);
    SplitRgbPlain(rgb.data(), width, plain.data(), plain.data() + width, plain.data() + 2 * width);
    for (uint32_t c = 0; c < 3; ++c) {
      for (uint32_t x = 0; x < width; ++x) {
        ASSERT_EQ(fast[c * room + x], plain[c * width + x]) << "width " << width << " channel " << c << " x " << x;
      }
      for (uint32_t x = width; x < room; ++x) ASSERT_EQ(fast[c * room + x], kGuard) << "wrote past the row";
    }
  }
}

}  // namespace
}  // namespace velko::print
