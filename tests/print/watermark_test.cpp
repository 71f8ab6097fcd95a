// The printed watermark on small page boxes (600 x 850 pixels at 72 dpi,
// about a 4.3 : 3.8 enlargement of the dialog's 141 x 226 preview frame):
// where each position puts it, its color by color and density, the hollow
// outline, the growth with size, content staying on top, user pictures read
// from drive C:, and the cases that print without a watermark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/drive.h"
#include "print/sheets/watermark.h"
#include "tests/platform/bmp_builder.h"
#include "tests/print/print_fixture.h"
#include "ui/core/watermark_tables.h"

namespace velko::print {
namespace {

using platform::testing::BmpLayout;
using platform::testing::BuildBmp;
using platform::testing::PaddedRows;

constexpr uint32_t kWidth = 600, kHeight = 850;
constexpr double kDpi = 72;
// Page pixels per preview pixel.
constexpr double kAcross = double(kWidth) / ui::kPreviewFrameWidth;
constexpr double kDown = double(kHeight) / ui::kPreviewFrameHeight;

enum : int32_t { kConfidential = 0, kDraft = 3, kCopy = 6, kFirstUser = 8 };

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
constexpr Rgb kWhite{255, 255, 255};

WatermarkBlock Block(int32_t index, int32_t position = 0, int32_t color = 0, int32_t density = 8, int32_t size = 4,
                     int32_t outline = 0) {
  WatermarkBlock b{};
  b.WatermarkOn = 1;
  b.WatermarkIndex = index;
  b.WatermarkPosition = position;
  b.WatermarkColor = color;
  b.WatermarkDensity = density;
  b.WatermarkSize = size;
  b.WatermarkOutline = outline;
  return b;
}

WatermarkBlock UserBlock(const std::string& file, int32_t size = 4, int32_t position = 0) {
  WatermarkBlock b = Block(kFirstUser, position, 0, 8, size);
  std::strncpy(b.WatermarkName, "LOGO", sizeof b.WatermarkName - 1);
  std::strncpy(b.WatermarkFile, file.c_str(), sizeof b.WatermarkFile - 1);
  return b;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  double centerX() const { return (left + right) / 2.0; }
  double centerY() const { return (top + bottom) / 2.0; }
};

// A page of one color with the watermark laid under it, row by row as the
// sheet composer calls it.
struct Page {
  uint32_t width, height;
  std::vector<uint8_t> rgb;

