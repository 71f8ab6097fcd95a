// The watermark preview's tables and drawing; see watermark_preview.h.
#include "ui/dialogs/watermark_preview.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/core/ui_app.h"

namespace velko::ui {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFrameInset = 2;     // the sunken black edge of the frame stays

// A picture and the memory DC it is selected into, released in reverse.
class SelectedPicture {
 public:
  // Owns `picture` from here on: the destructor deletes it even when no DC could be made. A null
  // picture makes no DC, so ok() is false.
  SelectedPicture(HDC compatible, HBITMAP picture) : picture_(picture) {
    if (picture_ == 0) return;
    dc_ = CreateCompatibleDC(compatible);
    if (dc_ != 0) previous_ = SelectObject(dc_, picture_);
  }
  SelectedPicture(const SelectedPicture&) = delete;
  SelectedPicture& operator=(const SelectedPicture&) = delete;
  ~SelectedPicture() {
    if (dc_ != 0) {
      SelectObject(dc_, previous_);
      DeleteDC(dc_);
    }
    if (picture_ != 0) DeleteObject(picture_);
  }
  // previous_ is non-null only when SelectObject succeeded, so ok() also means the picture really
  // is in the DC.
  bool ok() const { return dc_ != 0 && previous_ != 0; }
  HDC dc() const { return dc_; }
  HBITMAP picture() const { return picture_; }

