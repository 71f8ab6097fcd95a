// Rebuilding the sheets a printer would print from a printer-data file
// (a version 2 job or a version 1 page): block records become their two or
// four colors with each pixel's choice, tiles and lines become black dots,
// blank strips stay white paper.
//
// Reading is done in two steps so that nothing is allocated on the file's
// word alone: ReadJob walks every chunk of every sheet and checks that the
// calls (or lines) follow the coder's calling rule and cover each sheet;
// only then does DecodeSheet paint a sheet, one band at a time, into a
// RasterSink.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "print/documents/image.h"
#include "print/job/printer_data.h"
#include "print/raster.h"

namespace velko::print {

// The most sheets a job may hold, and the largest sheet (as 8-bit RGB) the
// decoder accepts: more than A3 at 1200 dpi.
inline constexpr uint32_t kMaxSheets = 1000000;
inline constexpr uint64_t kMaxSheetBytes = kMaxImageBytes;

// How one sheet (or a version 1 page) was coded.
struct SheetLayout {
  CoderKind coder = CoderKind::kFine;
  uint32_t width = 0, height = 0;
  uint32_t bandRows = 0, stride = 0;
  int32_t padBlocks = 0;
};

struct SheetEntry {
  SheetLayout layout;
  std::size_t chunks = 0;  // offset of the sheet's first chunk
};

struct JobInfo {
  // Version 2: the file's header. Version 1: made from the page header,
  // one sheet of one copy. First, so that its fields lie aligned.
  JobHeader header{};
  uint16_t version = 0;
  std::vector<SheetEntry> sheets;
};

// The job's header and sheets. WrongKindError when DATA is not printer data;
// PrintError naming NAME, what is wrong and the byte offset when a header
// makes no sense, the file is truncated, or a sheet's calls or lines do not
// cover it as the coder would have made them.
JobInfo ReadJob(std::span<const uint8_t> data, const std::string& name);

// Passes sheet INDEX (from 0) of a job read by ReadJob to SINK: StartPage,
// its rows, EndPage. Memory: one band of the sheet.
void DecodeSheet(std::span<const uint8_t> data, const JobInfo& job, uint32_t index, RasterSink& sink,
                 const std::string& name);

// Sheet INDEX as an image.
RgbImage DecodeSheetImage(std::span<const uint8_t> data, const JobInfo& job, uint32_t index,
                          const std::string& name);

// The first sheet of DATA (the page of a version 1 file).
RgbImage DecodePrinterData(std::span<const uint8_t> data, const std::string& name);

}  // namespace velko::print
