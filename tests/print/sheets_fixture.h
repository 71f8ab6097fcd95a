// Pieces the sheet composing tests share: a sink that keeps every sheet,
// records for a paper choice, pages of one color with a mark, and the
// bounding box of what is printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "print/raster.h"
#include "print/sheets/sheet_composer.h"
#include "print/sheets/sheet_plan.h"

namespace velko::print::test {

struct Rgb {
  uint8_t r = 255, g = 255, b = 255;
  bool operator==(const Rgb&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  }
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

struct Sheet {
  PageFormat format;
  std::vector<uint8_t> rgb;
  uint32_t rows = 0;
  Rgb At(uint32_t x, uint32_t y) const {
    const uint8_t* p = rgb.data() + (std::size_t(y) * format.width + x) * 3;
    return {p[0], p[1], p[2]};
  }
};

// Keeps every sheet; counts the job calls and rows.
class CaptureSink : public RasterSink {
 public:
  void StartJob() override { ++jobsStarted; }
  void StartPage(const PageFormat& format) override {
    sheets.push_back(Sheet{format, {}, 0});
    sheets.back().rgb.reserve(std::size_t(format.width) * format.height * 3);
  }
  void WriteLine(const uint8_t* rgb) override {
    Sheet& s = sheets.back();
    s.rgb.insert(s.rgb.end(), rgb, rgb + std::size_t(s.format.width) * 3);
    ++s.rows;
    ++rowsWritten;
  }
  void EndPage() override { ++sheetsEnded; }
  void EndJob() override { ++jobsEnded; }

  std::vector<Sheet> sheets;
  int jobsStarted = 0, jobsEnded = 0, sheetsEnded = 0;
  uint64_t rowsWritten = 0;
};

// A record for PAPER on OUTPUT, portrait, one page per sheet, no border.
inline SettingsRecord RecordFor(int32_t paper, int32_t output = 548, int32_t orientation = 1,
                                int32_t pagesPerSheet = 0) {
  SettingsRecord record{};
  record.PaperSize = paper;
  record.OutputSize = output;
  record.Orientation = orientation;
  record.PagesPerSheet = pagesPerSheet;
  record.Copies = 1;
  return record;
}

// Pixel (x, y) of a page of WIDTH x HEIGHT.
using PagePainter = std::function<Rgb(uint32_t x, uint32_t y)>;

inline void FeedPage(RasterSink& sink, uint32_t width, uint32_t height, const PagePainter& paint,
                     double dpi = 60) {
  sink.StartPage(PageFormat{width, height, dpi, dpi});
  std::vector<uint8_t> row(std::size_t(width) * 3);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const Rgb c = paint(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    sink.WriteLine(row.data());
  }
  sink.EndPage();
}

inline PagePainter Solid(Rgb color) {
  return [color](uint32_t, uint32_t) { return color; };
}

struct Box {
  uint32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.x << "," << b.y << " " << b.width << "x" << b.height << "}";
  }
};

// The smallest box holding every pixel of SHEET inside AREA that is not
// white; empty when there is none.
inline Box InkBox(const Sheet& sheet, Box area = {}) {
  if (area.width == 0) area = {0, 0, sheet.format.width, sheet.format.height};
  uint32_t x0 = UINT32_MAX, y0 = UINT32_MAX, x1 = 0, y1 = 0;
  for (uint32_t y = area.y; y < area.y + area.height; ++y) {
    for (uint32_t x = area.x; x < area.x + area.width; ++x) {
      if (sheet.At(x, y) == kWhite) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x0 == UINT32_MAX) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Runs PAGES pages through a composer for RECORD at DPI; page N (from 0) is
// painted by PAINT(N).
inline CaptureSink Compose(const SettingsRecord& record, uint32_t pages,
                           const std::function<PagePainter(uint32_t)>& paint, double dpi = 60) {
  const SheetPlan plan = PlanSheets(record, dpi);
  CaptureSink sink;
  SheetComposer composer(plan, PlanSheetColors(record), std::nullopt, sink);
  composer.StartJob();
  for (uint32_t n = 0; n < pages; ++n) FeedPage(composer, plan.pageBox.width, plan.pageBox.height, paint(n), dpi);
  composer.EndJob();
  EXPECT_EQ(composer.sheetsPrinted(), sink.sheets.size());
  return sink;
}

}  // namespace velko::print::test