 private:
  HBITMAP picture_ = 0;
  HDC dc_ = 0;
  HGDIOBJ previous_ = 0;
};

// The start of a picture `size` long between `start` and `end` (integer
// division rounding toward zero, as the dialog places it).
int AlongAxis(WatermarkAlign align, int start, int end, int size) {
  // With frame 0..141 and size 66, kStart gives 0, kEnd 141 - 66 = 75, and kMiddle 70 - 33 = 37.
  switch (align) {
    case WatermarkAlign::kStart: return start;
    case WatermarkAlign::kEnd: return end - size;
    case WatermarkAlign::kMiddle: break;
  }
  return (start + end) / 2 - size / 2;
}

// The record's file path as a C string even when it fills all 260 bytes.
std::string FileOf(const WatermarkBlock& block) {
  // strnlen stops at kPathBytes, so a buffer with no terminating zero is never read past its end.
  return std::string(block.WatermarkFile, strnlen(block.WatermarkFile, kPathBytes));
}

HBITMAP LoadPicture(const WatermarkBlock& block) {
  // Built-in texts come from the module's resources, chosen by size and outline. Any other index
  // loads the record's file, and an empty path gives no picture.
  if (const UINT id = PreviewPictureId(block); id != 0) {
    return static_cast<HBITMAP>(LoadImage(ModuleInstance, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  }
  const std::string path = FileOf(block);
  if (path.empty()) return 0;
  return static_cast<HBITMAP>(LoadImage(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

// Every pixel that is not pure white takes `color`. The generated pictures
// are 24-bit sections, recolored in their bits; any other format goes pixel
// by pixel through the DC.
void Recolor(const SelectedPicture& picture, COLORREF color) {
  DIBSECTION section{};
  // GetObject returns the full DIBSECTION size only for a section, so a plain bitmap fails this
  // test and takes the GetPixel path below.
  const bool dib = GetObject(picture.picture(), sizeof section, &section) == static_cast<int>(sizeof section);
  const BITMAP& bm = section.dsBm;
  // This is 3 or 4 bytes a pixel; for 32-bit pixels the fourth byte is stepped over and left as it
  // was.
  const int bytes = bm.bmBitsPixel / 8;
  if (dib && bm.bmBits != nullptr && (bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32)) {
    const BYTE b = GetBValue(color), g = GetGValue(color), r = GetRValue(color);
    for (LONG y = 0; y < bm.bmHeight; ++y) {
      BYTE* p = static_cast<BYTE*>(bm.bmBits) + static_cast<std::size_t>(y) * bm.bmWidthBytes;
      for (LONG x = 0; x < bm.bmWidth; ++x, p += bytes) {
        // Section bytes run blue, green, red, hence the order of the writes. Pure white stays as
        // the background.
        if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
        p[0] = b;
        p[1] = g;
        p[2] = r;
      }
    }
    return;
  }
  BITMAP plain{};
  if (GetObject(picture.picture(), sizeof plain, &plain) == 0) return;
  for (LONG y = 0; y < plain.bmHeight; ++y) {
    for (LONG x = 0; x < plain.bmWidth; ++x) {
      // The mask drops the high byte of the returned COLORREF before comparing with white.
      if ((GetPixel(picture.dc(), x, y) & 0xFFFFFF) != kWhite) SetPixelV(picture.dc(), x, y, color);
    }
  }
}

}  // namespace

COLORREF PreviewColor(int32_t color, int32_t density, bool palette) {
  const WatermarkRgb c = WatermarkColorOf(color, density);
  // With a palette, PALETTERGB makes GDI match the nearest entry of the selected palette rather
  // than dither.
  return palette ? PALETTERGB(c.red, c.green, c.blue) : RGB(c.red, c.green, c.blue);
}

UINT PreviewPictureId(const WatermarkBlock& block) {
  if (!IsBuiltInWatermark(block.WatermarkIndex)) return 0;
  // The IsBuiltInWatermark test above keeps this index within 0..7.
  const PreviewPictures& p = kPreviewPictures[block.WatermarkIndex];
  const bool large = UsesLargePicture(block.WatermarkSize);
  const bool outline = block.WatermarkOutline != 0;
  if (large) return outline ? p.largeOutline : p.large;
  return outline ? p.smallOutline : p.small;
}

double PreviewScale(int32_t index, int32_t size) { return WatermarkScale(index, size); }

// Each product is truncated. A 200-pixel user picture at size 4 gets f = 1.0, so 200, then halved
// to 100. "DRAFT" small at size 0 gives 66 * 0.35355, truncated to 23.
SIZE PreviewExtent(int32_t index, int32_t size, int width, int height) {
  const double f = PreviewScale(index, size);
  SIZE extent{static_cast<LONG>(width * f), static_cast<LONG>(height * f)};
  if (!IsBuiltInWatermark(index)) {
    extent.cx = static_cast<LONG>(extent.cx * kUserPictureScale);
    extent.cy = static_cast<LONG>(extent.cy * kUserPictureScale);
  }
  return extent;
}

POINT PreviewPlace(int32_t position, const RECT& frame, int width, int height) {
  const WatermarkAnchor anchor = AnchorOf(position);
  return {AlongAxis(anchor.horizontal, frame.left, frame.right, width),
          AlongAxis(anchor.vertical, frame.top, frame.bottom, height)};
}

std::array<PALETTEENTRY, 256> PreviewPaletteEntries(const WatermarkBlock& block, HDC dc) {
  std::array<PALETTEENTRY, 256> entries{};
  // Entry i holds the color whose unsaturated components are i, so every density's v from 0 to 192
  // has its exact entry.
  if (IsBuiltInWatermark(block.WatermarkIndex)) {
    const WatermarkSaturation s = kWatermarkSaturation[ShownColor(block.WatermarkColor)];
    for (int i = 0; i < 256; ++i) {
      entries[i] = {WatermarkComponent(s.red, i), WatermarkComponent(s.green, i), WatermarkComponent(s.blue, i),
                    PC_RESERVED};
    }
    return entries;
  }
  // A user picture gets the halftone palette. If that palette cannot be made, the entries stay
  // zero but are still flagged.
  if (const HPALETTE halftone = CreateHalftonePalette(dc); halftone != 0) {
    GetPaletteEntries(halftone, 0, static_cast<UINT>(entries.size()), entries.data());
    DeleteObject(halftone);
  }
  for (PALETTEENTRY& e : entries) e.peFlags = PC_RESERVED;
  return entries;
}

void DrawPreview(HDC dc, const RECT& frame, const WatermarkBlock& block, HPALETTE palette) {
  // The brush origin is set after choosing HALFTONE, as that mode needs it.
  const int savedMode = SetStretchBltMode(dc, HALFTONE);
  POINT savedOrigin{};
  SetBrushOrgEx(dc, frame.left, frame.top, &savedOrigin);
  // The clip keeps both the white fill and the picture inside the frame's 2-pixel edge.
  IntersectClipRect(dc, frame.left + kFrameInset, frame.top + kFrameInset, frame.right - kFrameInset,
                    frame.bottom - kFrameInset);

  // The picture is reloaded on each draw, so recoloring changes only this copy and not the
  // resource or file.
  const SelectedPicture picture(dc, LoadPicture(block));
  SIZE extent{};
  POINT place{};
  if (picture.ok()) {
    if (IsBuiltInWatermark(block.WatermarkIndex)) {
      // Only built-in texts take the chosen color and density; a user picture keeps its own
      // colors.
      Recolor(picture, PreviewColor(block.WatermarkColor, block.WatermarkDensity, palette != 0));
    }
    BITMAP bm{};
    GetObject(picture.picture(), sizeof bm, &bm);
    extent = PreviewExtent(block.WatermarkIndex, block.WatermarkSize, bm.bmWidth, bm.bmHeight);
    place = PreviewPlace(block.WatermarkPosition, frame, extent.cx, extent.cy);
  }

  // The palette is selected and realized before the fill and the blit, so both map to its entries.
  const HPALETTE savedPalette = palette != 0 ? SelectPalette(dc, palette, FALSE) : 0;
  if (palette != 0) RealizePalette(dc);

  // The frame is cleared even when no picture loaded, leaving just white.
  if (const HBRUSH white = CreateSolidBrush(kWhite); white != 0) {
    FillRect(dc, &frame, white);
    DeleteObject(white);
  }
  if (picture.ok()) {
    BITMAP bm{};
    GetObject(picture.picture(), sizeof bm, &bm);
    StretchBlt(dc, place.x, place.y, extent.cx, extent.cy, picture.dc(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  }

  // The DC's palette, brush origin and stretch mode are put back as they were.
  if (palette != 0) SelectPalette(dc, savedPalette, FALSE);
  SetBrushOrgEx(dc, savedOrigin.x, savedOrigin.y, nullptr);
  SetStretchBltMode(dc, savedMode);
}

}  // namespace velko::ui
