// The sheet's colors: density per ink (identity at 0 and when off, a
// monotone curve, each ink acting on its own channel) and toner saving
// (less ink in solid areas, full ink on thin lines and edges).
#include <gtest/gtest.h>

#include <random>

#include "tests/print/sheets_fixture.h"

namespace velko::print::test {
namespace {

constexpr double kDpi = 60;

// One A4 sheet of PAINT through the composer with the record's colors.
Sheet OneSheet(const SettingsRecord& record, const PagePainter& paint) {
  CaptureSink sink = Compose(record, 1, [&](uint32_t) { return paint; }, kDpi);
  EXPECT_EQ(sink.sheets.size(), 1u);
  return sink.sheets.empty() ? Sheet{} : sink.sheets[0];
}

SettingsRecord WithDensity(int32_t on, int32_t black, int32_t cyan, int32_t magenta, int32_t yellow) {
  SettingsRecord record = RecordFor(9);
  record.Density = DensityBlock{on, black, cyan, magenta, yellow};
  return record;
}

PagePainter Noise() {
  return [](uint32_t x, uint32_t y) {
    std::minstd_rand rng(x * 7919 + y);
    return Rgb{uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
  };
}

TEST(SheetColors, PlanClampsTheSliders) {
  SettingsRecord record = WithDensity(5, 40, -11, 3, INT32_MIN);
  record.TonerSave = 2;
  const SheetColorPlan plan = PlanSheetColors(record);
  EXPECT_TRUE(plan.density);
  EXPECT_EQ(plan.black, 10);
  EXPECT_EQ(plan.cyan, -10);
  EXPECT_EQ(plan.magenta, 3);
  EXPECT_EQ(plan.yellow, -10);
  EXPECT_TRUE(plan.tonerSave);
  EXPECT_FALSE(PlanSheetColors(RecordFor(9)).density);
  EXPECT_FALSE(PlanSheetColors(RecordFor(9)).tonerSave);
}

TEST(SheetColors, DensityAtZeroOrOffLeavesEveryByte) {
  const Sheet plain = OneSheet(RecordFor(9), Noise());
  EXPECT_TRUE(OneSheet(WithDensity(1, 0, 0, 0, 0), Noise()).rgb == plain.rgb);
  EXPECT_TRUE(OneSheet(WithDensity(0, 10, -10, 7, 3), Noise()).rgb == plain.rgb);
  // The page itself arrives unchanged on a sheet of its own size.
  EXPECT_EQ(plain.At(17, 33), Noise()(17, 33));
}

// Each ink's setting moves its own channel only, darker as it rises.
struct InkCase {
  const char* what;
  int ink;      // 0 black, 1 cyan, 2 magenta, 3 yellow
  Rgb pixel;
  int channel;  // the channel that moves; -1 all three
  friend void PrintTo(const InkCase& c, std::ostream* os) { *os << c.what; }
};

const InkCase kInkCases[] = {
    {"black on gray", 0, {128, 128, 128}, -1},
    {"cyan on cyan", 1, {90, 255, 255}, 0},
    {"magenta on magenta", 2, {255, 160, 255}, 1},
    {"yellow on yellow", 3, {255, 255, 140}, 2},
    // Gray is all black ink: the color settings leave it alone.
    {"cyan on gray", 1, {128, 128, 128}, 3},
};

class DensityInks : public ::testing::TestWithParam<InkCase> {};

TEST_P(DensityInks, MonotoneOnItsOwnChannel) {
  const InkCase& c = GetParam();
  int previous = 256 * 3;
  Rgb atMinus{}, atZero{}, atPlus{};
  for (int32_t v = -10; v <= 10; ++v) {
    std::array<int32_t, 4> settings{};
    settings[c.ink] = v;
    const Sheet sheet = OneSheet(WithDensity(1, settings[0], settings[1], settings[2], settings[3]), Solid(c.pixel));
    const Rgb out = sheet.At(100, 100);
    const int sum = out.r + out.g + out.b;
    EXPECT_LE(sum, previous) << v;  // never lighter as the setting rises
    previous = sum;
    for (int ch = 0; ch < 3; ++ch) {
      if (c.channel == -1 || ch == c.channel) continue;
      EXPECT_EQ((&out.r)[ch], (&c.pixel.r)[ch]) << "channel " << ch << " at " << v;
    }
    if (v == -10) atMinus = out;
    if (v == 0) atZero = out;
    if (v == 10) atPlus = out;
  }
  EXPECT_EQ(atZero, c.pixel);
  if (c.channel == 3) {
    EXPECT_EQ(atMinus, c.pixel);
    EXPECT_EQ(atPlus, c.pixel);
    return;
  }
  const int ch = c.channel == -1 ? 0 : c.channel;
  EXPECT_GT((&atMinus.r)[ch], (&c.pixel.r)[ch] + 20);  // clearly lighter
  EXPECT_LT((&atPlus.r)[ch] + 20, (&c.pixel.r)[ch]);   // clearly darker
}

INSTANTIATE_TEST_SUITE_P(Inks, DensityInks, ::testing::ValuesIn(kInkCases));

TEST(SheetColors, DensityKeepsPaperAndFullInk) {
  for (const int32_t v : {-10, 10}) {
    const Sheet sheet = OneSheet(WithDensity(1, v, v, v, v), [](uint32_t x, uint32_t) {
      return x < 100 ? kBlack : x < 200 ? Rgb{255, 0, 0} : kWhite;
    });
    EXPECT_EQ(sheet.At(50, 50), kBlack);
    EXPECT_EQ(sheet.At(150, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(sheet.At(300, 50), kWhite);
  }
}

// White page with a solid 40 x 40 block at (40, 40), a one-pixel line at
// x = 200 and a two-pixel line at x = 250 (rows 40 to 200), and a red block.
Rgb TonerPage(uint32_t x, uint32_t y) {
  if (x >= 40 && x < 80 && y >= 40 && y < 80) return kBlack;
  if (y >= 40 && y < 200 && (x == 200 || x == 250 || x == 251)) return kBlack;
  if (x >= 300 && x < 340 && y >= 300 && y < 340) return {255, 0, 0};
  return kWhite;
}

uint64_t Ink(const Sheet& sheet, Box area) {
  uint64_t ink = 0;
  for (uint32_t y = area.y; y < area.y + area.height; ++y) {
    for (uint32_t x = area.x; x < area.x + area.width; ++x) {
      const Rgb c = sheet.At(x, y);
      ink += 765 - c.r - c.g - c.b;
    }
  }
  return ink;
}

TEST(SheetColors, TonerSavingLightensSolidAreasOnly) {
  SettingsRecord record = RecordFor(9);
  record.TonerSave = 1;
  const Sheet saved = OneSheet(record, TonerPage);
  const Sheet full = OneSheet(RecordFor(9), TonerPage);
  ASSERT_EQ(saved.rows, 702u);

  const Box block{40, 40, 40, 40};
  EXPECT_LT(Ink(saved, block), Ink(full, block) * 3 / 4);
  EXPECT_EQ(saved.At(60, 60), (Rgb{128, 128, 128}));  // the inside at half ink
  EXPECT_EQ(saved.At(60, 40), kBlack);                // the edge keeps it
  EXPECT_EQ(saved.At(40, 60), kBlack);
  EXPECT_EQ(saved.At(79, 79), kBlack);
  EXPECT_EQ(saved.At(300 + 20, 300 + 20), (Rgb{255, 128, 128}));  // color too

  // Thin lines keep every bit of ink; nothing appears where there was none.
  const Box lines{190, 30, 80, 180};
  EXPECT_EQ(Ink(saved, lines), Ink(full, lines));
  EXPECT_EQ(saved.At(200, 120), kBlack);
  EXPECT_EQ(saved.At(251, 120), kBlack);
  EXPECT_EQ(InkBox(saved), InkBox(full));
}

TEST(SheetColors, TonerSavingOnHeldAndTurnedSheets) {
  // Four up (held sheet) and landscape (turned): still every row, and a
  // solid page still loses ink while its edge stays.
  for (const int32_t orientation : {1, 2}) {
    SCOPED_TRACE(orientation);
    SettingsRecord record = RecordFor(9, 548, orientation, 2);
    record.TonerSave = 1;
    CaptureSink sink = Compose(record, 1, [](uint32_t) { return Solid(kBlack); }, kDpi);
    ASSERT_EQ(sink.sheets.size(), 1u);
    const Sheet& sheet = sink.sheets[0];
    EXPECT_EQ(sheet.rows, 702u);
    const Box page = InkBox(sheet);
    EXPECT_EQ(sheet.At(page.x, page.y + page.height / 2), kBlack);
    EXPECT_EQ(sheet.At(page.x + page.width / 2, page.y + page.height / 2), (Rgb{128, 128, 128}));
  }
}

}  // namespace
}  // namespace velko::print::test
