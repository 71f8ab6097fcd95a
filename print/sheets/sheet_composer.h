// Composing sheets: document pages in (a RasterSink), printed sheets out
// (another RasterSink), as the sheet plan says - each page fitted into its
// box at the table's scale, watermarked, placed centred in its cell, the
// border drawn, the sheet turned for landscape, the density curve and toner
// saving applied to the sheet's colors.
//
//   SheetComposer composer(PlanSheets(record, dpi), PlanSheetColors(record),
//                          WatermarkLayer::Make(record.Watermark, box.width, box.height, dpi, &warning),
//                          jobWriter);
//   ReadDocument(path, plan.pageBox, pages, composer);   // between StartJob and EndJob
//
// Pages of any size are fitted into the page box (print/sheets/page_fitter.h);
// the watermark layer is made for the page box and laid on the box's rows.
// Memory: one page per sheet on an unturned sheet streams - each page row
// becomes a sheet row at once and only a few rows are held; two or four
// pages per sheet, or a landscape page on the turned sheet, hold one sheet
// raster (the sheet's width x height x 3 bytes). Sheets are written whole:
// a page that ends early is completed with white rows. Density and toner
// saving: print/sheets/sheet_colors.h.
#pragma once

#include <memory>
#include <optional>

#include "print/raster.h"
#include "print/sheets/sheet_plan.h"
#include "print/sheets/watermark.h"

namespace velko::print {

// Color adjustments on the sheet's rows, decided once from the record.
struct SheetColorPlan {
  bool density = false;           // DensityBlock.Gannma
  int32_t black = 0, cyan = 0, magenta = 0, yellow = 0;  // -10..10, clamped
  bool tonerSave = false;
};
SheetColorPlan PlanSheetColors(const SettingsRecord& record);

class SheetComposer : public RasterSink {
 public:
  // SHEETS receives StartPage/WriteLine/EndPage for each sheet; the job
  // calls pass through.
  SheetComposer(const SheetPlan& plan, const SheetColorPlan& colors, std::optional<WatermarkLayer> watermark,
                RasterSink& sheets);
  ~SheetComposer() override;

  void StartJob() override;
  void StartPage(const PageFormat& format) override;
  void WriteLine(const uint8_t* rgb) override;
  void EndPage() override;
  // Prints a sheet that is only partly filled, then ends the job.
  void EndJob() override;

  uint32_t sheetsPrinted() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velko::print
