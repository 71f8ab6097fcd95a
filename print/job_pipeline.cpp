// The composer and the writer of one job, joined by a sink that counts the
// sheets, asks before every row whether to go on and copies sheets to a tap.
#include "print/job_pipeline.h"

#include "print/job/page_printer.h"
#include "print/print_error.h"
#include "print/sheets/sheet_composer.h"
#include "print/sheets/sheet_plan.h"
#include "print/sheets/watermark.h"

namespace velko::print {
namespace {

// Sits between the composer and the job writer. Each call goes to the writer first and then to the
// tap. beforeRow runs ahead of every StartPage and WriteLine, so if it throws, the job stops
// before that sheet or row is coded.
class SheetCounter : public RasterSink {
 public:
  SheetCounter(RasterSink& writer, const PipelineOptions& options) : writer_(writer), options_(options) {}

  void StartJob() override { writer_.StartJob(); }
  void StartPage(const PageFormat& format) override {
    if (options_.beforeRow) options_.beforeRow();
    writer_.StartPage(format);
    if (options_.sheetTap) options_.sheetTap->StartPage(format);
  }
  // The tap gets a row only after the writer has taken it. If the writer throws, the tap never
  // sees that row.
  void WriteLine(const uint8_t* rgb) override {
    if (options_.beforeRow) options_.beforeRow();
    writer_.WriteLine(rgb);
    if (options_.sheetTap) options_.sheetTap->WriteLine(rgb);
  }
  // The count goes up only after the writer and the tap have both ended the sheet, so sheetDone
  // receives 1 after the first sheet.
  void EndPage() override {
    writer_.EndPage();
    if (options_.sheetTap) options_.sheetTap->EndPage();
    ++sheets_;
    if (options_.sheetDone) options_.sheetDone(sheets_);
  }
  void EndJob() override { writer_.EndJob(); }
  uint32_t sheets() const { return sheets_; }

 private:
  RasterSink& writer_;
  // Refers to the options held in State. The counter is declared after them there, so it is
  // destroyed first.
  const PipelineOptions& options_;
  uint32_t sheets_ = 0;
};

// The job plan with what the sheet plan knows: the sheet's size.
JobPlan PlanOf(const SettingsRecord& record, const PipelineOptions& options, const SheetPlan& sheets) {
  // Starts from the record's plan with the coder override. Then noConvert and padBlocks are
  // applied, and the sheet's size in pixels and in Hmm units is copied from the sheet plan.
  JobPlan plan = PlanJob(record, options.coder);
  if (options.noConvert) plan.convert = 0;
  plan.padBlocks = options.padBlocks;
  plan.dpi = sheets.dpi;
  plan.sheetWidth = sheets.sheetWidth;
  plan.sheetHeight = sheets.sheetHeight;
  plan.sheetWidthHmm = sheets.sheet.width;
  plan.sheetHeightHmm = sheets.sheet.height;
  return plan;
}

}  // namespace

struct JobPipeline::State {
  PipelineOptions options;
  SettingsRecord record;
  SheetPlan sheets;
  JobPlan plan;
  std::optional<WatermarkLayer> watermark;
  std::optional<JobWriter> writer;
  std::optional<SheetCounter> counter;
  std::optional<SheetComposer> composer;
};

// The plans and CheckPageFits run here, before Start, so a sheet the coder cannot take is refused
// before any output exists.
JobPipeline::JobPipeline(const SettingsRecord& record, PipelineOptions options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  s.record = record;
  s.sheets = PlanSheets(record);
  s.plan = PlanOf(record, s.options, s.sheets);
  CheckPageFits(s.plan.sheetWidth, {s.plan.coder, s.plan.convert, s.plan.padBlocks});
  std::string warning;
  s.watermark = WatermarkLayer::Make(record.Watermark, s.sheets.pageBox.width, s.sheets.pageBox.height, s.sheets.dpi,
                                     &warning);
  if (!warning.empty() && s.options.warn) s.options.warn(warning);
}

JobPipeline::~JobPipeline() = default;

void JobPipeline::Start(std::FILE* out) {
  State& s = *state_;
  // The order matters: each stage holds a reference to the one before it. The watermark is moved
  // into the composer, so Start is meant to be called once.
  s.writer.emplace(s.plan, out);
  s.counter.emplace(*s.writer, s.options);
  s.composer.emplace(s.sheets, PlanSheetColors(s.record), std::move(s.watermark), *s.counter);
  s.composer->StartJob();
}

const PageBox& JobPipeline::pageBox() const { return state_->sheets.pageBox; }
RasterSink& JobPipeline::pages() { return *state_->composer; }

void JobPipeline::Finish() {
  state_->composer->EndJob();
  if (sheets() == 0) throw PrintError("nothing to print: the documents gave no page");
}

const JobPlan& JobPipeline::plan() const { return state_->plan; }
// 0 before Start, since the counter does not exist yet.
uint32_t JobPipeline::sheets() const { return state_->counter ? state_->counter->sheets() : 0; }
uint64_t JobPipeline::bytes() const { return state_->writer ? state_->writer->bytes() : 0; }

}  // namespace velko::print
