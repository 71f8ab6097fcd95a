// One job's way from pages to printer data, shared by the raster callbacks
// (pages PAPPL decodes) and the PDF/PostScript filter (pages the print
// module reads): pages go through the sheet composer into the job writer,
// which writes to an unnamed temporary file; only a job that ends well is
// copied to the printer's device, so a cancelled or failed job sends
// nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "print/documents/document.h"
#include "print/raster.h"
#include "ui/core/settings_record.h"

namespace velko::server {

// Thrown from the page calls once the job was cancelled.
struct JobCancelled {};

class JobOutput {
 public:
  struct Hooks {
    std::function<bool()> cancelled;                   // asked before every sheet row
    std::function<void()> sheetDone;                   // after each sheet
    std::function<void(const std::string&)> warn;      // messages that do not stop the job
  };
  // PrintError when the record's plans cannot be made or no temporary file
  // can be had.
  JobOutput(const SettingsRecord& record, Hooks hooks);
  ~JobOutput();

  // The box documents are rendered into, and the sink taking their pages
  // (StartJob was called; EndJob is Finish's).
  const print::PageBox& pageBox() const;
  print::RasterSink& pages();

  // Ends the job and passes the printer data to WRITE in pieces; PrintError
  // when the job gave no sheet or the temporary file cannot be read back.
  void Finish(const std::function<void(std::span<const uint8_t>)>& write);
  uint32_t sheets() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velko::server
