// Planning and writing a job: the coder and conversion the record chooses,
// the job header's fields, each sheet coded exactly as a page on its own,
// a pipe as output, and a sheet that does not arrive whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "print/job/page_decoder.h"
#include "print/print_error.h"
#include "tests/print/job_fixture.h"
#include "ui/core/settings_record.h"

namespace velko::print::test {
namespace {

// Color and print mode are the inputs, together with an optional coder override; coder and convert
// are the expected results.
struct ModeCase {
  int32_t colorMode, printMode;
  std::optional<CoderKind> override;
  CoderKind coder;
  int32_t convert;
};

// Without the bridge's table: the cases that convert fetch it through thunk
// entry 0, so this also runs the road the driver takes.
TEST(JobPlan, RecordChoosesCoderAndConversion) {
  // Worked choices: print modes 0, 1 and 2 give Fine, Quick and Fine2, and an unknown mode (9 or
  // -1) gives Fine. Color mode 3 gives Mono whatever the print mode. Color modes 3 and 6 turn
  // conversion off. An override replaces only the coder; convert still follows the color mode.
  const ModeCase cases[] = {
      {0, 0, {}, CoderKind::kFine, 1},        {1, 1, {}, CoderKind::kQuick, 1},
      {2, 2, {}, CoderKind::kFine2, 1},       {4, 9, {}, CoderKind::kFine, 1},   // unknown print mode: normal
      {5, -1, {}, CoderKind::kFine, 1},       {6, 1, {}, CoderKind::kQuick, 0},  // no color adjustment
      {3, 0, {}, CoderKind::kMono, 0},        {3, 2, {}, CoderKind::kMono, 0},   // monochrome
      {3, 0, CoderKind::kMh, CoderKind::kMh, 0}, {0, 1, CoderKind::kFine2, CoderKind::kFine2, 1},
      {6, 0, CoderKind::kQuick, CoderKind::kQuick, 0},
  };
  for (const ModeCase& c : cases) {
    SettingsRecord record{};
    record.ColorMode = c.colorMode;
    record.PrintMode = c.printMode;
    record.ColorAdjust.BaseColor = 1;
    const JobPlan plan = PlanJob(record, c.override);
    const std::string which = "color mode " + std::to_string(c.colorMode) + ", print mode " + std::to_string(c.printMode);
    EXPECT_EQ(plan.coder, c.coder) << which;
    EXPECT_EQ(plan.convert, c.convert) << which;
    // The plan is marked monochrome exactly for the Mono and Mh coders.
    EXPECT_EQ(plan.monochrome, c.coder == CoderKind::kMono || c.coder == CoderKind::kMh) << which;
    // A table of all zeros counts as not fetched.
    const bool tableFilled = std::any_of(plan.table.begin(), plan.table.end(), [](uint8_t b) { return b != 0; });
    EXPECT_EQ(tableFilled, c.convert != 0) << which << ": the table is fetched only to convert";
  }
}

TEST(JobPlan, CopiesAreClampedAndSwitchesCarried) {
  SettingsRecord record{};
  record.ColorMode = 6;
  // Copies are clamped to 1..999: 0 and -4 become 1, and 1000 becomes 999.
  for (auto [asked, planned] : {std::pair{0, 1u}, {1, 1u}, {37, 37u}, {999, 999u}, {1000, 999u}, {-4, 1u}}) {
    record.Copies = asked;
    EXPECT_EQ(PlanJob(record).copies, planned) << asked;
  }
  // Each of these switches must reach the plan unchanged.
  record.PaperTray = 2;
  record.MediaType = 3;
  record.Smoothing = 1;
  record.Option1226Inverted = 1;
  record.TrayOptionTray = 1;
  const JobPlan plan = PlanJob(record);
  EXPECT_EQ(plan.paperTray, 2);
  EXPECT_EQ(plan.mediaType, 3);
  EXPECT_EQ(plan.smoothing, 1);
  EXPECT_EQ(plan.option1226Inverted, 1);
  EXPECT_EQ(plan.trayOptionTray, 1);
}

// A temporary file is seekable, so the sheet count of 2 is written back into the header at the
// end. Three copies of two pages still store only two sheets, and the last byte is the job end
// chunk.
TEST(JobWriter, HeaderCarriesThePlan) {
  JobPlan plan = TestPlan(CoderKind::kFine2, 3);
  plan.padBlocks = 2;
  plan.sheetWidth = 64;
  plan.sheetHeight = 40;
  plan.sheetWidthHmm = 21000;
  plan.sheetHeightHmm = 29700;
  plan.paperTray = 2;
  plan.outputSize = 530;
  plan.tonerSave = 1;
  plan.option1072Inverted = 1;
  plan.option1080 = 7;
  const RgbImage page = SmallSheet();
  const std::vector<uint8_t> job = WriteJob(plan, {&page, &page});
  const JobHeader h = HeaderOf(job);
  EXPECT_EQ(std::memcmp(h.magic, "VKPD", 4), 0);
  EXPECT_EQ(h.version, 2);
  EXPECT_EQ(h.headerBytes, sizeof(JobHeader));
  EXPECT_EQ(h.sheets, 2u) << "the count is written back at the end";
  EXPECT_EQ(h.copies, 3);
  EXPECT_EQ(h.coder, uint8_t(CoderKind::kFine2));
  EXPECT_EQ(h.monochrome, 0);
  EXPECT_EQ(h.sheetWidth, 64u);
  EXPECT_EQ(h.sheetHeightHmm, 29700);
  EXPECT_EQ(h.dpi, 600u);
  EXPECT_EQ(h.paperTray, 2);
  EXPECT_EQ(h.outputSize, 530);
  EXPECT_EQ(h.convert, 1);
  EXPECT_EQ(h.padBlocks, 2);
  EXPECT_EQ(h.tonerSave, 1);
  EXPECT_EQ(h.option1072Inverted, 1);
  EXPECT_EQ(h.option1080, 7);
  EXPECT_EQ(job.back(), uint8_t(ChunkKind::kJobEnd));
  const JobInfo info = ReadJob(job, "job.vkpd");
  EXPECT_EQ(info.version, 2);
  ASSERT_EQ(info.sheets.size(), 2u) << "copies are not repeated in the file";
  EXPECT_EQ(info.header.copies, 3);
}

// A sheet of a job holds exactly the chunks a page printed alone holds: the
// band-by-band writer codes what the whole-page printer coded.
TEST(JobWriter, SheetsAreCodedAsPagesAlone) {
  // Pad blocks are 1 except for Mh. The job must be the job and sheet headers, followed by the
  // page file's bytes after its FileHeader, plus one byte for the job end chunk.
  const RgbImage& page = SmallTestPage();
  for (CoderKind coder : {CoderKind::kQuick, CoderKind::kFine, CoderKind::kFine2, CoderKind::kMono, CoderKind::kMh}) {
    JobPlan plan = TestPlan(coder);
    plan.padBlocks = coder == CoderKind::kMh ? 0 : 1;
    const std::vector<uint8_t> job = WriteJob(plan, {&page});
    const PrintSummary alone = PrintPage(page, {coder, plan.convert, plan.padBlocks}, IdentityTable());
    const std::size_t body = sizeof(JobHeader) + sizeof(SheetHeader);
    ASSERT_EQ(job.size(), body + alone.data.size() - sizeof(FileHeader) + 1) << CoderName(coder);
    EXPECT_TRUE(std::equal(alone.data.begin() + sizeof(FileHeader), alone.data.end(), job.begin() + long(body)))
        << CoderName(coder);
    SheetHeader sheet;
    std::memcpy(&sheet, job.data() + sizeof(JobHeader), sizeof sheet);
    FileHeader pageHeader;
    std::memcpy(&pageHeader, alone.data.data(), sizeof pageHeader);
    EXPECT_EQ(sheet.kind, uint8_t(ChunkKind::kSheet));
    EXPECT_EQ(sheet.width, page.width());
    EXPECT_EQ(sheet.height, page.height());
    // The sheet header's band geometry must match what the page file header recorded.
    EXPECT_EQ(sheet.bandRows, pageHeader.bandRows);
    EXPECT_EQ(sheet.stride, pageHeader.stride);
  }
}

// Bands of several segments: a page tall enough for more than one band,
// whose last band is cut short, decodes to the page (bi-level: exactly).
TEST(JobWriter, ManyBandsDecodeToTheSheet) {
  // At 2300 rows the page needs more than one band, and the last band is short. For the Fine
  // coder: (5, 5) lies in the red block, (5, 2297) on the black line at height - 3, and (1500,
  // 2000) in the left white area below the red block.
  const RgbImage page = SmallSheet(4000, 2300);
  for (CoderKind coder : {CoderKind::kFine, CoderKind::kMono}) {
    const std::vector<uint8_t> job = WriteJob(TestPlan(coder), {&page});
    const JobInfo info = ReadJob(job, "tall.vkpd");
    ASSERT_EQ(info.sheets.size(), 1u);
    ASSERT_GT(page.height(), info.sheets[0].layout.bandRows) << "more than one band";
    const RgbImage decoded = DecodeSheetImage(job, info, 0, "tall.vkpd");
    if (coder == CoderKind::kMono) {
      EXPECT_TRUE(decoded.bytes() == BilevelPage(page).bytes());
    } else {
      EXPECT_EQ(decoded.At(5, 5), (Rgb8{254, 0, 0})) << "red through the identity table's top cell";
      EXPECT_EQ(decoded.At(5, 2297), (Rgb8{0, 0, 0}));
      EXPECT_EQ(decoded.At(1500, 2000), (Rgb8{255, 255, 255}));
    }
  }
}

// A pipe cannot be rewritten: the count stays 0 and readers count.
TEST(JobWriter, PipeLeavesTheCountToTheReader) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The write end of a pipe cannot seek, so the writer cannot go back to fill in the sheet count.
  std::FILE* out = ::fdopen(fds[1], "wb");
  const RgbImage page = SmallSheet(16, 8);
  {
    JobWriter writer(TestPlan(CoderKind::kMono), out);
    writer.StartJob();
    SendSheet(page, writer);
    SendSheet(page, writer);
    SendSheet(page, writer);
    writer.EndJob();
    // The writer still counts the three sheets itself.
    EXPECT_EQ(writer.sheets(), 3u);
  }
  // Closing the write end lets the read loop below see end of file.
  std::fclose(out);
  std::vector<uint8_t> job;
  uint8_t buffer[4096];
  // Reads until read returns 0 at end of file, or -1 on error.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) job.insert(job.end(), buffer, buffer + n);
  ::close(fds[0]);
  EXPECT_EQ(HeaderOf(job).sheets, 0u);
  // When the header's count is 0, ReadJob counts the sheets itself.
  EXPECT_EQ(ReadJob(job, "pipe.vkpd").sheets.size(), 3u);
}

TEST(JobWriter, IncompleteSheetsAndWideSheetsAreRefused) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  JobWriter writer(TestPlan(CoderKind::kFine), file);
  writer.StartJob();
  writer.StartPage({16, 8, 600, 600});
  const std::vector<uint8_t> row(16 * 3, 255);
  writer.WriteLine(row.data());
  // Only one of the 8 rows was sent, so ending the page must throw.
  EXPECT_THROW(writer.EndPage(), PrintError) << "7 rows missing";
  JobWriter wide(TestPlan(CoderKind::kFine), file);
  // The second writer has not had StartJob called; a sheet 20000 pixels wide is refused at
  // StartPage itself.
  EXPECT_THROW(wide.StartPage({20000, 8, 600, 600}), PrintError);
  std::fclose(file);
}

}  // namespace
}  // namespace velko::print::test
