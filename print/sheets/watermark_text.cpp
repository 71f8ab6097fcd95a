// Watermark texts through FreeType; see watermark_text.h.
//
// The text is laid out once, unhinted, at a reference size; the glyph
// outlines are then scaled and moved onto the page by one transform, so the
// letters keep the font's true proportions at any size and land on
// fractional positions. Each glyph is rasterised (8-bit anti-aliased) and
// merged into one mask over the pixels the text covers.
#include "print/sheets/watermark_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include <fmt/format.h>

namespace velko::print {
namespace {

constexpr FT_F26Dot6 kReferenceEm = 256 * 64;  // layout size, 26.6 pixels
constexpr double kOneSixtyFourth = 1.0 / 64;
// The outline's width against the height of the capitals: the preview's
// ring is one pixel round capitals 14 pixels high (two round 28).
constexpr double kOutlineWidthPerHeight = 1.0 / 14;

using Library = std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>;
using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;
using Stroker = std::unique_ptr<FT_StrokerRec_, decltype(&FT_Stroker_Done)>;

struct GlyphDeleter {
  void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using Glyph = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;

// The text's glyph outlines at the reference size, each moved to its pen
// position (y up), and the box their ink fills.
struct LaidOutText {
  std::vector<Glyph> glyphs;
  FT_BBox ink{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  bool empty() const { return ink.xMin > ink.xMax; }
};

void Include(FT_BBox& box, const FT_BBox& more) {
  box.xMin = std::min(box.xMin, more.xMin);
  box.yMin = std::min(box.yMin, more.yMin);
  box.xMax = std::max(box.xMax, more.xMax);
  box.yMax = std::max(box.yMax, more.yMax);
}

LaidOutText LayOut(FT_Face face, std::string_view text) {
  LaidOutText laid;
  if (FT_Set_Char_Size(face, 0, kReferenceEm, 72, 72) != 0) return laid;
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (const char c : text) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern) == 0) pen += kern.x;
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    const FT_Pos advance = face->glyph->advance.x;
    FT_Glyph raw = nullptr;
    if (FT_Get_Glyph(face->glyph, &raw) != 0) continue;
    Glyph glyph(raw);
    pen += advance;
    if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    FT_Vector at{pen - advance, 0};
    FT_Glyph_Transform(glyph.get(), nullptr, &at);
    FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(glyph.get())->outline;
    if (outline.n_points == 0) continue;  // a space: no ink
    FT_BBox box{};
    FT_Outline_Get_BBox(&outline, &box);
    Include(laid.ink, box);
    laid.glyphs.push_back(std::move(glyph));
  }
  return laid;
}

// 16.16 and 26.6 fixed point.
FT_Fixed ToFixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }
FT_Pos To26Dot6(double v) { return static_cast<FT_Pos>(std::lround(v * 64.0)); }

// One glyph rasterised, and where its top-left pixel lies on the page.
struct PlacedBitmap {
  Glyph glyph;  // an FT_BitmapGlyph
  int64_t left, top;
  const FT_Bitmap& bitmap() const { return reinterpret_cast<FT_BitmapGlyph>(glyph.get())->bitmap; }
};

// The pixels a bitmap covers on the page, unclipped.
struct Span {
  int64_t left, top, right, bottom;
};

Span SpanOf(const PlacedBitmap& b) {
  return {b.left, b.top, b.left + b.bitmap().width, b.top + b.bitmap().rows};
}

// Merges BITMAP into MASK (the brighter ink wins where glyphs touch).
void Merge(const PlacedBitmap& b, CoverageMask& mask) {
  const FT_Bitmap& bm = b.bitmap();
  const int pitch = bm.pitch;
  const uint8_t* top = pitch >= 0 ? bm.buffer : bm.buffer - static_cast<std::ptrdiff_t>(bm.rows - 1) * pitch;
  const int64_t x0 = std::max<int64_t>(b.left, mask.rect.left);
  const int64_t x1 = std::min<int64_t>(b.left + bm.width, int64_t{mask.rect.left} + mask.rect.width);
  const int64_t y0 = std::max<int64_t>(b.top, mask.rect.top);
  const int64_t y1 = std::min<int64_t>(b.top + bm.rows, int64_t{mask.rect.top} + mask.rect.height);
  for (int64_t y = y0; y < y1; ++y) {
    const uint8_t* in = top + static_cast<std::ptrdiff_t>(y - b.top) * pitch;
    uint8_t* out = mask.coverage.data() + static_cast<std::size_t>(y - mask.rect.top) * mask.rect.width;
    for (int64_t x = x0; x < x1; ++x) {
      uint8_t& m = out[x - mask.rect.left];
      m = std::max(m, in[x - b.left]);
    }
  }
}

// The scale and shift that carry the laid-out text onto the page.
struct Placement {
  FT_Matrix matrix;
  FT_Vector delta;  // 26.6, y up: page row y is -y
  double radius;    // outline half width in page pixels, 0 when filled
};

