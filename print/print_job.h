// A print job from end to end, as the 16-bit driver prints it: the settings
// record read once into the plans, each document read page by page,
// composed into sheets, coded into the job file. The command line and the
// printer application are two front ends over this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/documents/document.h"
#include "print/job/printer_data.h"
#include "print/raster.h"
#include "ui/core/settings_record.h"

namespace velko::print {

struct JobRequest {
  std::vector<std::filesystem::path> documents;  // empty: the built-in test page
  SettingsRecord record{};
  PageSelection pages;
  std::optional<CoderKind> coder;  // overrides the print mode's coder
  bool noConvert = false;
  int32_t padBlocks = 0;
  // Called after each sheet with (sheets so far, sheets expected or 0).
  std::function<void(uint32_t, uint32_t)> progress;
  // The sheets the caller expects (ExpectedSheets), passed to progress.
  uint32_t expectedSheets = 0;
  // Called with messages that do not stop the job (a damaged user watermark).
  std::function<void(const std::string&)> warn;
  // When set, also receives every sheet as it is coded (to compare the
  // decoded job with what was coded).
  RasterSink* sheetTap = nullptr;
};

struct JobSummary {
  uint32_t pages = 0;   // document pages read
  uint32_t sheets = 0;  // sheets of one copy
  uint32_t copies = 1;
  uint64_t bytes = 0;   // size of the job file
};

// How many sheets the job will print, counted before it runs: pages of
// PDFs (as Ghostscript counts them), single-page images, the test page,
// within the selection, over the pages per sheet. 0 when some document
// cannot tell ahead (PostScript, raster, TIFF, damaged files). It costs a
// short Ghostscript run per PDF: ask only when the answer is shown.
uint32_t ExpectedSheets(const JobRequest& request);

// Prints the job into OUTPUT, written beside it and renamed into place only
// when the whole job succeeded. PrintError naming the file and what is
// wrong otherwise; OUTPUT is then untouched.
JobSummary PrintJob(const JobRequest& request, const std::filesystem::path& output);

}  // namespace velko::print
