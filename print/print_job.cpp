// The orchestrator: the plans made once from the record, the documents read
// in order through the sheet composer into the job writer, and the job file
// put in place only when everything succeeded. Nothing here holds a page:
// rows flow from the reader through the composer into the coder's bands.
#include "print/print_job.h"

#include <optional>
#include <string>

#include "print/documents/ghostscript.h"

#include "print/job/job_writer.h"
#include "print/job/page_printer.h"
#include "print/output_file.h"
#include "print/print_error.h"
#include "print/sheets/sheet_composer.h"
#include "print/sheets/sheet_plan.h"
#include "print/sheets/watermark.h"

namespace velko::print {
namespace {

// Passes the sheets to the writer (and the tap), counting them and
// reporting each finished one.
class SheetCounter : public RasterSink {
 public:
  SheetCounter(RasterSink& writer, const JobRequest& request) : writer_(writer), request_(request) {}

  void StartJob() override { writer_.StartJob(); }
  void StartPage(const PageFormat& format) override {
    writer_.StartPage(format);
    if (request_.sheetTap) request_.sheetTap->StartPage(format);
  }
  void WriteLine(const uint8_t* rgb) override {
    writer_.WriteLine(rgb);
    if (request_.sheetTap) request_.sheetTap->WriteLine(rgb);
  }
  void EndPage() override {
    writer_.EndPage();
    if (request_.sheetTap) request_.sheetTap->EndPage();
    ++sheets_;
    if (request_.progress) request_.progress(sheets_, request_.expectedSheets);
  }
  void EndJob() override { writer_.EndJob(); }
  uint32_t sheets() const { return sheets_; }

 private:
  RasterSink& writer_;
  const JobRequest& request_;
  uint32_t sheets_ = 0;
};

// The job plan with what the sheet plan knows: the sheet's size.
JobPlan PlanOf(const JobRequest& request, const SheetPlan& sheets) {
  JobPlan plan = PlanJob(request.record, request.coder);
  if (request.noConvert) plan.convert = 0;
  plan.padBlocks = request.padBlocks;
  plan.dpi = sheets.dpi;
  plan.sheetWidth = sheets.sheetWidth;
  plan.sheetHeight = sheets.sheetHeight;
  plan.sheetWidthHmm = sheets.sheet.width;
  plan.sheetHeightHmm = sheets.sheet.height;
  return plan;
}

// Reads DOCUMENT into SINK; a failure names the document.
uint32_t ReadNamed(const std::filesystem::path& document, const PageBox& box, const PageSelection& pages,
                   RasterSink& sink) {
  try {
    return ReadDocument(document, box, pages, sink);
  } catch (const PrintError& e) {
    if (std::string(e.what()).find(document.string()) != std::string::npos) throw;
    throw PrintError(document.string() + ": " + e.what());
  }
}

// Pages of DOCUMENT the selection keeps, or nullopt when that cannot be
// told without reading it.
std::optional<uint32_t> SelectedPages(const std::filesystem::path& document, const PageSelection& pages) {
  uint32_t count = 0;
  switch (DetectDocumentKind(document)) {
    case DocumentKind::kPdf: count = CountPdfPages(document, ReaderOptions::FromEnvironment()); break;
    case DocumentKind::kPng:
    case DocumentKind::kJpeg:
    case DocumentKind::kPnm: count = 1; break;
    default: return std::nullopt;
  }
  if (count == 0) return std::nullopt;
  uint32_t selected = 0;
  for (uint32_t page = 1; page <= count; ++page) selected += pages.Contains(page) ? 1 : 0;
  return selected;
}

}  // namespace

uint32_t ExpectedSheets(const JobRequest& request) {
  uint32_t pages = 0;
  try {
    if (request.documents.empty()) pages = 1;
    for (const auto& document : request.documents) {
      const std::optional<uint32_t> selected = SelectedPages(document, request.pages);
      if (!selected) return 0;
      pages += *selected;
    }
  } catch (const PrintError&) {
    return 0;  // the job itself will say what is wrong
  }
  const uint32_t perSheet = PlanSheets(request.record).pagesPerSheet;
  return (pages + perSheet - 1) / perSheet;
}

JobSummary PrintJob(const JobRequest& request, const std::filesystem::path& output) {
  const SheetPlan sheets = PlanSheets(request.record);
  const JobPlan plan = PlanOf(request, sheets);
  // A sheet too wide for the coder is refused before the output is touched.
  CheckPageFits(plan.sheetWidth, {plan.coder, plan.convert, plan.padBlocks});
  std::string warning;
  std::optional<WatermarkLayer> watermark =
      WatermarkLayer::Make(request.record.Watermark, sheets.pageBox.width, sheets.pageBox.height, sheets.dpi, &warning);
  if (!warning.empty() && request.warn) request.warn(warning);

  OutputFile file(output);
  JobWriter writer(plan, file.stream());
  SheetCounter counter(writer, request);
  SheetComposer composer(sheets, PlanSheetColors(request.record), std::move(watermark), counter);
  JobSummary summary;
  composer.StartJob();
  if (request.documents.empty()) {
    ReadTestPage(sheets.pageBox, composer);
    summary.pages = 1;
  }
  for (const auto& document : request.documents) summary.pages += ReadNamed(document, sheets.pageBox, request.pages, composer);
  composer.EndJob();
  if (counter.sheets() == 0) throw PrintError("nothing to print: the documents gave no page");
  file.Commit();

  summary.sheets = counter.sheets();
  summary.copies = plan.copies;
  summary.bytes = writer.bytes();
  return summary;
}

}  // namespace velko::print
