// A whole job through PrintJob: documents read through the composer into
// the job file, progress after each sheet, warnings passed on, and a
// failing document leaving no output behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/default_settings.h"
#include "print/job/mapped_file.h"
#include "print/job/page_decoder.h"
#include "print/print_error.h"
#include "print/print_job.h"
#include "tests/print/job_fixture.h"

namespace velko::print::test {
namespace {

namespace fs = std::filesystem;

// The driver's defaults on A6 paper (quick to print), no color adjustment.
JobRequest SmallRequest() {
  // Starts from the default settings record and changes only paper size, output size and color
  // mode. The A6 claim is checked by the sheetWidthHmm of 10500 below.
  JobRequest request;
  request.record = host::DefaultSettingsRecord();
  request.record.PaperSize = 70;
  request.record.OutputSize = 548;
  request.record.ColorMode = 6;
  return request;
}

// Encodes the image to a temporary PNG and returns its path, ready for request.documents.
fs::path WritePng(const std::string& name, const RgbImage& image) {
  const fs::path path = TempPath(name);
  WriteFile(path, EncodePng(image));
  return path;
}

// Four copies of two documents still give two sheets: the copy count is stored in the header and
// not repeated. Progress is reported once after each sheet, with done values 1 and then 2.
TEST(PrintJob, DocumentsBecomeSheetsWithProgress) {
  JobRequest request = SmallRequest();
  request.record.Copies = 4;
  request.documents = {WritePng("a.png", SmallSheet()), WritePng("b.png", SmallSheet(30, 50))};
  std::vector<uint32_t> progress;
  request.progress = [&](uint32_t done, uint32_t) { progress.push_back(done); };
  const fs::path output = TempPath("job.vkpd");
  const JobSummary summary = PrintJob(request, output);
  EXPECT_EQ(summary.pages, 2u);
  EXPECT_EQ(summary.sheets, 2u);
  EXPECT_EQ(summary.copies, 4u);
  // The summary's byte count must equal the size of the file written.
  EXPECT_EQ(summary.bytes, fs::file_size(output));
  EXPECT_EQ(progress, (std::vector<uint32_t>{1, 2}));
  const MappedFile job(output);
  const JobInfo info = ReadJob(job.bytes(), output.string());
  ASSERT_EQ(info.sheets.size(), 2u);
  EXPECT_EQ(info.header.copies, 4);
  EXPECT_EQ(info.header.coder, uint8_t(CoderKind::kFine));
  EXPECT_EQ(info.header.convert, 0) << "color mode 6 converts nothing";
  EXPECT_EQ(info.header.sheetWidthHmm, 10500) << "A6";
  EXPECT_EQ(info.sheets[0].layout.width, info.header.sheetWidth);
}

// The sheets a job will print, known before it runs for the progress line.
TEST(PrintJob, ExpectedSheetsCountsPagesOverPagesPerSheet) {
  // The PostScript draws and shows four pages in a loop; Ghostscript then converts it to a
  // four-page PDF. The test needs gs on the PATH, and the ASSERT stops the test if the conversion
  // fails.
  const fs::path ps = TempPath("four.ps");
  {
    std::ofstream out(ps);
    out << "%!PS\n1 1 4 { pop newpath 10 10 moveto 50 50 lineto stroke showpage } for\n";
  }
  const fs::path pdf = TempPath("four.pdf");
  ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile='" + pdf.string() + "' '" +
                         ps.string() + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  const fs::path png = WritePng("one.png", SmallSheet());
  struct Case {
    std::vector<fs::path> documents;
    int32_t pagesPerSheet;
    const char* pages;
    uint32_t expected;
    const char* what;
  };
  // Worked counts: with no documents, one test page is expected. PagesPerSheet 1 means two pages a
  // sheet, so 4 + 1 pages need ceil(5 / 2) = 3 sheets. With 2 (four-up), three selected pages fill
  // one sheet. PostScript yields 0 because its pages cannot be counted in advance.
  const Case cases[] = {
      {{}, 0, "", 1, "the test page"},
      {{pdf}, 0, "", 4, "four PDF pages, one a sheet"},
      {{pdf, png}, 1, "", 3, "five pages two a sheet, the last sheet half full"},
      {{pdf}, 2, "1-3", 1, "three selected pages on one four-up sheet"},
      {{ps}, 0, "", 0, "PostScript cannot be counted ahead"},
  };
  for (const Case& c : cases) {
    JobRequest request = SmallRequest();
    request.record.PaperSize = 9;  // A4 allows four pages a sheet
    request.record.OutputSize = 548;
    request.record.PagesPerSheet = c.pagesPerSheet;
    request.documents = c.documents;
    // An empty string leaves the default selection, which is every page.
    if (*c.pages) request.pages = PageSelection::Parse(c.pages);
    EXPECT_EQ(ExpectedSheets(request), c.expected) << c.what;
  }
}

// The good document comes first, so the failure happens after a sheet has already been produced.
TEST(PrintJob, FailingDocumentLeavesNoOutput) {
  JobRequest request = SmallRequest();
  const fs::path bad = TempPath("bad.png");
  // A PNG signature followed by two zero bytes.
  WriteFile(bad, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0});
  request.documents = {WritePng("good.png", SmallSheet()), bad};
  const fs::path output = TempPath("kept.vkpd");
  // A three-byte old output. It must still be three bytes after the failure, and no ".velko_print"
  // temporary may remain beside it.
  WriteFile(output, {'o', 'l', 'd'});
  try {
    PrintJob(request, output);
    ADD_FAILURE() << "a damaged document was printed";
  } catch (const PrintError& e) {
    EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs::file_size(output), 3u) << "the old output is untouched";
  for (const auto& entry : fs::directory_iterator(output.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".velko_print"), std::string::npos)
        << "temporary left: " << entry.path();
  }
}

// A watermark that points to a file that does not exist must produce exactly one warning naming
// the file, and the sheet must still print.
TEST(PrintJob, DamagedUserWatermarkWarnsAndPrints) {
  JobRequest request = SmallRequest();
  request.record.Watermark.WatermarkOn = 1;
  request.record.Watermark.WatermarkIndex = 8;
  std::strcpy(request.record.Watermark.WatermarkName, "Mine");
  std::strcpy(request.record.Watermark.WatermarkFile, "C:\\missing.bmp");
  std::vector<std::string> warnings;
  request.warn = [&](const std::string& message) { warnings.push_back(message); };
  request.documents = {WritePng("page.png", SmallSheet())};
  const JobSummary summary = PrintJob(request, TempPath("warned.vkpd"));
  EXPECT_EQ(summary.sheets, 1u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("missing.bmp"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace velko::print::test
