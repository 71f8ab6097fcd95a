// Reading jobs back: version 1 pages still decode, sheets decode one by
// one, and every header or chunk that does not describe what the file holds
// is refused with the file's name - before anything of the size it claims
// is allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "print/job/page_decoder.h"
#include "print/print_error.h"
#include "tests/print/job_fixture.h"

namespace velko::print::test {
namespace {

// The options {kFine, 0, 0} leave conversion off (the second field, as in PrintPage's use in the
// writer test), so the red block at (3, 3) comes back unchanged. A version 1 page file reads as a
// job of one sheet with one copy.
TEST(JobDecoder, VersionOnePagesStillDecode) {
  const RgbImage page = SmallSheet();
  const PrintSummary printed = PrintPage(page, {CoderKind::kFine, 0, 0}, IdentityTable());
  const JobInfo info = ReadJob(printed.data, "page.vkpd");
  EXPECT_EQ(info.version, 1);
  ASSERT_EQ(info.sheets.size(), 1u);
  EXPECT_EQ(info.header.copies, 1);
  EXPECT_EQ(info.header.coder, uint8_t(CoderKind::kFine));
  const RgbImage decoded = DecodeSheetImage(printed.data, info, 0, "page.vkpd");
  EXPECT_EQ(decoded.width(), page.width());
  EXPECT_EQ(decoded.At(3, 3), (Rgb8{255, 0, 0}));
}

// kMh codes bi-level, so each decoded sheet must equal BilevelPage of its input exactly. The two
// pages have different sizes, so each sheet carries its own.
TEST(JobDecoder, SheetsDecodeOneByOne) {
  const RgbImage first = SmallSheet(64, 40), second = SmallSheet(48, 24);
  const std::vector<uint8_t> job = WriteJob(TestPlan(CoderKind::kMh, 2), {&first, &second});
  const JobInfo info = ReadJob(job, "two.vkpd");
  ASSERT_EQ(info.sheets.size(), 2u);
  EXPECT_EQ(info.header.copies, 2);
  EXPECT_TRUE(DecodeSheetImage(job, info, 0, "two.vkpd").bytes() == BilevelPage(first).bytes());
  EXPECT_TRUE(DecodeSheetImage(job, info, 1, "two.vkpd").bytes() == BilevelPage(second).bytes());
}

// The fault this guards against: a 33-byte file claiming an 18000 x 19800
// page made the decoder build the whole page before finding no calls.
TEST(JobDecoder, HeaderAloneIsRefused) {
  // A hand-built header that is consistent except for its content: the band rows and stride come
  // from PlanBands, so the only fault left is that no calls follow.
  FileHeader header{};
  std::memcpy(header.magic, kMagic, 4);
  header.version = 1;
  header.coder = uint8_t(CoderKind::kQuick);
  header.width = 18000;
  header.height = 19800;
  header.bandRows = PlanBands(CoderKind::kQuick, 18000).bandRows;
  header.stride = PlanBands(CoderKind::kQuick, 18000).stride;
  // The file is the header followed by one zero byte.
  std::vector<uint8_t> file(sizeof header + 1, 0);
  std::memcpy(file.data(), &header, sizeof header);
  try {
    ReadJob(file, "huge.vkpd");
    ADD_FAILURE() << "a page without calls was accepted";
  } catch (const PrintError& e) {
    // The message must name the file and report that the calls cover rows 0 to 0 of 19800.
    EXPECT_NE(std::string(e.what()).find("huge.vkpd: the calls cover rows 0 to 0 of the sheet's 19800"),
              std::string::npos)
        << e.what();
  }
}

// One change to a good two-sheet job, and what the refusal must say.
struct Damage {
  const char* name;
  // Applied in place to a copy of the good job.
  std::function<void(std::vector<uint8_t>&)> apply;
  // Text that must appear in the refusal.
  const char* message;
};

// The header is copied out and back with memcpy, not accessed as a struct in the byte vector.
void SetHeader(std::vector<uint8_t>& job, const std::function<void(JobHeader&)>& change) {
  JobHeader header = HeaderOf(job);
  change(header);
  std::memcpy(job.data(), &header, sizeof header);
}

// The first sheet's header sits directly after the job header.
void SetSheet(std::vector<uint8_t>& job, const std::function<void(SheetHeader&)>& change) {
  SheetHeader sheet;
  std::memcpy(&sheet, job.data() + sizeof(JobHeader), sizeof sheet);
  change(sheet);
  std::memcpy(job.data() + sizeof(JobHeader), &sheet, sizeof sheet);
}

// The first call chunk of the first sheet.
CallHeader* FirstCall(std::vector<uint8_t>& job) {
  return reinterpret_cast<CallHeader*>(job.data() + sizeof(JobHeader) + sizeof(SheetHeader));
}

// The good job is checked first, so any refusal below comes from the damage alone.
TEST(JobDecoder, DamagedJobsAreRefused) {
  const RgbImage page = SmallSheet(64, 40);
  const std::vector<uint8_t> good = WriteJob(TestPlan(CoderKind::kFine, 2), {&page, &page});
  ASSERT_EQ(ReadJob(good, "job.vkpd").sheets.size(), 2u);
  // Each case makes a single change; "cut in a sheet" halves the file, which ends it partway
  // through the sheets.
  const Damage cases[] = {
      {"version 3", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.version = 3; }); }, "version 3"},
      {"copies 0", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.copies = 0; }); }, "copy count 0"},
      {"copies 1000", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.copies = 1000; }); }, "copy count 1000"},
      {"short header", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.headerBytes = 20; }); }, "job header of 20"},
      {"unknown coder", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.coder = 9; }); }, "unknown coder 9"},
      {"mono flag", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.monochrome = 1; }); }, "monochrome flag"},
      {"pad count", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.padBlocks = -1; }); }, "pad count -1"},
      {"sheet count", [](auto& j) { SetHeader(j, [](JobHeader& h) { h.sheets = 3; }); }, "counts 3 sheets"},
      {"huge sheet", [](auto& j) { SetSheet(j, [](SheetHeader& s) { s.height = 4000000; }); }, "sheet size"},
      {"empty sheet", [](auto& j) { SetSheet(j, [](SheetHeader& s) { s.width = 0; }); }, "sheet size 0 x 40"},
      {"too wide", [](auto& j) { SetSheet(j, [](SheetHeader& s) { s.width = 30000; }); }, "30000 pixels wide"},
      {"band rows", [](auto& j) { SetSheet(j, [](SheetHeader& s) { s.bandRows = 8; }); }, "band geometry"},
      {"taller sheet", [](auto& j) { SetSheet(j, [](SheetHeader& s) { s.height = 400; }); }, "where the coder codes 100"},
      {"call row", [](auto& j) { FirstCall(j)->firstRow = 4; }, "starts at row 4"},
      {"call strips", [](auto& j) { FirstCall(j)->strips += 1; }, "where the coder codes"},
      {"not a sheet", [](auto& j) { j[sizeof(JobHeader)] = 7; }, "expected a sheet"},
      {"no job end", [](auto& j) { j.pop_back(); }, "file ends before the end chunk"},
      {"trailing byte", [](auto& j) { j.push_back(0); }, "bytes after the job end"},
      {"cut in a sheet", [](auto& j) { j.resize(j.size() / 2); }, "file ends inside"},
  };
  for (const Damage& c : cases) {
    // A fresh copy for each case, so one case's damage does not carry over to the next.
    std::vector<uint8_t> job = good;
    c.apply(job);
    try {
      ReadJob(job, "job.vkpd");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const WrongKindError& e) {
      ADD_FAILURE() << c.name << ": taken for another kind of file: " << e.what();
    } catch (const PrintError& e) {
      const std::string what = e.what();
      // rfind with position 0 checks only whether the message starts with "job.vkpd: ".
      EXPECT_EQ(what.rfind("job.vkpd: ", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
    }
  }
}

// A sheet whose calls stop early: the last band's calls are missing.
TEST(JobDecoder, CallsThatDoNotCoverTheSheetAreRefused) {
  const RgbImage page = SmallSheet(4000, 40);  // 32 rows a call
  const PrintSummary printed = PrintPage(page, {CoderKind::kQuick, 0, 0}, IdentityTable());
  // Keep the header and the first call only.
  std::vector<uint8_t> cut(printed.data.begin(), printed.data.begin() + sizeof(FileHeader));
  CallHeader call;
  std::memcpy(&call, printed.data.data() + sizeof(FileHeader), sizeof call);
  // Each strip covers 4 rows, so this makes sure the first call leaves rows of the page uncovered.
  ASSERT_LT(call.strips * 4, page.height()) << "the page takes more than one call";
  // A call is laid out as its CallHeader, strips bytes, one further byte, and then a presence
  // bitmap of (strips + 7) / 8 bytes. With 8 strips the bitmap is 1 byte.
  std::size_t at = sizeof(FileHeader) + sizeof call + call.strips + 1 + (call.strips + 7) / 8;
  const uint8_t* present = printed.data.data() + sizeof(FileHeader) + sizeof call + call.strips + 1;
  for (uint32_t i = 0; i < call.strips; ++i) {
    // Bit i of the bitmap is bit i % 8 of byte i / 8, low bit first. Each strip that is present
    // adds its records to the offset.
    if (present[i / 8] >> (i % 8) & 1) at += 1000 * 8;  // 1000 quick records of 8 bytes
  }
  cut.insert(cut.end(), printed.data.begin() + sizeof(FileHeader), printed.data.begin() + long(at));
  // An end chunk closes the cut data, so the decoder must refuse it because of the coverage and
  // not because the file ends early.
  cut.push_back(uint8_t(ChunkKind::kEnd));
  try {
    DecodePrinterData(cut, "cut.vkpd");
    ADD_FAILURE() << "a page its calls do not cover was accepted";
  } catch (const PrintError& e) {
    // With 8 strips a call (32 rows, as the page comment says), the message must read "cover rows
    // 0 to 32".
    EXPECT_NE(std::string(e.what()).find("cover rows 0 to " + std::to_string(call.strips * 4)), std::string::npos)
        << e.what();
  }
}

// Random damage anywhere past the header: refused or decoded, never a crash
// (the sanitizer build and the fuzzer look closer).
TEST(JobDecoder, RandomDamageNeverCrashes) {
  // 300 rounds per coder, each flipping two bytes past the job header. XOR with 1..255 always
  // changes the byte, and seed 11 makes the runs repeatable. Only PrintError counts as a refusal;
  // any other exception fails the test.
  const RgbImage page = SmallSheet(64, 40);
  for (CoderKind coder : {CoderKind::kFine2, CoderKind::kMono, CoderKind::kMh}) {
    const std::vector<uint8_t> good = WriteJob(TestPlan(coder), {&page, &page});
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> job = good;
      for (int flips = 0; flips < 2; ++flips) job[sizeof(JobHeader) + rng() % (job.size() - sizeof(JobHeader))] ^= uint8_t(1 + rng() % 255);
      try {
        const JobInfo info = ReadJob(job, "damaged.vkpd");
        for (uint32_t i = 0; i < info.sheets.size(); ++i) {
          const RgbImage sheet = DecodeSheetImage(job, info, i, "damaged.vkpd");
          // Any sheet that decodes must have the height its layout states.
          EXPECT_EQ(sheet.height(), info.sheets[i].layout.height);
        }
      } catch (const PrintError&) {
      }
    }
  }
}

}  // namespace
}  // namespace velko::print::test
