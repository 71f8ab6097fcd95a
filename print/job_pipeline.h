// One job from pages to printer data, shared by `velko print` and the
// printer application: the sheet and job plans made once from the record,
// the sheet composer, and the job writer coding each band as its rows
// arrive. The plans come first, so that a sheet the coder cannot take is
// refused before any output is opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "print/documents/document.h"
#include "print/job/job_writer.h"
#include "print/raster.h"
#include "ui/core/settings_record.h"

namespace velko::print {

struct PipelineOptions {
  std::optional<CoderKind> coder;  // overrides the print mode's coder
  bool noConvert = false;
  int32_t padBlocks = 0;
  // Called before every sheet row; throws to stop the job (a cancel).
  std::function<void()> beforeRow;
  // Called after each sheet with the sheets so far.
  std::function<void(uint32_t)> sheetDone;
  // Messages that do not stop the job (a damaged user watermark).
  std::function<void(const std::string&)> warn;
  // When set, also receives every sheet as it is coded.
  RasterSink* sheetTap = nullptr;
};

class JobPipeline {
 public:
  // Plans the job for RECORD; PrintError when the plans cannot be made or
  // the sheet is too wide for the coder.
  JobPipeline(const SettingsRecord& record, PipelineOptions options);
  ~JobPipeline();
  JobPipeline(const JobPipeline&) = delete;
  JobPipeline& operator=(const JobPipeline&) = delete;

  // Starts coding into OUT: from now on pages() takes the documents' pages
  // (StartJob is called here, EndJob by Finish).
  void Start(std::FILE* out);
  // The box documents are rendered into.
  const PageBox& pageBox() const;
  RasterSink& pages();
  // Ends the job; PrintError when no sheet came.
  void Finish();

  const JobPlan& plan() const;
  uint32_t sheets() const;
  uint64_t bytes() const;  // printer data written so far

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velko::print
