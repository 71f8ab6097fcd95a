// The orchestrator: one plan from the record, the documents read in order
// into the sheets, the sheets coded into a job file that is put in place
// only when everything succeeded.
#include "print/print_job.h"

#include <cmath>

#include "print/documents/image.h"
#include "print/documents/test_page.h"
#include "print/job/job_writer.h"
#include "print/output_file.h"
#include "print/print_error.h"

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
    if (request_.progress) request_.progress(sheets_, 0);
  }
  void EndJob() override { writer_.EndJob(); }
  uint32_t sheets() const { return sheets_; }

 private:
  RasterSink& writer_;
  const JobRequest& request_;
  uint32_t sheets_ = 0;
};

// A page held in memory, passed on as one sheet.
void PassPage(const RgbImage& page, double dpi, RasterSink& sink) {
  sink.StartPage({page.width(), page.height(), dpi, dpi});
  for (uint32_t y = 0; y < page.height(); ++y) sink.WriteLine(page.Row(y));
  sink.EndPage();
}

int32_t Hundredths(uint32_t pixels, double dpi) { return int32_t(std::lround(pixels * 2540.0 / dpi)); }

}  // namespace

JobSummary PrintJob(const JobRequest& request, const std::filesystem::path& output) {
  JobPlan plan = PlanJob(request.record, request.coder);
  if (request.noConvert) plan.convert = 0;
  plan.padBlocks = request.padBlocks;

  // Read what is cheap to find wrong before the output is touched.
  std::vector<RgbImage> pages;
  if (request.documents.empty()) {
    pages.push_back(MakeTestPage(uint32_t(plan.dpi)));
  } else {
    for (const auto& document : request.documents) pages.push_back(ReadImage(document));
  }
  plan.sheetWidth = pages.front().width();
  plan.sheetHeight = pages.front().height();
  plan.sheetWidthHmm = Hundredths(plan.sheetWidth, plan.dpi);
  plan.sheetHeightHmm = Hundredths(plan.sheetHeight, plan.dpi);

  OutputFile file(output);
  JobWriter writer(plan, file.stream());
  SheetCounter sheets(writer, request);
  sheets.StartJob();
  for (const RgbImage& page : pages) PassPage(page, plan.dpi, sheets);
  sheets.EndJob();
  file.Commit();

  JobSummary summary;
  summary.pages = uint32_t(pages.size());
  summary.sheets = sheets.sheets();
  summary.copies = plan.copies;
  summary.bytes = writer.bytes();
  return summary;
}

}  // namespace velko::print
