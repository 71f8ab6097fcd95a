// One job's pipeline as both of the server's paths use it: pages in, the
// job file out only at the end; a cancelled job stops at the next row and
// sends nothing; a job without pages is an error.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/default_settings.h"
#include "print/job/page_decoder.h"
#include "print/print_error.h"
#include "server/job_output.h"

namespace velko::server {
namespace {

SettingsRecord SmallRecord() {
  SettingsRecord r = host::DefaultSettingsRecord();
  r.PaperSize = 70;  // A6, quick to code
  return r;
}

// Sends PAGES white pages of 40 x 30 pixels at 150 dpi.
void SendPages(JobOutput& output, int pages) {
  const std::vector<uint8_t> row(40 * 3, 255);
  for (int p = 0; p < pages; ++p) {
    output.pages().StartPage({40, 30, 150, 150});
    for (int y = 0; y < 30; ++y) output.pages().WriteLine(row.data());
    output.pages().EndPage();
  }
}

std::vector<uint8_t> Finish(JobOutput& output) {
  std::vector<uint8_t> bytes;
  output.Finish([&](std::span<const uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

TEST(JobOutput, PagesBecomeTheRecordsSheetsAndTheJobFileComesAtTheEnd) {
  SettingsRecord record = SmallRecord();
  record.PagesPerSheet = 1;  // two pages a sheet
  record.ColorMode = 3;
  int sheetsDone = 0;
  JobOutput output(record, {{}, [&] { ++sheetsDone; }, {}});
  SendPages(output, 3);
  const std::vector<uint8_t> job = Finish(output);
  const print::JobInfo info = print::ReadJob(job, "job");
  EXPECT_EQ(info.sheets.size(), 2u);
  EXPECT_EQ(sheetsDone, 2);
  EXPECT_EQ(output.sheets(), 2u);
  // Copies: the header is packed, and EXPECT_EQ takes references.
  const int monochrome = info.header.monochrome, sheetWidthHmm = info.header.sheetWidthHmm;
  EXPECT_EQ(monochrome, 1);
  EXPECT_EQ(sheetWidthHmm, 10500);
}

TEST(JobOutput, ACancelledJobStopsAtTheNextRow) {
  bool cancelled = false;
  JobOutput output(SmallRecord(), {[&] { return cancelled; }, {}, {}});
  SendPages(output, 1);
  cancelled = true;
  EXPECT_THROW(SendPages(output, 1), JobCancelled);
}

TEST(JobOutput, AJobWithoutPagesIsAnError) {
  JobOutput output(SmallRecord(), {});
  bool written = false;
  EXPECT_THROW(output.Finish([&](std::span<const uint8_t>) { written = true; }), print::PrintError);
  EXPECT_FALSE(written);
}

}  // namespace
}  // namespace velko::server
