// The orchestrator: the plans made once from the record, the documents read
// in order through the sheet composer into the job writer, and the job file
// put in place only when everything succeeded. Nothing here holds a page:
// rows flow from the reader through the composer into the coder's bands.
#include "print/print_job.h"

#include <optional>
#include <string>

#include "print/documents/ghostscript.h"
#include "print/job_pipeline.h"
#include "print/output_file.h"
#include "print/print_error.h"
#include "print/sheets/sheet_plan.h"

namespace velko::print {
namespace {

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
  PipelineOptions options{request.coder, request.noConvert, request.padBlocks, {}, {}, request.warn, request.sheetTap};
  if (request.progress) {
    options.sheetDone = [&request](uint32_t sheets) { request.progress(sheets, request.expectedSheets); };
  }
  JobPipeline job(request.record, std::move(options));
  OutputFile file(output);
  job.Start(file.stream());
  JobSummary summary;
  if (request.documents.empty()) {
    ReadTestPage(job.pageBox(), job.pages());
    summary.pages = 1;
  }
  for (const auto& document : request.documents) summary.pages += ReadNamed(document, job.pageBox(), request.pages, job.pages());
  job.Finish();
  file.Commit();

  summary.sheets = job.sheets();
  summary.copies = job.plan().copies;
  summary.bytes = job.bytes();
  return summary;
}

}  // namespace velko::print
