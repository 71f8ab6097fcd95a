// The job file as it is written: the header first (its sheet count filled in
// at the end), then each sheet coded by a PageCoder straight into the file.
#include "print/job/job_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "print/job/driver_color_table.h"
#include "print/job/page_printer.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

// ColorMode values that CoderOfRecord and PlanJob treat specially.
inline constexpr int32_t kMonochromeMode = 3;
inline constexpr int32_t kNoColorAdjustmentMode = 6;

// PrintMode: 0 normal, 1 fast, 2 fine.
constexpr CoderKind CoderOfPrintMode(int32_t printMode) {
  switch (printMode) {
    case 1: return CoderKind::kQuick;
    case 2: return CoderKind::kFine2;
    default: return CoderKind::kFine;
  }
}
// Checked at compile time: a PrintMode outside 1 and 2 falls to the default case.
static_assert(CoderOfPrintMode(7) == CoderKind::kFine, "an unknown mode prints as normal");

// The two coders that take bi-level rows; the header's monochrome flag, plan.monochrome and the
// convert choice all follow this test.
bool IsBilevel(CoderKind coder) { return coder == CoderKind::kMono || coder == CoderKind::kMh; }

// Counts bytes as they go out so JobWriter::bytes can report the job's size; a short fwrite
// becomes a PrintError carrying errno's text.
class FileSink : public ChunkSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(const void* bytes, std::size_t size) override {
    if (size > 0 && std::fwrite(bytes, 1, size, file_) != size) {
      throw PrintError(std::string("cannot write the job: ") + std::strerror(errno));
    }
    written_ += size;
  }
  uint64_t written() const { return written_; }
  // Backs out the count for bytes that overwrote earlier ones instead of extending the file.
  void Unwrite(std::size_t size) { written_ -= size; }

 private:
  std::FILE* file_;
  uint64_t written_ = 0;
};

// The sheet count is left 0 here and patched in by EndJob; copies are clamped again to
// 1..kMaxCopies, dpi is rounded to whole dots, and monochrome is derived from the coder rather
// than taken from plan.monochrome.
JobHeader HeaderOf(const JobPlan& plan) {
  JobHeader h{};
  std::memcpy(h.magic, kMagic, sizeof h.magic);
  h.version = kJobVersion;
  h.headerBytes = sizeof(JobHeader);
  h.copies = uint16_t(std::clamp<uint32_t>(plan.copies, 1, kMaxCopies));
  h.coder = uint8_t(plan.coder);
  h.monochrome = IsBilevel(plan.coder) ? 1 : 0;
  h.sheetWidth = plan.sheetWidth;
  h.sheetHeight = plan.sheetHeight;
  h.sheetWidthHmm = plan.sheetWidthHmm;
  h.sheetHeightHmm = plan.sheetHeightHmm;
  h.dpi = uint32_t(std::lround(plan.dpi));
  h.paperTray = plan.paperTray;
  h.mediaType = plan.mediaType;
  h.outputSize = plan.outputSize;
  h.convert = RecordedConvert({plan.coder, plan.convert, plan.padBlocks});
  h.padBlocks = plan.padBlocks;
  h.smoothing = plan.smoothing;
  h.blackGeneration = plan.blackGeneration;
  h.tonerSave = plan.tonerSave;
  h.trayOption = plan.trayOption;
  h.trayOptionChoice = plan.trayOptionChoice;
  h.trayOptionTray = plan.trayOptionTray;
  h.option1020 = plan.option1020;
  h.option1080 = plan.option1080;
  h.option1102 = plan.option1102;
  h.option1071 = plan.option1071;
  h.option1072Inverted = plan.option1072Inverted;
  h.option1081 = plan.option1081;
  h.option1073 = plan.option1073;
  h.option1226Inverted = plan.option1226Inverted;
  return h;
}

}  // namespace

CoderKind CoderOfRecord(const SettingsRecord& record) {
  // ColorMode 3 gives kMono whatever PrintMode says.
  return record.ColorMode == kMonochromeMode ? CoderKind::kMono : CoderOfPrintMode(record.PrintMode);
}

