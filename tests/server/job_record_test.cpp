// The printer's record under a job's attributes: which field each attribute
// sets, what is clamped or ignored, and that the printer's own defaults
// given back as attributes change nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/default_settings.h"
#include "server/job_record.h"
#include "server/settings_store.h"

namespace velko::server {
namespace {

// Each case fills the attributes, then edits a copy of the defaults into the record it expects.
// Whole records are compared byte for byte, so a field changed beyond those edits fails the case.
struct Case {
  const char* what;
  // Gets a default-constructed JobAttributes, so a case sets only the attributes it tests.
  std::function<void(JobAttributes&)> attributes;
  std::function<void(SettingsRecord&)> expected;  // applied to the defaults
};

// Gives attributes whose only filled part is the vendor map. Cases that assign this result replace
// the whole JobAttributes, so media, copies and the rest stay unset.
JobAttributes Vendor(std::initializer_list<std::pair<const char*, const char*>> values) {
  JobAttributes a;
  for (const auto& [name, value] : values) a.vendor.emplace(name, value);
  return a;
}

// Media sizes are in hundredths of a millimetre. 21000 x 29700 is the defaults' own sheet and
// changes nothing, while 42000 x 29700 is matched turned, to PaperSize 8.
const std::vector<Case> kCases = {
    {"nothing", [](JobAttributes&) {}, [](SettingsRecord&) {}},
    {"the record's own sheet keeps paper and output", [](JobAttributes& a) { a.media = MediaSize{21000, 29700}; },
     [](SettingsRecord&) {}},
    {"letter, named sizes within half a millimetre", [](JobAttributes& a) { a.media = MediaSize{21590, 27940}; },
     [](SettingsRecord& r) { r.PaperSize = 1; }},
    {"number 10 envelope as IPP rounds it", [](JobAttributes& a) { a.media = MediaSize{10478, 24130}; },
     [](SettingsRecord& r) { r.PaperSize = 20; }},
    {"a landscape size is the same paper", [](JobAttributes& a) { a.media = MediaSize{42000, 29700}; },
     [](SettingsRecord& r) { r.PaperSize = 8; }},
    {"custom size in millimetres", [](JobAttributes& a) { a.media = MediaSize{15000, 25000}; },
     [](SettingsRecord& r) {
       // PaperSize 256 marks a custom size. Each side divided by 100 gives millimetres, so 15000 x
       // 25000 becomes 150.0 x 250.0.
       r.PaperSize = 256;
       r.CustomUnit = 0;
       r.CustomWidth = 150.0;
       r.CustomHeight = 250.0;
     }},
    {"custom size clamped to the printer's range", [](JobAttributes& a) { a.media = MediaSize{5000, 40000}; },
     [](SettingsRecord& r) {
       // Clamping traced: a width of 5000 (50.0 mm) rises to 100.0, and a height of 40000 (400.0
       // mm) falls to 297.0.
       r.PaperSize = 256;
       r.CustomWidth = 100.0;
       r.CustomHeight = 297.0;
     }},
    {"tray and media type", [](JobAttributes& a) { a.mediaSource = "tray-2"; a.mediaType = "labels"; },
     [](SettingsRecord& r) { r.PaperTray = 2; r.MediaType = 2; }},
    {"unknown tray and type are ignored", [](JobAttributes& a) { a.mediaSource = "roll-1"; a.mediaType = "glossy"; },
     [](SettingsRecord&) {}},
    {"landscape", [](JobAttributes& a) { a.orientation = 4; }, [](SettingsRecord& r) { r.Orientation = 2; }},
    {"reverse landscape", [](JobAttributes& a) { a.orientation = 5; }, [](SettingsRecord& r) { r.Orientation = 2; }},
    {"copies clamped", [](JobAttributes& a) { a.copies = 5000; }, [](SettingsRecord& r) { r.Copies = 999; }},
    {"monochrome is color mode 3", [](JobAttributes& a) { a.color = ColorChoice::kMonochrome; },
     [](SettingsRecord& r) { r.ColorMode = 3; }},
    {"color keeps the record's color mode", [](JobAttributes& a) { a.color = ColorChoice::kColor; },
     [](SettingsRecord&) {}},
    {"draft is the fast mode", [](JobAttributes& a) { a.quality = Quality::kDraft; },
     [](SettingsRecord& r) { r.PrintMode = 1; }},
    {"high is the fine mode", [](JobAttributes& a) { a.quality = Quality::kHigh; },
     [](SettingsRecord& r) { r.PrintMode = 2; }},
    {"pages per sheet 2 and 4, order, border",
     [](JobAttributes& a) {
       // Pages per sheet is stored coded: "4" becomes 2, and the next case shows "3" becoming 1.
       // "true" for the border is stored as 1.
       a = Vendor({{"pages-per-sheet", "4"}, {"four-up-order", "2"}, {"page-border", "true"}, {"page-border-shape", "1"}});
     },
     [](SettingsRecord& r) {
       r.PagesPerSheet = 2;
       r.Layout.FourUpOrder = 2;
       r.Layout.PrintBorder = 1;
       r.Layout.BorderShape = 1;
     }},
    {"pages per sheet 3 is two", [](JobAttributes& a) { a = Vendor({{"pages-per-sheet", "3"}}); },
     [](SettingsRecord& r) { r.PagesPerSheet = 1; }},
    {"color blocks clamped, a value that is no number ignored",
     [](JobAttributes& a) {
       // Bright 25 is clamped down to 10, while -3 and 3 lie in range and are kept. "x" is not a
       // number, so contrast keeps its default.
       a = Vendor({{"color-bright", "25"}, {"color-cyan-red", "-3"}, {"color-base", "3"}, {"color-contrast", "x"}});
     },
     [](SettingsRecord& r) {
       r.ColorAdjust.Bright = 10;
       r.ColorAdjust.CyanRed = -3;
       r.ColorAdjust.BaseColor = 3;
     }},
    {"density and toner saving",
     [](JobAttributes& a) { a = Vendor({{"density", "true"}, {"density-black", "4"}, {"toner-save", "true"}}); },
     [](SettingsRecord& r) {
       // Density "true" sets Gannma to 1 and lets density-black through, here 4.
       r.Density.Gannma = 1;
       r.Density.Black = 4;
       r.TonerSave = 1;
     }},
    {"a built-in watermark by keyword, with its look",
     [](JobAttributes& a) {
       // The keyword selects built-in index 1 with its display name. A watermark-size of 20 is
       // stored as 8, and position 3 is kept as given.
       a = Vendor({{"watermark", "do-not-copy"}, {"watermark-position", "3"}, {"watermark-size", "20"},
                   {"watermark-outline", "true"}});
     },
     [](SettingsRecord& r) {
       r.Watermark.WatermarkOn = 1;
       r.Watermark.WatermarkIndex = 1;
       // The name buffer is zeroed before the copy so that its trailing bytes match the record
       // JobRecord builds, since memcmp compares the whole buffer.
       std::memset(r.Watermark.WatermarkName, 0, sizeof r.Watermark.WatermarkName);
       std::strcpy(r.Watermark.WatermarkName, "DO NOT COPY");
       r.Watermark.WatermarkPosition = 3;
       r.Watermark.WatermarkSize = 8;
       r.Watermark.WatermarkOutline = 1;
     }},
    {"an unknown watermark or an empty user slot is ignored",
     [](JobAttributes& a) { a = Vendor({{"watermark", "SECRET"}, {"watermark-density", "on"}}); },
     [](SettingsRecord&) {}},
    {"a name PAPPL does not know is ignored", [](JobAttributes& a) { a = Vendor({{"pages", "4"}}); },
     [](SettingsRecord&) {}},
};

// Every row runs against the same const defaults. The row's text is streamed into a failure so the
// broken case is named.
TEST(JobRecord, EachAttributeSetsItsFieldsOnly) {
  const SettingsRecord defaults = host::DefaultSettingsRecord();
  for (const Case& c : kCases) {
    JobAttributes attributes;
    c.attributes(attributes);
    SettingsRecord expected = defaults;
    c.expected(expected);
    // JobRecord takes a base record and the attributes and returns a new record, leaving the
    // defaults untouched.
    const SettingsRecord got = JobRecord(defaults, attributes);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << c.what;
  }
}

// "user-3" picks list slot 2 (user numbers count from 1), sets index 10, and copies that slot's
// name and file. A later "none" turns the watermark off again on top of that result.
TEST(JobRecord, UserWatermarkTakesItsSlotsNameAndPicture) {
  SettingsRecord defaults = host::DefaultSettingsRecord();
  std::strcpy(defaults.WatermarkList[2].Name, "Logo");
  std::strcpy(defaults.WatermarkList[2].File, "C:\\logo.bmp");
  const SettingsRecord got = JobRecord(defaults, Vendor({{"watermark", "user-3"}}));
  EXPECT_EQ(got.Watermark.WatermarkOn, 1);
  EXPECT_EQ(got.Watermark.WatermarkIndex, 10);
  EXPECT_STREQ(got.Watermark.WatermarkName, "Logo");
  EXPECT_STREQ(got.Watermark.WatermarkFile, "C:\\logo.bmp");
  // Once slot 2 has a name it is offered as a choice, and here it is the last one.
  EXPECT_EQ(WatermarkChoices(defaults).back(), "user-3");
  EXPECT_EQ(JobRecord(got, Vendor({{"watermark", "none"}})).Watermark.WatermarkOn, 0);
}

// A job that sends nothing gets the printer's defaults, made from the
// record: they must give the record back, whatever it holds.
TEST(JobRecord, DefaultsOfARecordGiveItBack) {
  // Three records: the defaults, one with many fields moved off their defaults, and one with a
  // custom size.
  std::vector<SettingsRecord> records;
  records.push_back(host::DefaultSettingsRecord());
  SettingsRecord r = records.front();
  r.PaperSize = 8;
  r.OutputSize = 519;  // A3 printed on A4
  r.PagesPerSheet = 2;
  r.Layout.FourUpOrder = 3;
  r.ColorMode = 3;
  r.PrintMode = 2;
  r.Orientation = 2;
  r.Watermark.WatermarkOn = 1;
  r.Watermark.WatermarkIndex = 3;
  std::memset(r.Watermark.WatermarkName, 0, sizeof r.Watermark.WatermarkName);
  std::strcpy(r.Watermark.WatermarkName, "DRAFT");
  r.Density.Gannma = 1;
  r.Density.Magenta = -7;
  r.PaperTray = 1;
  r.MediaType = 4;
  records.push_back(r);
  // r goes back to the defaults so the custom-size record differs only in its paper fields.
  r = records.front();
  r.PaperSize = 256;
  r.CustomWidth = 120.0;
  r.CustomHeight = 250.0;
  records.push_back(r);
  for (const SettingsRecord& record : records) {
    // Round trip: the attributes made from a record, applied to that same record, must give back
    // every byte.
    const SettingsRecord got = JobRecord(record, DefaultAttributes(record));
    EXPECT_EQ(std::memcmp(&got, &record, sizeof got), 0) << "paper " << record.PaperSize;
  }
  // The record's index 3 named DRAFT is presented as "draft", and PagesPerSheet 2 as "4". With
  // PaperSize 8 on OutputSize 519, media reports 21000 x 29700, the sheet printed on.
  EXPECT_EQ(DefaultAttributes(records[1]).vendor.at("watermark"), "draft");
  EXPECT_EQ(DefaultAttributes(records[1]).vendor.at("pages-per-sheet"), "4");
  EXPECT_EQ(DefaultAttributes(records[1]).media, (MediaSize{21000, 29700}));
}

// The folder is named with the process id so runs at the same time do not share a file. A file
// that is missing loads as an empty optional rather than an error.
TEST(SettingsStore, SavedRecordLoadsBackAndAWrongSizeIsNamed) {
  const auto folder = std::filesystem::temp_directory_path() / ("velko_store_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto path = folder / "defaults.rec";
  EXPECT_FALSE(LoadSettings(path).has_value());
  SettingsRecord record = host::DefaultSettingsRecord();
  record.Copies = 7;
  SaveSettings(path, record);
  ASSERT_TRUE(LoadSettings(path).has_value());
  EXPECT_EQ(LoadSettings(path)->Copies, 7);
  // Cut to 100 bytes, the file no longer matches the record size. The load must throw with a
  // message naming both the file and the size.
  std::filesystem::resize_file(path, 100);
  try {
    LoadSettings(path);
    ADD_FAILURE() << "a 100-byte record was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("defaults.rec"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("100"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velko::server
