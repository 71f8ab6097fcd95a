// velko print: prints documents (or the built-in test page) as the driver
// does - sheets composed as the settings record says, coded band by band
// through VelkoSB's coders, colors converted through the table the driver
// gets for the record - into a job file (print/FORMAT.md); optionally the
// MH sheets as a TIFF, and how the decoded sheet compares with what was
// coded.
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "color/color_table.h"
#include "host/script/parser.h"
#include "host/script/record_fields.h"
#include "print/job/bilevel.h"
#include "print/job/compare.h"
#include "print/job/job_writer.h"
#include "print/job/mapped_file.h"
#include "print/job/mh_tiff.h"
#include "print/job/page_decoder.h"
#include "print/output_file.h"
#include "print/print_error.h"
#include "print/print_job.h"
#include "tools/velko/commands.h"
#include "tools/velko/driver_table.h"
#include "tools/velko/files.h"

namespace velko::cli {
namespace {

// Filled in by the parser for the print subcommand and read by RunPrint. An empty string means the
// option was not given: no --settings takes the driver's defaults, no --pages prints every page,
// and no --tiff writes no TIFF.
struct PrintCommandOptions {
  std::vector<std::string> documents;
  std::string output;
  std::string coder;  // empty: the record's print and color modes choose
  std::string settings;
  // Each --set FIELD=VALUE in command-line order; JobRecord applies them in that order, so a later
  // assignment to the same field wins.
  std::vector<std::string> sets;
  std::string pages;
  bool noConvert = false;
  int32_t padBlocks = 0;
  std::string tiff;
  bool compare = false;
};

// Its keys are the same five names the --coder option's IsMember check allows, so the lookup in
// RunPrint always finds a checked name.
const std::map<std::string, print::CoderKind, std::less<>> kCoders = {
    {"quick", print::CoderKind::kQuick}, {"fine", print::CoderKind::kFine}, {"fine2", print::CoderKind::kFine2},
    {"mono", print::CoderKind::kMono},   {"mh", print::CoderKind::kMh},
};

// True when PATH is where standard output goes, whatever it is (a pipe, a
// terminal, a file).
bool IsStandardOutput(const std::string& path) {
  // Device and inode together identify a file whatever path or link names it, so -o /dev/stdout
  // counts as standard output. A path that cannot be stat'ed gives false.
  struct stat named {}, out {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && named.st_dev == out.st_dev &&
         named.st_ino == out.st_ino;
}

// Only mono and mh are bi-level; quick, fine and fine2 code color blocks.
bool IsColorCoder(print::CoderKind coder) {
  return coder != print::CoderKind::kMono && coder != print::CoderKind::kMh;
}

// The record of this job: the settings file (or the driver's defaults) with
// each --set applied in order. UsageError naming what is wrong.
SettingsRecord JobRecord(const PrintCommandOptions& options) {
  // The settings file is read whole before any --set is applied to the record.
  SettingsRecord record = options.settings.empty() ? DriverDefaultSettings() : ReadSettingsFile(options.settings);
  for (const std::string& set : options.sets) {
    auto parsed = script::ParseFieldAssignment(set);
    // The first malformed --set stops the run as bad usage, before any later one is applied.
    if (const auto* error = std::get_if<std::string>(&parsed)) throw UsageError("print: --" + *error);
    const auto& assignment = std::get<script::FieldAssignment>(parsed);
    script::WriteField(record, assignment.field, assignment.value);
  }
  return record;
}

// Writing the job over one of its inputs would destroy it before it is read.
void CheckOutputIsNoInput(const PrintCommandOptions& options) {
  // The settings file is an input only when one was given.
  std::vector<std::string> inputs = options.documents;
  if (!options.settings.empty()) inputs.push_back(options.settings);
  for (const std::string& input : inputs) {
    // Both the job and the TIFF are checked against every input; an empty name is an output not
    // asked for and is skipped.
    for (const std::string& out : {options.output, options.tiff}) {
      if (!out.empty() && print::IsSameFile(out, input)) {
        throw UsageError(fmt::format("print: the output {} is the same file as the input {}", out, input));
      }
    }
  }
  // Equal names are refused without asking IsSameFile.
  if (!options.tiff.empty() &&
      (options.tiff == options.output || print::IsSameFile(options.tiff, options.output))) {
    throw UsageError(fmt::format("print: --tiff {} is the same file as the job's output", options.tiff));
  }
}

// The first sheet of the job as it went to the coder, for --compare.
class SheetKeeper : public print::RasterSink {
 public:
  // Every sheet is counted, but only the first gets an image; row_ restarts on each sheet.
  void StartPage(const print::PageFormat& format) override {
    if (++sheets_ == 1) sheet_ = print::RgbImage(format.width, format.height);
    row_ = 0;
  }
  void WriteLine(const uint8_t* rgb) override {
    // Copies width × 3 bytes into the next row of the first sheet and ignores the lines of later
    // sheets. This relies on a sheet sending no more lines than its format's height.
    if (sheets_ == 1) std::copy(rgb, rgb + 3 * std::size_t(sheet_.width()), sheet_.Row(row_++));
  }
  void EndPage() override {}
  uint32_t sheets() const { return sheets_; }
  const print::RgbImage& sheet() const { return sheet_; }

 private:
  print::RgbImage sheet_;
  uint32_t sheets_ = 0, row_ = 0;
};

// What the coder was given in device colors: the sheet through the job's
// color table as the coders convert (black and white never), or dithered
// for the bi-level coders.
print::RgbImage CodedReference(const print::RgbImage& sheet, const print::JobPlan& plan, int32_t convert) {
  // For mono and mh the reference is the sheet dithered by BilevelPage, as those coders get it.
  if (!IsColorCoder(plan.coder)) return print::BilevelPage(sheet);
  // With convert 0 the colors are stored as computed, so the reference is the sheet itself.
  if (convert == 0) return sheet;
  print::RgbImage mapped = sheet;
  const color::TableLookup lookup(color::TableView(plan.table));
  for (uint32_t y = 0; y < mapped.height(); ++y) {
    uint8_t* p = mapped.Row(y);
    for (uint32_t x = 0; x < mapped.width(); ++x, p += 3) {
      // Pure black and pure white never go through the table. For example, (0,0,0) stays as it is,
      // but (0,0,1) is mapped.
      const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0, white = p[0] == 255 && p[1] == 255 && p[2] == 255;
      if (!black && !white) lookup.Map(p[0], p[1], p[2], &p[0], &p[1], &p[2]);
    }
  }
  return mapped;
}

std::string Decibels(double psnr) {
  // PSNR is infinite when the two images are equal; otherwise it is shown with two decimals, for
  // example 34.567 becomes "34.57 dB".
  return std::isinf(psnr) ? std::string("inf (identical)") : fmt::format("{:.2f} dB", psnr);
}

void ReportComparison(const PrintCommandOptions& options, const SheetKeeper& kept, const print::JobPlan& plan,
                      int32_t convert) {
  // Only the first sheet was kept, so a job of zero or several sheets gets no comparison.
  if (kept.sheets() != 1) {
    fmt::print("compare: the job has {} sheets; --compare looks at single-sheet jobs only\n", kept.sheets());
    return;
  }
  // The job is read back from its file and decoded with the same DecodeSheetImage that `velko
  // decode` uses, so the figures describe what was written.
  const print::MappedFile job(options.output);
  const print::JobInfo info = print::ReadJob(job.bytes(), options.output);
  const print::RgbImage decoded = print::DecodeSheetImage(job.bytes(), info, 0, options.output);
  const print::RgbImage& sheet = kept.sheet();
  // For example, a 100 × 100 sheet is 30,000 RGB bytes; a 3,000-byte job gives 0.1000, and its
  // 1-bit ratio is 3,000 × 8 / 10,000 = 2.4000.
  const double rgbBytes = 3.0 * sheet.width() * sheet.height();
  const double size = double(job.bytes().size());
  fmt::print("compare: {} bytes, {:.4f} of the sheet as 24-bit RGB", job.bytes().size(), size / rgbBytes);
  if (!IsColorCoder(plan.coder)) fmt::print(", {:.4f} of it as 1-bit", size * 8 / (rgbBytes / 3));
  fmt::print("\n");
  // Names the reference that CodedReference builds, case by case in the same order.
  const char* what = !IsColorCoder(plan.coder) ? "the sheet halftoned to 1 bit, as the coder got it"
                     : convert != 0           ? "the sheet's colors through the job's color table"
                                              : "the sheet, coded without conversion";
  fmt::print("compare: coder loss {} - the decoded sheet against {}\n",
             Decibels(print::Psnr(decoded, CodedReference(sheet, plan, convert))), what);
  // The second figure sets apart what halftoning or the color table changed from what coding lost.
  if (!IsColorCoder(plan.coder)) {
    fmt::print("compare: {} - the decoded sheet against the sheet before halftoning (the loss of printing in "
               "black dots, not of coding)\n",
               Decibels(print::Psnr(decoded, sheet)));
  } else if (convert != 0) {
    fmt::print("compare: {} - the decoded sheet against the sheet before the color table (not a coding loss: the "
               "job holds device colors, the table's change is in it)\n",
               Decibels(print::Psnr(decoded, sheet)));
  }
}

// "sheet 3, 41.2 pages per minute" on one line of a terminal.
class ProgressLine {
 public:
  // Rates are measured from construction, so time spent reading documents counts.
  explicit ProgressLine(bool shown) : shown_(shown), start_(std::chrono::steady_clock::now()) {}
  void Sheet(uint32_t done, uint32_t expected) {
    if (!shown_) return;
    // For example, 6 sheets after 30 seconds is 0.5 minutes, shown as 12.0 pages per minute.
    const double minutes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() / 60.0;
    const std::string of = expected > 0 ? fmt::format(" of {}", expected) : std::string();
    // The carriage return brings the cursor back, so each call overwrites the previous line.
    fmt::print(stderr, "\rprint: sheet {}{}, {:.1f} pages per minute ", done, of,
               minutes > 0 ? done / minutes : 0.0);
    printed_ = true;
  }
  // Ends the line, so that what follows starts on its own.
  void Done() {
    // printed_ makes sure the newline is written once, and only after a progress line. The
    // destructor calls this too, so an exception also leaves the line ended.
    if (printed_) fmt::print(stderr, "\n");
    printed_ = false;
  }
  ~ProgressLine() { Done(); }
  bool shown() const { return shown_; }

 private:
  bool shown_, printed_ = false;
  std::chrono::steady_clock::time_point start_;
};

std::string Count(uint32_t n, const char* one, const char* many) {
  // For example, Count(1, "page", "pages") gives "1 page", and 0 gives "0 pages".
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

void RunPrint(const PrintCommandOptions& options) {
  std::optional<print::CoderKind> coder;
  if (!options.coder.empty()) coder = kCoders.at(options.coder);
  // Everything cheap is checked before a document is read.
  print::JobRequest request;
  // The record is built first because bad --set or --settings input is a usage error that needs no
  // documents.
  request.record = JobRecord(options);
  if (!options.pages.empty()) {
    try {
      // A parse failure becomes a usage error that quotes the --pages text.
      request.pages = print::PageSelection::Parse(options.pages);
    } catch (const print::PrintError& e) {
      throw UsageError(fmt::format("print: --pages {}: {}", options.pages, e.what()));
    }
  }
  CheckOutputIsNoInput(options);
  // The coder given with --coder, or else the one the record implies; it is used for the --tiff
  // check and the report. request.coder keeps the optional unchanged.
  const print::CoderKind chosen = coder.value_or(print::CoderOfRecord(request.record));
  // The TIFF is built from MH lines, so only the mh coder can give one.
  if (!options.tiff.empty() && chosen != print::CoderKind::kMh) {
    throw UsageError("print: --tiff writes MH lines; use it with --coder mh");
  }
  for (const std::string& document : options.documents) request.documents.emplace_back(document);
  request.coder = coder;
  request.noConvert = options.noConvert;
  request.padBlocks = options.padBlocks;
  request.warn = [](const std::string& message) { fmt::print(stderr, "velko: warning: {}\n", message); };
  SheetKeeper kept;
  if (options.compare) request.sheetTap = &kept;
  // The progress line is shown only when standard error is a terminal. Only then is the expected
  // sheet count worked out.
  ProgressLine progress(::isatty(STDERR_FILENO) == 1);
  if (progress.shown()) request.expectedSheets = print::ExpectedSheets(request);
  request.progress = [&progress](uint32_t done, uint32_t expected) {
    // Nothing is shown for a job of one sheet: the line appears from the second sheet on, or as
    // soon as more than one sheet is expected.
    if (done > 1 || expected > 1) progress.Sheet(done, expected);
  };

  print::JobSummary summary;
  try {
    summary = print::PrintJob(request, options.output);
  } catch (const print::PrintError& e) {
    // The progress line is ended first, so the error starts on a line of its own.
    progress.Done();
    throw WorkError(fmt::format("print: {}", e.what()));
  }
  progress.Done();
  const std::string source = options.documents.empty() ? "the test page"
                             : options.documents.size() == 1 ? options.documents.front()
                                                             : fmt::format("{} documents", options.documents.size());
  // A job written to standard output keeps it for itself.
  std::FILE* report = IsStandardOutput(options.output) ? stderr : stdout;
  fmt::print(report, "printed {} ({} on {}, {}) with the {} coder to {}: {} bytes\n", source,
             Count(summary.pages, "page", "pages"), Count(summary.sheets, "sheet", "sheets"),
             Count(summary.copies, "copy", "copies"), print::CoderName(chosen), options.output, summary.bytes);
  try {
    if (!options.tiff.empty()) {
      // The TIFF is made from the job file only after PrintJob has finished writing it.
      const print::MappedFile job(options.output);
      print::OutputFile tiff(options.tiff);
      tiff.Write(print::MhTiffFromPrinterData(job.bytes(), options.output));
      tiff.Commit();
      fmt::print("wrote the coded sheets as a TIFF to {}\n", options.tiff);
    }
    if (options.compare) {
      // The plan is worked out again from the same record and optional coder, to get the coder and
      // color table for the reference. --no-convert forces convert to 0.
      const print::JobPlan plan = print::PlanJob(request.record, coder);
      ReportComparison(options, kept, plan, options.noConvert ? 0 : plan.convert);
    }
  } catch (const print::PrintError& e) {
    throw WorkError(fmt::format("print: {}", e.what()));
  }
}

void AddPrintCommand(CLI::App& app) {
  auto options = std::make_shared<PrintCommandOptions>();
  CLI::App* cmd = app.add_subcommand("print", "Print documents to a job file through VelkoSB's coders (the main job)");
  cmd->add_option("documents", options->documents,
                  "PDF, PostScript, PWG/CUPS raster, PNG, JPEG, TIFF or PNM (default: the built-in A4 test page)")
      ->check(CLI::ExistingFile);
  cmd->add_option("-o,--output", options->output, "write the job here (format: print/FORMAT.md)")->required();
  cmd->add_option("--settings", options->settings, "raw 3,376-byte settings record (default: the driver's defaults)")
      ->check(CLI::ExistingFile);
  cmd->add_option("--set", options->sets, "FIELD=VALUE: a field of the record for this job, named as `set` of "
                                          "`velko sheet` names it (PagesPerSheet=1, WatermarkName=DRAFT)");
  cmd->add_option("--pages", options->pages, "pages of each document to print: 1-3,7 or 5- or -2");
  cmd->add_option("--coder", options->coder,
                  "quick, fine, fine2 (color blocks), mono (tiles) or mh (MH lines); default: as the record's "
                  "print mode and color mode say")
      ->check(CLI::IsMember({"quick", "fine", "fine2", "mono", "mh"}));
  cmd->add_flag("--no-convert", options->noConvert, "store block colors as computed, not through the color table");
  cmd->add_option("--pad", options->padBlocks, "white records appended to every strip")
      ->check(CLI::Range(0, 65535));
  cmd->add_option("--tiff", options->tiff, "with --coder mh: also write the coded sheets as a TIFF (CCITT RLE)");
  cmd->add_flag("--compare", options->compare,
                "decode a single-sheet job and report its size and how far it is from what was coded");
  // The options are shared with the callback through a shared_ptr, so they outlive this function
  // until parsing fills them.
  cmd->callback([options] { RunPrint(*options); });
}

}  // namespace

VELKO_COMMAND(20, AddPrintCommand);

}  // namespace velko::cli
