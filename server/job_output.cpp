// The composer and writer of one job over a temporary file.
#include "server/job_output.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "print/job_pipeline.h"
#include "print/print_error.h"

namespace velko::server {
namespace {

// Deleter for the temporary file. Closing a file made by std::tmpfile also removes it, so the
// job's spooled data goes away whenever State is destroyed, whether Finish ran or not.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// std::tmpfile returns null on failure, and errno then holds the reason that goes into the
// PrintError text.
std::unique_ptr<std::FILE, FileCloser> TemporaryFile() {
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) throw print::PrintError(std::string("cannot make a temporary file for the job: ") + std::strerror(errno));
  return file;
}

// The pipeline's options for a printer job: a cancelled job stops at the
// next row.
print::PipelineOptions OptionsOf(const JobOutput::Hooks& hooks) {
  print::PipelineOptions options;
  // Each lambda captures the hooks by reference. This holds only because they point into the
  // heap-allocated State, which neither moves nor dies before the pipeline that keeps these
  // options.
  options.beforeRow = [&hooks] {
    if (hooks.cancelled && hooks.cancelled()) throw JobCancelled{};
  };
  options.sheetDone = [&hooks](uint32_t) {
    if (hooks.sheetDone) hooks.sheetDone();
  };
  options.warn = [&hooks](const std::string& message) {
    if (hooks.warn) hooks.warn(message);
  };
  return options;
}

}  // namespace

// Members are destroyed in reverse order: the pipeline first, then the file it wrote to, then the
// hooks its options refer to.
struct JobOutput::State {
  Hooks hooks;
  std::unique_ptr<std::FILE, FileCloser> file;
  std::optional<print::JobPipeline> job;
};

JobOutput::JobOutput(const SettingsRecord& record, Hooks hooks) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.hooks = std::move(hooks);
  // The pipeline is built from the record before the file exists. If the record's plans fail, no
  // temporary file is made.
  s.job.emplace(record, OptionsOf(s.hooks));
  s.file = TemporaryFile();
  s.job->Start(s.file.get());
}

JobOutput::~JobOutput() = default;

const print::PageBox& JobOutput::pageBox() const { return state_->job->pageBox(); }
print::RasterSink& JobOutput::pages() { return state_->job->pages(); }
uint32_t JobOutput::sheets() const { return state_->job->sheets(); }

void JobOutput::Finish(const std::function<void(std::span<const uint8_t>)>& write) {
  State& s = *state_;
  s.job->Finish();
  // Buffered output must reach the file before rewinding, or the read-back would miss its tail.
  if (std::fflush(s.file.get()) != 0 || std::fseek(s.file.get(), 0, SEEK_SET) != 0) {
    throw print::PrintError(std::string("cannot read the job back: ") + std::strerror(errno));
  }
  std::array<uint8_t, 65536> buffer;
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), s.file.get())) > 0) write({buffer.data(), got});
  // fread returns 0 both at end of file and on error; ferror tells the two apart.
  if (std::ferror(s.file.get())) throw print::PrintError("cannot read the job back from its temporary file");
}

}  // namespace velko::server
