// The sheet plan: everything the settings record says about how document
// pages land on the printed sheet, read once when the job starts. No later
// stage looks at the record again. Sizes come from the tables the main page
// shows (ui/core, ui/pages/main_page_scale.h), never from a copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "print/documents/document.h"
#include "ui/core/settings_record.h"

namespace velko::print {

// A size in hundredths of a millimetre.
struct SizeHmm {
  int32_t width = 0;
  int32_t height = 0;
};

// Pixels of LENGTH hundredths of a millimetre at DPI, rounded to nearest.
uint32_t PixelsOf(int32_t hundredthsOfMm, double dpi);

// Where one document page lands on the sheet, in sheet pixels, before the
// sheet is turned (see SheetPlan::landscapeSheet).
struct Cell {
  uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct SheetPlan {
  double dpi = 600;
  SizeHmm paper;             // the document page (PaperSize, custom size), turned for landscape
  SizeHmm sheet;             // the printed sheet (OutputSize), always portrait
  uint32_t sheetWidth = 0;   // sheet pixels
  uint32_t sheetHeight = 0;
  int32_t scalePercent = 100;  // the scale table's entry for (paper, output, pages per sheet)
  PageBox pageBox;           // the document page at that scale, in pixels
  bool landscapeSheet = false;  // pages are laid on the sheet turned a quarter
  uint32_t pagesPerSheet = 1;   // 1, 2 or 4
  std::vector<Cell> cells;      // in the order pages fill them (TwoUpOrder, FourUpOrder)
  bool border = false;
  int32_t borderShape = 0;      // 0 rectangle, 1 corner marks
};

// The plan for RECORD at DPI.
SheetPlan PlanSheets(const SettingsRecord& record, double dpi = 600);

}  // namespace velko::print
