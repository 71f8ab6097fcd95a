// PDF and PostScript through Ghostscript: the pages come in the page box at
// its exact size with the marks where the document put them (so fitting and
// orientation are real), ranges pick the right pages, and every way it can
// go wrong - missing Ghostscript, encrypted, damaged, empty, a range past
// the end, a program that never ends, a program reaching for files - ends
// in a message naming the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>

#include "print/documents/ghostscript.h"
#include "tests/print/documents_fixture.h"

namespace velko::print::test {
namespace {

// An A4 document of PAGES pages: a red square in the top-left corner of
// every page, and a blue square along the bottom edge whose place says the
// page number.
std::string MarkedPostScript(int pages) {
  return "%!PS\n<< /PageSize [595 842] >> setpagedevice\n1 1 " + std::to_string(pages) +
         " { /n exch def\n"
         "  1 0 0 setrgbcolor 0 742 100 100 rectfill\n"
         "  0 0 1 setrgbcolor n 100 mul 0 80 80 rectfill\n"
         "  showpage } for\n";
}

// A4 at 50 dpi, as the sheet plan computes it from hundredths of a mm.
constexpr PageBox kBox{413, 585, 50};
const Rgb8 kRed{255, 0, 0}, kBlue{0, 0, 255}, kPaper{255, 255, 255};

// The centre of page N's blue square in the box.
uint32_t BlueX(int n) { return uint32_t((100.0 * n + 40) * 50 / 72); }
constexpr uint32_t kBlueY = 585 - 40 * 50 / 72;

// Checks that PAGE is document page N, marks in place.
void ExpectMarkedPage(const KeepingSink::Page& page, int n) {
  EXPECT_EQ(page.format.width, kBox.width);
  EXPECT_EQ(page.format.height, kBox.height);
  EXPECT_EQ(page.format.xdpi, 50);
  EXPECT_EQ(page.format.ydpi, 50);
  EXPECT_TRUE(Near(page.image.At(30, 30), kRed)) << "top-left mark of page " << n;
  EXPECT_TRUE(Near(page.image.At(380, 30), kPaper)) << "top-right is paper";
  EXPECT_TRUE(Near(page.image.At(30, 560), kPaper)) << "bottom-left is paper";
  for (int other = 1; other <= 3; ++other) {
    EXPECT_TRUE(Near(page.image.At(BlueX(other), kBlueY), other == n ? kBlue : kPaper))
        << "page " << n << ", mark of page " << other;
  }
}

class DocumentsGhostscript : public ::testing::Test {
 protected:
  void SetUp() override {
    ps_ = TempPath("marked.ps");
    pdf_ = TempPath("marked.pdf");
    WriteText(ps_, MarkedPostScript(3));
    MakePdf(ps_, pdf_);
  }
  std::filesystem::path ps_, pdf_;
};

TEST_F(DocumentsGhostscript, EveryPageInTheBox) {
  for (const auto& path : {pdf_, ps_}) {
    KeepingSink sink;
    EXPECT_EQ(ReadDocument(path, kBox, {}, sink), 3u) << path;
    ASSERT_EQ(sink.pages.size(), 3u) << path;
    for (int n = 1; n <= 3; ++n) ExpectMarkedPage(sink.pages[n - 1], n);
  }
}

TEST_F(DocumentsGhostscript, RangesPickTheirPages) {
  const std::pair<const char*, std::vector<int>> kRanges[] = {{"2-3", {2, 3}}, {"3", {3}}, {"-1", {1}}, {"2-", {2, 3}}};
  for (const auto& path : {pdf_, ps_}) {
    for (const auto& [text, expected] : kRanges) {
      KeepingSink sink;
      EXPECT_EQ(ReadDocument(path, kBox, PageSelection::Parse(text), sink), expected.size()) << path << " " << text;
      ASSERT_EQ(sink.pages.size(), expected.size()) << path << " " << text;
      for (std::size_t i = 0; i < expected.size(); ++i) ExpectMarkedPage(sink.pages[i], expected[i]);
    }
  }
}

TEST_F(DocumentsGhostscript, RangePastTheEndIsRefusedBeforeAnyPage) {
  for (const auto& path : {pdf_, ps_}) {
    for (const char* text : {"5", "2-5", "4-"}) {
      KeepingSink sink;
      ExpectFailure([&] { ReadDocument(path, kBox, PageSelection::Parse(text), sink); },
                    {path.string() + " has 3 pages; --pages asks for "});
    }
  }
  // A PDF is counted first, so nothing was passed on.
  KeepingSink sink;
  EXPECT_THROW(ReadDocument(pdf_, kBox, PageSelection::Parse("1,5"), sink), PrintError);
  EXPECT_TRUE(sink.pages.empty());
}

// The PWG raster device gives the same pages through libcups as ppmraw does
// (but for a few edge pixels the two devices round differently).
TEST_F(DocumentsGhostscript, PwgDeviceGivesTheSamePages) {
  KeepingSink ppm, pwg;
  const ReaderOptions options;
  RenderWithGhostscript(pdf_, DocumentKind::kPdf, kBox, PageSelection::Parse("2"), ppm, options, GhostscriptDevice::kPpm);
  RenderWithGhostscript(pdf_, DocumentKind::kPdf, kBox, PageSelection::Parse("2"), pwg, options, GhostscriptDevice::kPwg);
  ASSERT_EQ(pwg.pages.size(), 1u);
  ExpectMarkedPage(pwg.pages[0], 2);
  const auto& a = ppm.pages[0].image.bytes();
  const auto& b = pwg.pages[0].image.bytes();
  ASSERT_EQ(a.size(), b.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_LT(differ, a.size() / 1000);
}

// What a program prints goes to Ghostscript's messages, never into the
// page stream.
TEST_F(DocumentsGhostscript, PrintedTextStaysOffThePages) {
  const auto path = TempPath("chatty.ps");
  WriteText(path, "%!PS\n(P6 1 1 255\\n) print flush (abc) = flush\n" + MarkedPostScript(1).substr(4));
  KeepingSink sink;
  ASSERT_EQ(ReadDocument(path, kBox, {}, sink), 1u);
  ExpectMarkedPage(sink.pages[0], 1);
}

// A landscape page in a portrait box is fitted whole: both of its marks are
// on the page.
TEST_F(DocumentsGhostscript, LandscapePageIsFittedIntoTheBox) {
  const auto path = TempPath("landscape.ps");
  WriteText(path,
            "%!PS\n<< /PageSize [842 595] >> setpagedevice\n"
            "1 0 0 setrgbcolor 0 0 60 60 rectfill 0 0 1 setrgbcolor 782 535 60 60 rectfill showpage\n");
  KeepingSink sink;
  ReadDocument(path, kBox, {}, sink);
  ASSERT_EQ(sink.pages.size(), 1u);
  EXPECT_EQ(sink.pages[0].format.width, kBox.width);
  EXPECT_EQ(sink.pages[0].format.height, kBox.height);
  int red = 0, blue = 0;
  const RgbImage& image = sink.pages[0].image;
  for (uint32_t y = 0; y < image.height(); ++y) {
    for (uint32_t x = 0; x < image.width(); ++x) {
      red += Near(image.At(x, y), kRed, 10);
      blue += Near(image.At(x, y), kBlue, 10);
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
}

struct BadDocumentCase {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
  const char* message;
};

TEST(DocumentsGhostscriptBad, RefusedWithAClearMessage) {
  const auto ps = TempPath("source.ps");
  WriteText(ps, MarkedPostScript(2));
  const BadDocumentCase kCases[] = {
      {"encrypted PDF",
       [&](const auto& path) { MakePdf(ps, path, "-sOwnerPassword=a -sUserPassword=b"); },
       "encrypted and needs a password"},
      {"PDF cut short",
       [&](const auto& path) {
         MakePdf(ps, path);
         std::filesystem::resize_file(path, 200);
       },
       "Ghostscript found no pages"},
      {"PDF of garbage", [](const auto& path) { WriteText(path, "%PDF-1.4\ngarbage\n"); }, "Ghostscript found no pages"},
      {"PDF header only", [](const auto& path) { WriteText(path, "%PDF-1.7\n"); }, "Ghostscript found no pages"},
      {"PostScript error", [](const auto& path) { WriteText(path, "%!PS\n/foo bar\n"); }, "Error: /undefined in bar"},
      {"PostScript of no pages", [](const auto& path) { WriteText(path, "%!PS\n1 2 add pop\n"); },
       "Ghostscript found no pages"},
  };
  for (const BadDocumentCase& c : kCases) {
    const auto path = TempPath("bad_document");
    c.make(path);
    KeepingSink sink;
    ExpectFailure([&] { ReadDocument(path, kBox, {}, sink); }, {path.string() + ": ", c.message});
    EXPECT_TRUE(sink.pages.empty()) << c.what << ": no blank page passed on";
  }
}

// Ghostscript missing: named by the options, by VELKO_GHOSTSCRIPT, or not
// on PATH.
TEST(DocumentsGhostscriptBad, MissingGhostscriptIsNamed) {
  const auto ps = TempPath("page.ps");
  WriteText(ps, MarkedPostScript(1));
  KeepingSink sink;
  ReaderOptions options;
  options.ghostscript = "velko-no-such-gs";
  ExpectFailure([&] { ReadDocument(ps, kBox, {}, sink, options); },
                {ps.string(), "the command \"velko-no-such-gs\" was not found", "ghostscript package"});

  ::setenv("VELKO_GHOSTSCRIPT", "/nonexistent/gs", 1);
  ExpectFailure([&] { ReadDocument(ps, kBox, {}, sink); }, {"\"/nonexistent/gs\" was not found"});
  ::unsetenv("VELKO_GHOSTSCRIPT");

  const std::string path = std::getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  ExpectFailure([&] { ReadDocument(ps, kBox, {}, sink); }, {"\"gs\" was not found"});
  ::setenv("PATH", path.c_str(), 1);
}

// No leftover child: every Ghostscript started was waited for.
void ExpectNoChildLeft() {
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(DocumentsGhostscriptBad, EndlessProgramIsStopped) {
  const auto ps = TempPath("loop.ps");
  WriteText(ps, "%!PS\n{} loop\n");
  KeepingSink sink;
  ReaderOptions options;
  options.stallSeconds = 1;
  ExpectFailure([&] { ReadDocument(ps, kBox, {}, sink, options); }, {ps.string(), "passed on nothing for 1 s"});
  ExpectNoChildLeft();
}

// A sink that gives up in the middle of a page: the child is still reaped.
TEST(DocumentsGhostscriptBad, ChildIsReapedWhenTheSinkThrows) {
  struct ThrowingSink : KeepingSink {
    void WriteLine(const uint8_t*) override { throw std::runtime_error("disk full"); }
  } sink;
  const auto ps = TempPath("pages.ps");
  WriteText(ps, MarkedPostScript(3));
  EXPECT_THROW(ReadDocument(ps, kBox, {}, sink), std::runtime_error);
  ExpectNoChildLeft();
}

// A sink's own failure passes on as it is, not as the document's.
TEST(DocumentsGhostscriptBad, SinkErrorsAreNotTheDocuments) {
  struct FullSink : KeepingSink {
    void EndPage() override { throw PrintError("out.vpd: disk full"); }
  } sink;
  const auto ps = TempPath("page.ps");
  WriteText(ps, MarkedPostScript(1));
  try {
    ReadDocument(ps, kBox, {}, sink);
    ADD_FAILURE() << "no error";
  } catch (const PrintError& e) {
    EXPECT_STREQ(e.what(), "out.vpd: disk full");
  }
  ExpectNoChildLeft();
}

// -dSAFER: a document can neither read nor write files, not even in the
// temporary folder Ghostscript itself would allow.
TEST(DocumentsGhostscriptBad, DocumentCannotTouchFiles) {
  const auto written = TempPath("written_by_postscript");
  const auto secret = TempPath("secret");
  std::filesystem::remove(written);
  WriteText(secret, "secret");
  const std::pair<std::string, const char*> kPrograms[] = {
      {"%!PS\n(/etc/passwd) (r) file 100 string readstring pop == showpage\n", "invalidfileaccess"},
      {"%!PS\n(" + secret.string() + ") (r) file 6 string readstring pop == showpage\n", "invalidfileaccess"},
      {"%!PS\n(" + written.string() + ") (w) file dup (owned) writestring closefile showpage\n", "invalidfileaccess"},
      {"%!PS\n(" + secret.string() + ") deletefile showpage\n", "Permission denied"},
  };
  for (const auto& [program, message] : kPrograms) {
    const auto ps = TempPath("hostile.ps");
    WriteText(ps, program);
    KeepingSink sink;
    ExpectFailure([&] { ReadDocument(ps, kBox, {}, sink); }, {ps.string(), message});
    EXPECT_TRUE(sink.pages.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(written));
  EXPECT_TRUE(std::filesystem::exists(secret));
}

}  // namespace
}  // namespace velko::print::test