Placement PlaceOnPage(const LaidOutText& laid, const PageBox& box, ui::WatermarkAnchor anchor, const TextLook& look) {
  const double inkLeft = laid.ink.xMin * kOneSixtyFourth, inkTop = laid.ink.yMax * kOneSixtyFourth;
  const double inkWidth = (laid.ink.xMax - laid.ink.xMin) * kOneSixtyFourth;
  const double inkHeight = (laid.ink.yMax - laid.ink.yMin) * kOneSixtyFourth;
  const PageBox fit = FitInside(box, inkWidth, inkHeight, anchor);
  const double s = fit.width / inkWidth;
  // The outline is centred on the letters' edges, which lie where the filled
  // letters' do: as in the preview, whose outline pictures ring the same
  // glyphs, it reaches a little beyond the ink of the filled text.
  const double radius = look.outline ? std::max(fit.height * kOutlineWidthPerHeight, look.minLineWidth) / 2 : 0;
  return {{ToFixed(s), 0, 0, ToFixed(s)},
          {To26Dot6(fit.left - s * inkLeft), To26Dot6(-(fit.top + s * inkTop))},
          radius};
}

// The glyphs of LAID moved onto the page, stroked for an outline, and
// rasterised; glyphs wholly off the page are left out.
std::vector<PlacedBitmap> Rasterise(const LaidOutText& laid, Placement placement, FT_Stroker stroker,
                                    uint32_t pageWidth, uint32_t pageHeight) {
  std::vector<PlacedBitmap> placed;
  for (const Glyph& source : laid.glyphs) {
    FT_Glyph raw = nullptr;
    if (FT_Glyph_Copy(source.get(), &raw) != 0) continue;
    FT_Glyph_Transform(raw, &placement.matrix, &placement.delta);
    if (stroker != nullptr && FT_Glyph_Stroke(&raw, stroker, 1) != 0) {
      FT_Done_Glyph(raw);
      continue;
    }
    Glyph glyph(raw);
    FT_BBox box{};
    FT_Glyph_Get_CBox(glyph.get(), FT_GLYPH_BBOX_PIXELS, &box);
    if (box.xMax < 0 || box.xMin > static_cast<FT_Pos>(pageWidth) || -box.yMin < 0 ||
        -box.yMax > static_cast<FT_Pos>(pageHeight)) {
      continue;
    }
    raw = glyph.release();
    if (FT_Glyph_To_Bitmap(&raw, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
      FT_Done_Glyph(raw);
      continue;
    }
    glyph.reset(raw);
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(raw);
    const int64_t left = bitmap->left, top = -int64_t{bitmap->top};
    placed.push_back({std::move(glyph), left, top});
  }
  return placed;
}

// One mask over the page pixels the bitmaps cover.
CoverageMask MergeAll(const std::vector<PlacedBitmap>& placed, uint32_t pageWidth, uint32_t pageHeight) {
  Span all{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
  for (const PlacedBitmap& b : placed) {
    const Span s = SpanOf(b);
    all = {std::min(all.left, s.left), std::min(all.top, s.top), std::max(all.right, s.right),
           std::max(all.bottom, s.bottom)};
  }
  CoverageMask mask;
  if (placed.empty()) return mask;
  const int64_t left = std::clamp<int64_t>(all.left, 0, pageWidth), top = std::clamp<int64_t>(all.top, 0, pageHeight);
  const int64_t right = std::clamp<int64_t>(all.right, left, pageWidth);
  const int64_t bottom = std::clamp<int64_t>(all.bottom, top, pageHeight);
  mask.rect = {static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right - left),
               static_cast<uint32_t>(bottom - top)};
  mask.coverage.assign(static_cast<std::size_t>(mask.rect.width) * mask.rect.height, 0);
  for (const PlacedBitmap& b : placed) Merge(b, mask);
  return mask;
}

}  // namespace

std::string_view WatermarkFontPath() { return VELKO_WATERMARK_FONT; }

std::optional<CoverageMask> DrawWatermarkText(std::string_view text, const PageBox& box, ui::WatermarkAnchor anchor,
                                              const TextLook& look, uint32_t pageWidth, uint32_t pageHeight,
                                              std::string* error) {
  const auto fail = [&](std::string_view what, FT_Error code) -> std::optional<CoverageMask> {
    if (error != nullptr) *error = fmt::format("{} (FreeType error {:#x})", what, code);
    return std::nullopt;
  };
  FT_Library rawLibrary = nullptr;
  if (const FT_Error e = FT_Init_FreeType(&rawLibrary); e != 0) return fail("FreeType cannot start", e);
  const Library library(rawLibrary, &FT_Done_FreeType);
  FT_Face rawFace = nullptr;
  if (const FT_Error e = FT_New_Face(library.get(), VELKO_WATERMARK_FONT, 0, &rawFace); e != 0) {
    return fail(fmt::format("the watermark font {} cannot be loaded", WatermarkFontPath()), e);
  }
  const Face face(rawFace, &FT_Done_Face);

  const LaidOutText laid = LayOut(face.get(), text);
  if (laid.empty() || box.width <= 0 || box.height <= 0) return CoverageMask{};
  const Placement placement = PlaceOnPage(laid, box, anchor, look);

  FT_Stroker rawStroker = nullptr;
  if (placement.radius > 0) {
    if (const FT_Error e = FT_Stroker_New(library.get(), &rawStroker); e != 0) {
      return fail("the watermark outline cannot be drawn", e);
    }
  }
  const Stroker stroker(rawStroker, &FT_Stroker_Done);
  if (stroker) {
    FT_Stroker_Set(stroker.get(), To26Dot6(placement.radius), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  }
  return MergeAll(Rasterise(laid, placement, stroker.get(), pageWidth, pageHeight), pageWidth, pageHeight);
}

}  // namespace velko::print
