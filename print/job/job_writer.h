// Coding the job: sheets in (a RasterSink), the job file out (FORMAT.md,
// version 2): a job header, then each sheet's body coded band by band
// through the VelkoSB coder the plan names, rows gathered into the band
// planes as they arrive, so no whole sheet is held.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "print/job/printer_data.h"
#include "print/raster.h"
#include "ui/core/settings_record.h"

namespace velko::print {

inline constexpr std::size_t kJobColorTableBytes = 14739;

// How the sheets are coded and what the job header tells the printer, read
// once from the record (and the command line's overrides).
struct JobPlan {
  CoderKind coder = CoderKind::kFine;
  int32_t convert = 1;       // the color coders' convert argument
  int32_t padBlocks = 0;
  uint32_t copies = 1;       // collated copies of the whole job
  std::array<uint8_t, kJobColorTableBytes> table{};  // used when convert != 0
  // Sheet size (the sheet plan's; PlanJob leaves it 0), resolution and the
  // fields that travel for the printer.
  double dpi = 600;
  uint32_t sheetWidth = 0, sheetHeight = 0;  // pixels
  int32_t sheetWidthHmm = 0, sheetHeightHmm = 0;
  int32_t paperTray = 7, mediaType = 0, outputSize = 0;
  bool monochrome = false;
  int32_t smoothing = 0, blackGeneration = 0, tonerSave = 0;
  // The remaining switches as the record holds them.
  int32_t trayOption = 0, trayOptionChoice = 0, trayOptionTray = 0;
  int32_t option1020 = 0, option1080 = 0, option1102 = 0, option1071 = 0;
  int32_t option1072Inverted = 0, option1081 = 0, option1073 = 0, option1226Inverted = 0;
};

// The plan for RECORD: monochrome (color mode 3) sheets halftoned and coded
// as tiles, others by the print mode's color coder (fast quick, normal
// fine, fine fine2; an unknown mode normal); CODER, when given, overrides.
// Convert 0 for "no color adjustment" (color mode 6), else 1 through the
// table thunk entry 0 builds for the record's ColorAdjustBlock. Copies
// clamped to 1..999. PrintError when the table cannot be had.
JobPlan PlanJob(const SettingsRecord& record, std::optional<CoderKind> coder = std::nullopt);

// The coder the record's print and color modes choose.
CoderKind CoderOfRecord(const SettingsRecord& record);

class JobWriter : public RasterSink {
 public:
  // Writes the job to OUT, an open file the caller owns and puts in place
  // when the job succeeded. When OUT cannot seek (a pipe), the header's
  // sheet count stays 0 and readers count the sheets. PrintError from every
  // call when a write fails or a sheet is too wide for the coder.
  JobWriter(const JobPlan& plan, std::FILE* out);
  ~JobWriter() override;

  void StartJob() override;
  void StartPage(const PageFormat& format) override;
  void WriteLine(const uint8_t* rgb) override;
  void EndPage() override;
  // Writes the end of the job and the sheet count into the header (the
  // copies travel in the header: the printer makes them).
  void EndJob() override;

  uint32_t sheets() const;
  uint64_t bytes() const;  // written so far

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velko::print
