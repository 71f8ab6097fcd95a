// The saved state as the next run loads it: the printer on this run's
// device, interrupted jobs queued again, our paused line taken out, and the
// saved job attributes without the ones PAPPL's loader makes itself.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "server/state_file.h"

namespace velko::server {
namespace {

// One saved state text and this run's device URI, with the text expected for loading and whether
// the paused marker was found.
struct AdjustCase {
  const char* name;
  std::string saved;
  std::string device;
  std::string loaded;
  bool paused;
};

class AdjustStateTest : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustStateTest, MakesTheSavedStateReadyForThisRun) {
  const AdjustCase& c = GetParam();
  // AdjustState returns the rewritten text along with the paused flag it took out of it.
  const StateForLoad state = AdjustState(c.saved, c.device);
  EXPECT_EQ(state.text, c.loaded);
  EXPECT_EQ(state.paused, c.paused);
}

// The printer line holds escaped quotes inside did and a query in uri. The first case shows the
// whole uri value is replaced, query included, the new URI goes in with its space as given, and
// the escaped quotes come through unchanged.
const std::string kPrinter =
    R"(<Printer did="MFG:Velko;MDL:Color \"Page\" Printer;" driver="velko" id="1" name="Velko" uri="file:///old?ext=vpd">)";

// Job states 5 and 6 are turned back to 3, while 3, 4, 7 and 9 load as saved. "Jobs-default"
// begins like a Job line and must not be treated as one.
INSTANTIATE_TEST_SUITE_P(
    Lines, AdjustStateTest,
    testing::Values(
        AdjustCase{"DeviceReplacedQuotesKept", "NextPrinterID 2\n" + kPrinter + "\nNextJobId 4\n</Printer>\n",
                   "file:///new folder",
                   "NextPrinterID 2\n"
                   R"(<Printer did="MFG:Velko;MDL:Color \"Page\" Printer;" driver="velko" id="1" name="Velko" uri="file:///new folder">)"
                   "\nNextJobId 4\n</Printer>\n",
                   false},
        AdjustCase{"NoDeviceLeavesThePrinter", kPrinter + "\n</Printer>\n", "", kPrinter + "\n</Printer>\n", false},
        AdjustCase{"ProcessingJobQueuedAgain",
                   R"(Job filename="/s/p1.pdf" format="application/pdf" id="3" name="a" state="5" username="u")" "\n", "",
                   R"(Job filename="/s/p1.pdf" format="application/pdf" id="3" name="a" state="3" username="u")" "\n",
                   false},
        AdjustCase{"StoppedJobQueuedAgain", "Job id=\"3\" name=\"a\" state=\"6\"\n", "",
                   "Job id=\"3\" name=\"a\" state=\"3\"\n", false},
        AdjustCase{"PendingJobAsSaved", "Job id=\"3\" name=\"a\" state=\"3\"\n", "", "Job id=\"3\" name=\"a\" state=\"3\"\n",
                   false},
        AdjustCase{"HeldJobAsSaved", "Job id=\"3\" name=\"a\" state=\"4\"\n", "", "Job id=\"3\" name=\"a\" state=\"4\"\n",
                   false},
        AdjustCase{"CompletedJobAsSaved", "Job id=\"3\" name=\"a\" state=\"9\"\n", "",
                   "Job id=\"3\" name=\"a\" state=\"9\"\n", false},
        AdjustCase{"CancelledJobAsSaved", "Job id=\"3\" name=\"a\" state=\"7\"\n", "",
                   "Job id=\"3\" name=\"a\" state=\"7\"\n", false},
        AdjustCase{"PausedLineTakenOut", kPrinter + "\n</Printer>\nVelkoPrinterPaused\n", "",
                   kPrinter + "\n</Printer>\n", true},
        AdjustCase{"JobLikeDefaultLeftAlone", "Jobs-default 5\n", "", "Jobs-default 5\n", false},
        AdjustCase{"Empty", "", "file:///x", "", false}),
    [](const testing::TestParamInfo<AdjustCase>& info) { return info.param.name; });

// --- Saved job attributes ----------------------------------------------------------

class JobAttributesFile : public testing::Test {
 protected:
  // The folder name carries the process id and the test name, so no two tests share a file.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("velko-state-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Takes ownership of ipp and deletes it after writing. A complete write ends in IPP_STATE_DATA.
  void Write(ipp_t* ipp) {
    const int fd = open(file().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ippWriteFile(fd, ipp), IPP_STATE_DATA);
    close(fd);
    ippDelete(ipp);
  }
  // The attribute names of the file, in order.
  std::string Names() {
    const int fd = open(file().c_str(), O_RDONLY);
    if (fd < 0) return "unreadable";
    ipp_t* ipp = ippNew();
    const ipp_state_t state = ippReadFile(fd, ipp);
    close(fd);
    // A read that did not reach IPP_STATE_DATA starts the result with "damaged". Any names read
    // before the failure still follow it.
    std::string names = state == IPP_STATE_DATA ? "" : "damaged";
    for (ipp_attribute_t* a = ippFirstAttribute(ipp); a; a = ippNextAttribute(ipp)) {
      // Attributes without a name, such as group separators, are skipped. The rest are joined with
      // single spaces.
      if (const char* name = ippGetName(a)) names += std::string(names.empty() ? "" : " ") + name;
    }
    ippDelete(ipp);
    return names;
  }
  // Returns the raw file contents, so a test can check that the file was not rewritten at all.
  std::string Bytes() {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path file() const { return folder_ / "p00001j000000001-a.ipp"; }

  std::filesystem::path folder_;
};

// Of these nine attributes, the test expects only media, copies and pages-per-sheet to survive.
// The other six are the ones the loader makes itself.
ipp_t* JobAttributes() {
  ipp_t* ipp = ippNew();
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_NAME, "job-name", nullptr, "a");
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, "iso_a6_105x148mm");
  ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 1);
  ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", 2);
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_NAME, "job-originating-user-name", nullptr, "u");
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_URI, "job-uri", nullptr, "ipp://localhost:1/ipp/print/1");
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_URI, "job-uuid", nullptr, "urn:uuid:1");
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_URI, "job-printer-uri", nullptr, "ipp://localhost:1/ipp/print");
  ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "pages-per-sheet", 2);
  return ipp;
}

TEST_F(JobAttributesFile, LosesWhatTheLoaderMakesAndKeepsThePrintOptions) {
  Write(JobAttributes());
  DropLoaderAttributes(file());
  EXPECT_EQ(Names(), "media copies pages-per-sheet");
  // No file with ".new" added to its name may remain beside the rewritten file.
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".new"));
}

// A file holding none of the loader's attributes must keep its exact bytes, not just the same
// names.
TEST_F(JobAttributesFile, WithoutThemIsLeftAsItIs) {
  ipp_t* ipp = ippNew();
  ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", 2);
  Write(ipp);
  const std::string before = Bytes();
  DropLoaderAttributes(file());
  EXPECT_EQ(Bytes(), before);
}

TEST_F(JobAttributesFile, ThatIsNoIppIsLeftAsItIs) {
  // Text that is not IPP, and an empty file, are both left byte for byte.
  for (const std::string& bytes : {std::string("not ipp at all"), std::string()}) {
    std::ofstream(file(), std::ios::binary) << bytes;
    DropLoaderAttributes(file());
    EXPECT_EQ(Bytes(), bytes);
  }
  std::filesystem::remove(file());
  // Once the file is removed, the call must not create it.
  DropLoaderAttributes(file());  // gone: nothing to do
  EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
}  // namespace velko::server