JobPlan PlanJob(const SettingsRecord& record, std::optional<CoderKind> coder) {
  JobPlan plan;
  plan.coder = coder.value_or(CoderOfRecord(record));
  // Bi-level coders and ColorMode 6 get convert 0; only when convert is 1 is the driver asked for
  // the table, and that call may throw PrintError.
  plan.convert = IsBilevel(plan.coder) || record.ColorMode == kNoColorAdjustmentMode ? 0 : 1;
  if (plan.convert != 0) plan.table = ColorTableThroughDriver(record.ColorAdjust);
  // Clamped as signed first, so a zero or negative record count becomes 1 before the cast to
  // unsigned.
  plan.copies = uint32_t(std::clamp<int32_t>(record.Copies, 1, int32_t(kMaxCopies)));
  plan.paperTray = record.PaperTray;
  plan.mediaType = record.MediaType;
  plan.outputSize = record.OutputSize;
  plan.monochrome = IsBilevel(plan.coder);
  plan.smoothing = record.Smoothing;
  plan.blackGeneration = record.BlackGeneration;
  plan.tonerSave = record.TonerSave;
  plan.trayOption = record.TrayOption;
  plan.trayOptionChoice = record.TrayOptionChoice;
  plan.trayOptionTray = record.TrayOptionTray;
  plan.option1020 = record.Option1020;
  plan.option1080 = record.Option1080;
  plan.option1102 = record.Option1102;
  plan.option1071 = record.Option1071;
  plan.option1072Inverted = record.Option1072Inverted;
  plan.option1081 = record.Option1081;
  plan.option1073 = record.Option1073;
  plan.option1226Inverted = record.Option1226Inverted;
  return plan;
}

struct JobWriter::State {
  JobPlan plan;
  std::FILE* file;
  FileSink out;
  long headerAt = -1;  // where the header lies; -1 when the file cannot seek
  bool started = false, ended = false;
  uint32_t sheets = 0;
  std::unique_ptr<PageCoder> sheet;

  // out wraps the same FILE; State never closes it, and the caller keeps ownership.
  State(const JobPlan& p, std::FILE* f) : plan(p), file(f), out(f) {}
};

JobWriter::JobWriter(const JobPlan& plan, std::FILE* out) : state_(std::make_unique<State>(plan, out)) {}

JobWriter::~JobWriter() = default;

uint32_t JobWriter::sheets() const { return state_->sheets; }

uint64_t JobWriter::bytes() const { return state_->out.written(); }

void JobWriter::StartJob() {
  State& s = *state_;
  // A second call does nothing; StartPage and EndJob call it too, so a caller may skip it.
  if (s.started) return;
  s.started = true;
  // Recorded before the header is written so EndJob can seek back to it; ftell gives -1 on a pipe.
  s.headerAt = std::ftell(s.file);
  const JobHeader header = HeaderOf(s.plan);
  s.out.Write(&header, sizeof header);
}

void JobWriter::StartPage(const PageFormat& format) {
  State& s = *state_;
  StartJob();
  // One sheet at a time: each PageCoder writes into the same sink, so overlapping sheets would
  // interleave their chunks.
  if (s.sheet) throw PrintError("a sheet started before the last one ended");
  const PrintOptions options{s.plan.coder, s.plan.convert, s.plan.padBlocks};
  s.sheet = std::make_unique<PageCoder>(options, format.width, format.height, s.plan.table.data(), s.out);
  const BandGeometry& geometry = s.sheet->geometry();
  // Written after the PageCoder is built because band rows and stride come from its geometry, and
  // before any row arrives.
  const SheetHeader header{uint8_t(ChunkKind::kSheet), {0, 0, 0}, format.width, format.height, geometry.bandRows,
                           geometry.stride};
  s.out.Write(&header, sizeof header);
}

void JobWriter::WriteLine(const uint8_t* rgb) {
  State& s = *state_;
  if (!s.sheet) throw PrintError("a row outside a sheet");
  s.sheet->WriteRow(rgb);
}

void JobWriter::EndPage() {
  State& s = *state_;
  if (!s.sheet) throw PrintError("a sheet ended that was not started");
  // If Finish throws, the sheet stays open and uncounted.
  s.sheet->Finish();
  s.sheet.reset();
  ++s.sheets;
}

void JobWriter::EndJob() {
  State& s = *state_;
  // A second EndJob does nothing; the StartJob call gives a job with no sheets its header.
  if (s.ended) return;
  StartJob();
  if (s.sheet) throw PrintError("the job ended inside a sheet");
  const uint8_t end = uint8_t(ChunkKind::kJobEnd);
  s.out.Write(&end, 1);
  s.ended = true;
  // The count goes into the header when the file can be rewritten there.
  if (s.headerAt < 0 || std::fseek(s.file, s.headerAt + long(offsetof(JobHeader, sheets)), SEEK_SET) != 0) return;
  // Written through the sink so a failed write throws PrintError.
  s.out.Write(&s.sheets, sizeof s.sheets);
  s.out.Unwrite(sizeof s.sheets);  // rewritten, not added
  // Leaves the file positioned at its end for the caller.
  if (std::fseek(s.file, 0, SEEK_END) != 0) throw PrintError("cannot return to the end of the job file");
}

}  // namespace velko::print
