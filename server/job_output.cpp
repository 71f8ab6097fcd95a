// The composer and writer of one job over a temporary file.
#include "server/job_output.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "print/job/job_writer.h"
#include "print/job/page_printer.h"
#include "print/print_error.h"
#include "print/sheets/sheet_composer.h"
#include "print/sheets/sheet_plan.h"
#include "print/sheets/watermark.h"

namespace velko::server {
namespace {

// Between the composer and the writer: stops a cancelled job at the next
// row and counts the sheets.
class SheetGate : public print::RasterSink {
 public:
  SheetGate(print::RasterSink& writer, const JobOutput::Hooks& hooks) : writer_(writer), hooks_(hooks) {}
  void StartJob() override { writer_.StartJob(); }
  void StartPage(const print::PageFormat& format) override {
    Check();
    writer_.StartPage(format);
  }
  void WriteLine(const uint8_t* rgb) override {
    Check();
    writer_.WriteLine(rgb);
  }
  void EndPage() override {
    writer_.EndPage();
    ++sheets_;
    if (hooks_.sheetDone) hooks_.sheetDone();
  }
  void EndJob() override { writer_.EndJob(); }
  uint32_t sheets() const { return sheets_; }

 private:
  void Check() {
    if (hooks_.cancelled && hooks_.cancelled()) throw JobCancelled{};
  }
  print::RasterSink& writer_;
  const JobOutput::Hooks& hooks_;
  uint32_t sheets_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

print::JobPlan PlanOf(const SettingsRecord& record, const print::SheetPlan& sheets) {
  print::JobPlan plan = print::PlanJob(record);
  plan.dpi = sheets.dpi;
  plan.sheetWidth = sheets.sheetWidth;
  plan.sheetHeight = sheets.sheetHeight;
  plan.sheetWidthHmm = sheets.sheet.width;
  plan.sheetHeightHmm = sheets.sheet.height;
  return plan;
}

std::unique_ptr<std::FILE, FileCloser> TemporaryFile() {
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) throw print::PrintError(std::string("cannot make a temporary file for the job: ") + std::strerror(errno));
  return file;
}

}  // namespace

struct JobOutput::State {
  Hooks hooks;
  print::SheetPlan sheets;
  print::JobPlan plan;
  std::unique_ptr<std::FILE, FileCloser> file;
  std::optional<print::JobWriter> writer;
  std::optional<SheetGate> gate;
  std::optional<print::SheetComposer> composer;
};

JobOutput::JobOutput(const SettingsRecord& record, Hooks hooks) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.hooks = std::move(hooks);
  s.sheets = print::PlanSheets(record);
  s.plan = PlanOf(record, s.sheets);
  print::CheckPageFits(s.plan.sheetWidth, {s.plan.coder, s.plan.convert, s.plan.padBlocks});
  std::string warning;
  auto watermark =
      print::WatermarkLayer::Make(record.Watermark, s.sheets.pageBox.width, s.sheets.pageBox.height, s.sheets.dpi, &warning);
  if (!warning.empty() && s.hooks.warn) s.hooks.warn(warning);
  s.file = TemporaryFile();
  s.writer.emplace(s.plan, s.file.get());
  s.gate.emplace(*s.writer, s.hooks);
  s.composer.emplace(s.sheets, print::PlanSheetColors(record), std::move(watermark), *s.gate);
  s.composer->StartJob();
}

JobOutput::~JobOutput() = default;

const print::PageBox& JobOutput::pageBox() const { return state_->sheets.pageBox; }
print::RasterSink& JobOutput::pages() { return *state_->composer; }
uint32_t JobOutput::sheets() const { return state_->gate->sheets(); }

void JobOutput::Finish(const std::function<void(std::span<const uint8_t>)>& write) {
  State& s = *state_;
  s.composer->EndJob();
  if (s.gate->sheets() == 0) throw print::PrintError("nothing to print: the document gave no page");
  if (std::fflush(s.file.get()) != 0 || std::fseek(s.file.get(), 0, SEEK_SET) != 0) {
    throw print::PrintError(std::string("cannot read the job back: ") + std::strerror(errno));
  }
  std::array<uint8_t, 65536> buffer;
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), s.file.get())) > 0) write({buffer.data(), got});
  if (std::ferror(s.file.get())) throw print::PrintError("cannot read the job back from its temporary file");
}

}  // namespace velko::server