  Page(const WatermarkLayer& layer, uint32_t w = kWidth, uint32_t h = kHeight, Rgb paper = kWhite)
      : width(w), height(h) {
    for (uint32_t i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {paper.r, paper.g, paper.b});
    for (uint32_t y = 0; y < h; ++y) layer.ApplyToRow(y, rgb.data() + std::size_t{y} * w * 3);
  }
  Rgb at(int x, int y) const {
    const uint8_t* p = rgb.data() + (std::size_t(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
  bool inked(int x, int y) const { return at(x, y) != kWhite; }
  // Every pixel that is not white paper.
  std::optional<Box> InkBox() const {
    Box b{int(width), int(height), -1, -1};
    for (int y = 0; y < int(height); ++y) {
      for (int x = 0; x < int(width); ++x) {
        if (!inked(x, y)) continue;
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
      }
    }
    if (b.right < 0) return std::nullopt;
    return b;
  }
  // The most inked pixel: the darkest by channel sum.
  Rgb Darkest() const {
    Rgb best = kWhite;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      const Rgb c{rgb[i], rgb[i + 1], rgb[i + 2]};
      if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
    }
    return best;
  }
};

WatermarkLayer MakeLayer(const WatermarkBlock& block, uint32_t w = kWidth, uint32_t h = kHeight) {
  std::string warning;
  std::optional<WatermarkLayer> layer = WatermarkLayer::Make(block, w, h, kDpi, &warning);
  EXPECT_TRUE(layer.has_value()) << warning;
  EXPECT_EQ(warning, "");
  if (!layer) throw std::runtime_error("no watermark layer: " + warning);
  return std::move(*layer);
}

Box InkOf(const WatermarkBlock& block) {
  const std::optional<Box> box = Page(MakeLayer(block)).InkBox();
  if (!box) throw std::runtime_error("the watermark left no ink");
  return *box;
}

// --- Position ------------------------------------------------------------------

TEST(PrintedWatermark, EachPositionPutsTheTextWhereThePreviewShowsIt) {
  // DRAFT at size 4: the preview's picture is 66 x 22 pixels, its ink 58 x 14
  // and 4 pixels in from every side. On the page the ink keeps that margin
  // (4 preview pixels across and down) on the sides the position names, and
  // sits in the middle along the axes it does not.
  constexpr double kMarginX = 4 * kAcross, kMarginY = 4 * kDown;
  enum Where { kStart, kMiddle, kEnd };
  struct Case {
    int32_t position;
    Where across, down;
  } cases[] = {
      {0, kMiddle, kMiddle}, {1, kStart, kStart}, {2, kMiddle, kStart}, {3, kEnd, kStart},
      {4, kStart, kEnd},     {5, kMiddle, kEnd},  {6, kEnd, kEnd},
  };
  const auto check = [](Where where, int start, int end, double center, int extent, double margin) {
    switch (where) {
      case kStart: EXPECT_NEAR(start, margin, 1.5); return int(3 * center / extent) == 0;
      case kEnd: EXPECT_NEAR(extent - end, margin, 1.5); return int(3 * center / extent) == 2;
      case kMiddle: EXPECT_NEAR(center, extent / 2.0, 1.5); return int(3 * center / extent) == 1;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    const Box ink = InkOf(Block(kDraft, c.position));
    EXPECT_TRUE(check(c.across, ink.left, ink.right, ink.centerX(), kWidth, kMarginX)) << "in its third across";
    EXPECT_TRUE(check(c.down, ink.top, ink.bottom, ink.centerY(), kHeight, kMarginY)) << "in its third down";
    // The text fills the preview's ink box (58 x 14 preview pixels) along
    // one side and stays inside it along the other: horizontal, in the
    // font's own proportions.
    const double boxWidth = 58 * kAcross, boxHeight = 14 * kDown;
    EXPECT_LE(ink.width(), boxWidth + 2);
    EXPECT_LE(ink.height(), boxHeight + 2);
    EXPECT_TRUE(std::abs(ink.width() - boxWidth) <= 2 || std::abs(ink.height() - boxHeight) <= 2)
        << ink.width() << " x " << ink.height();
    EXPECT_GT(ink.width(), 3 * ink.height()) << "horizontal";
  }
}

// --- Color ---------------------------------------------------------------------

TEST(PrintedWatermark, FullInkTakesThePreviewColor) {
  struct Case {
    int32_t color, density;
    Rgb expected;
  } cases[] = {
      {1, 8, {255, 0, 0}},      // red at full density: pure red
      {0, 0, {192, 192, 192}},  // black at the lightest: the gray
      {0, 8, {0, 0, 0}},
      {2, 4, {96, 255, 96}},    // v = (8 - 4) * 24
      {3, 1, {168, 168, 255}},
      {4, 7, {24, 255, 255}},   // cyan: green and blue full
      {5, 2, {255, 144, 255}},  // magenta: red and blue
      {6, 5, {255, 255, 72}},   // yellow: red and green
      {7, 8, {0, 0, 0}},        // no such color: black, as the dialog shows it
      {-1, 6, {48, 48, 48}},
      {1, 12, {255, 0, 0}},     // density clamps to 8
      {1, -3, {255, 192, 192}}, // and to 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Page(MakeLayer(Block(kDraft, 0, c.color, c.density))).Darkest(), c.expected)
        << "color " << c.color << " density " << c.density;
  }
}

TEST(PrintedWatermark, DarkerDensityDarkerInkWithAntialiasedEdges) {
  int previous = 3 * 256;
  for (int32_t density = 0; density <= 8; ++density) {
    const Rgb ink = Page(MakeLayer(Block(kDraft, 0, 0, density))).Darkest();
    EXPECT_LT(ink.r + ink.g + ink.b, previous) << "density " << density;
    previous = ink.r + ink.g + ink.b;
  }
  // Drawn from outlines at the page's resolution, not a bitmap font blown
  // up: the edges hold many shades between the paper and the ink.
  const Page page(MakeLayer(Block(kDraft, 0, 0, 8)));
  std::vector<uint8_t> shades;
  for (std::size_t i = 0; i < page.rgb.size(); i += 3) {
    if (page.rgb[i] > 0 && page.rgb[i] < 255) shades.push_back(page.rgb[i]);
  }
  std::sort(shades.begin(), shades.end());
  EXPECT_GT(std::unique(shades.begin(), shades.end()) - shades.begin(), 100);
}

// --- Outline -------------------------------------------------------------------

TEST(PrintedWatermark, OutlineLeavesTheLettersHollow) {
  const Page filled(MakeLayer(Block(kDraft, 0, 1, 8, 8, 0)));
  const Page outlined(MakeLayer(Block(kDraft, 0, 1, 8, 8, 1)));
  const Box box = *filled.InkBox();
  // Across the middle of the text, the first letter's first stroke (the
  // upright of the D): its full-ink run in the filled text.
  const int y = int(box.centerY());
  int x = box.left;
  while (x < box.right && filled.at(x, y) != Rgb{255, 0, 0}) ++x;
  int end = x;
  while (end < box.right && filled.at(end, y) == Rgb{255, 0, 0}) ++end;
  ASSERT_GT(end - x, 8) << "a stroke several pixels wide";
  const int middle = (x + end) / 2;
  EXPECT_EQ(filled.at(middle, y), (Rgb{255, 0, 0}));
  EXPECT_EQ(outlined.at(middle, y), kWhite) << "hollow inside";
  // The outline runs along both edges of that stroke.
  EXPECT_NE(outlined.at(x, y), kWhite);
  EXPECT_NE(outlined.at(end - 1, y), kWhite);
  // And the outlined text covers the same place.
  const Box around = *outlined.InkBox();
  EXPECT_NEAR(around.centerX(), box.centerX(), 2);
  EXPECT_NEAR(around.centerY(), box.centerY(), 2);
  EXPECT_NEAR(around.width(), box.width(), 0.05 * box.width());
}

// --- Size ----------------------------------------------------------------------

TEST(PrintedWatermark, AreaGrowsWithSizeAsTablesSAndL) {
  // COPY fits the page at every size. The small pictures scale by table S;
  // the large ones are twice as big and scale by table L, so their areas
  // against size 4 are (2 L)^2.
  const double area4 = [] {
    const Box b = InkOf(Block(kCopy, 0, 0, 8, 4));
    return double(b.width()) * b.height();
  }();
  double previous = 0;
  for (int32_t size = 0; size <= 8; ++size) {
    const Box b = InkOf(Block(kCopy, 0, 0, 8, size));
    const double area = double(b.width()) * b.height();
    EXPECT_GT(area, previous) << "size " << size;
    previous = area;
    const double f = size < ui::kFirstLargeSize ? ui::kScaleS[size] : 2 * ui::kScaleL[size - ui::kFirstLargeSize];
    EXPECT_NEAR(area / area4, f * f, 0.12 * f * f) << "size " << size;
  }
  // Beyond the page: CONFIDENTIAL at size 8 runs off both sides (the preview
  // runs off its frame too; "CON" and "IAL" are lost), yet it is still
  // bigger than at size 7.
  const Box seven = InkOf(Block(kConfidential, 0, 0, 8, 7)), eight = InkOf(Block(kConfidential, 0, 0, 8, 8));
  EXPECT_EQ(eight.right, int(kWidth)) << "a letter cut at the edge";
  EXPECT_GT(eight.width(), 0.9 * kWidth);
  EXPECT_GT(eight.height(), seven.height());
}

// --- Under the content ---------------------------------------------------------

TEST(PrintedWatermark, ContentStaysOnTop) {
  const WatermarkLayer layer = MakeLayer(Block(kDraft, 0, 2, 4));  // green, v = 96
  const Box box = InkOf(Block(kDraft, 0, 2, 4));
  const Page page(layer);
  // A full-ink pixel of the watermark.
  int fx = -1, fy = -1;
  for (int y = box.top; y < box.bottom && fx < 0; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (page.at(x, y) == Rgb{96, 255, 96}) {
        fx = x, fy = y;
        break;
      }
    }
  }
  ASSERT_GE(fx, 0);
  struct Case {
    Rgb content, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},               // black text stays black
      {{255, 255, 255}, {96, 255, 96}},     // paper shows the watermark
      {{200, 100, 50}, {75, 100, 19}},      // a color is darkened by it: 200 * 96 / 255, 50 * 96 / 255
      {{255, 0, 0}, {96, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> row;
    for (uint32_t x = 0; x < kWidth; ++x) row.insert(row.end(), {c.content.r, c.content.g, c.content.b});
    layer.ApplyToRow(uint32_t(fy), row.data());
    const uint8_t* p = row.data() + std::size_t(fx) * 3;
    EXPECT_EQ((Rgb{p[0], p[1], p[2]}), c.expected) << c.content;
  }
  // Rows above the watermark are left as they are.
  std::vector<uint8_t> row(kWidth * 3, 77);
  layer.ApplyToRow(0, row.data());
  EXPECT_EQ(row, std::vector<uint8_t>(kWidth * 3, 77));
}

// --- Codes out of range --------------------------------------------------------

TEST(PrintedWatermark, CodesOutsideTheirTablesPrintAsTheFirstItem) {
  struct Case {
    WatermarkBlock stored, shown;
    const char* what;
  } cases[] = {
      {Block(kDraft, 9), Block(kDraft, 0), "position 9: center"},
      {Block(kDraft, -1), Block(kDraft, 0), "position -1: center"},
      {Block(-4, 2), Block(kConfidential, 2), "index -4: CONFIDENTIAL"},
      {Block(kCopy, 0, 0, 8, 40), Block(kCopy, 0, 0, 8, 8), "size 40: 8"},
      {Block(kCopy, 0, 0, 8, -2), Block(kCopy, 0, 0, 8, 0), "size -2: 0"},
      {Block(kDraft, 0, 0, 8, 4, 7), Block(kDraft, 0, 0, 8, 4, 1), "outline 7: outlined"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Page(MakeLayer(c.stored)).rgb, Page(MakeLayer(c.shown)).rgb) << c.what;
  }
}

// --- User watermarks -----------------------------------------------------------

// Each case gets a drive C: of its own.
class UserWatermark : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("VELKO_DRIVE_C")) saved_ = old;
    root_ = test::TempPath("drive_c");
    std::filesystem::create_directories(root_ / "pics");
    ::setenv("VELKO_DRIVE_C", root_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) ::setenv("VELKO_DRIVE_C", saved_->c_str(), 1);
    else ::unsetenv("VELKO_DRIVE_C");
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    test::WriteFile(root_ / "pics" / name, bytes);
  }
  // 40 x 20, the left half red and the right half blue, 24 bits.
  void WriteLogo(const std::string& name) {
    std::vector<std::vector<uint8_t>> rows(20);
    for (auto& row : rows) {
      for (int x = 0; x < 40; ++x) row.insert(row.end(), x < 20 ? std::initializer_list<uint8_t>{0, 0, 255}
                                                               : std::initializer_list<uint8_t>{255, 0, 0});
    }
    BmpLayout logo;
    logo.width = 40;
    logo.height = 20;
    logo.pixels = PaddedRows(rows);
    Write(name, BuildBmp(logo));
  }
  std::optional<std::string> saved_;
  std::filesystem::path root_;
};

TEST_F(UserWatermark, PictureKeepsItsColorsAndTheScaleOfThePreview) {
  WriteLogo("logo.bmp");
  // Size 4: the preview shows it halved, 20 x 10 of its 141 x 226 frame:
  // 85 x 38 page pixels; in its own 2 : 1 proportions, 75 x 38.
  const Page page(MakeLayer(UserBlock("C:\\PICS\\Logo.bmp")));
  const Box box = *page.InkBox();
  EXPECT_NEAR(box.height(), 10 * kDown, 1.5);
  EXPECT_NEAR(box.width(), 2 * 10 * kDown, 1.5);
  EXPECT_NEAR(box.centerX(), kWidth / 2.0, 1);
  EXPECT_NEAR(box.centerY(), kHeight / 2.0, 1);
  EXPECT_EQ(page.at(box.left + box.width() / 4, int(box.centerY())), (Rgb{255, 0, 0}));
  EXPECT_EQ(page.at(box.right - box.width() / 4, int(box.centerY())), (Rgb{0, 0, 255}));

  // Size 8: table S, 2.44949 a side.
  const Box big = *Page(MakeLayer(UserBlock("C:\\pics\\logo.bmp", 8))).InkBox();
  EXPECT_NEAR(double(big.width()) * big.height() / (double(box.width()) * box.height()), 6.0, 0.4);
  // Top left: the preview puts the picture in the frame's corner, with no
  // margin of its own.
  const Box corner = *Page(MakeLayer(UserBlock("C:\\pics\\logo.bmp", 4, 1))).InkBox();
  EXPECT_EQ(corner.left, 0);
  EXPECT_EQ(corner.top, 0);
}

TEST_F(UserWatermark, RunLengthPictureAndContentOnTop) {
  // 4 x 2 RLE8: every pixel color 1 (green).
  BmpLayout rle;
  rle.width = 4;
  rle.height = 2;
  rle.bits = 8;
  rle.compression = BI_RLE8;
  rle.colors = {{255, 255, 255, 0}, {0, 160, 0, 0}};
  rle.pixels = {4, 1, 0, 0, 4, 1, 0, 0, 0, 1};
  Write("mark.rle", BuildBmp(rle));
  const WatermarkLayer layer = MakeLayer(UserBlock("C:\\pics\\mark.rle", 8));
  const Page page(layer);
  const Box box = *page.InkBox();
  EXPECT_EQ(page.at(int(box.centerX()), int(box.centerY())), (Rgb{0, 160, 0}));
  // Black content over the picture stays black; white shows the picture.
  std::vector<uint8_t> row(kWidth * 3, 0);
  layer.ApplyToRow(uint32_t(box.centerY()), row.data());
  EXPECT_EQ(row, std::vector<uint8_t>(kWidth * 3, 0));
}

TEST_F(UserWatermark, MissingOrDamagedPicturePrintsWithoutAWatermark) {
  Write("broken.bmp", {'B', 'M', 1, 2, 3});
  BmpLayout truncated;
  truncated.width = 8;
  truncated.height = 8;
  truncated.pixels.assign(8, 0);  // of 8 rows of 24 bytes
  Write("short.bmp", BuildBmp(truncated));
  struct Case {
    const char* file;
    const char* says;  // besides the path and the outcome
  } cases[] = {
      {"C:\\pics\\none.bmp", "No such file"},
      {"C:\\pics\\broken.bmp", ""},
      {"C:\\pics\\short.bmp", ""},
      {"D:\\pics\\logo.bmp", "drive C:"},
      {"C:\\pics", ""},  // a folder
  };
  for (const Case& c : cases) {
    std::string warning;
    EXPECT_FALSE(WatermarkLayer::Make(UserBlock(c.file), kWidth, kHeight, kDpi, &warning).has_value()) << c.file;
    EXPECT_NE(warning.find(std::string("watermark picture ") + c.file + " cannot be read: "), std::string::npos)
        << warning;
    EXPECT_NE(warning.find(c.says), std::string::npos) << warning;
    EXPECT_NE(warning.find("; printing without the watermark"), std::string::npos) << warning;
  }
  // The record's GB2312 path is told in UTF-8.
  std::string warning;
  EXPECT_FALSE(WatermarkLayer::Make(UserBlock("C:\\\xCD\xBC\\x.bmp"), kWidth, kHeight, kDpi, &warning).has_value());
  EXPECT_NE(warning.find("watermark picture C:\\\u56FE\\x.bmp cannot be read: "), std::string::npos) << warning;
  EXPECT_FALSE(WatermarkLayer::Make(UserBlock(""), kWidth, kHeight, kDpi, &warning).has_value());
  EXPECT_EQ(warning, "watermark \"LOGO\" has no picture file; printing without the watermark");
}

// --- Off -----------------------------------------------------------------------

TEST(PrintedWatermark, OffOrEmptyPageGivesNone) {
  WatermarkBlock off = Block(kDraft);
  off.WatermarkOn = 0;
  std::string warning;
  EXPECT_FALSE(WatermarkLayer::Make(off, kWidth, kHeight, kDpi, &warning).has_value());
  EXPECT_FALSE(WatermarkLayer::Make(Block(kDraft), 0, kHeight, kDpi, &warning).has_value());
  EXPECT_EQ(warning, "") << "nothing to tell";
  // Any value but 0 is on, as the dialog's check box reads it.
  off.WatermarkOn = 2;
  EXPECT_TRUE(WatermarkLayer::Make(off, kWidth, kHeight, kDpi, nullptr).has_value());
}

}  // namespace
}  // namespace velko::print
