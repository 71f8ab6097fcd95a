// Job attributes over the settings record.
#include "server/job_record.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "print/sheets/sheet_plan.h"
#include "ui/core/page_tables.h"
#include "ui/core/watermark_tables.h"

namespace velko::server {
namespace {

// The PaperSize code for the custom size; the three constants below are ColorMode and Orientation
// codes of the record.
constexpr int32_t kCustomPaper = 256;
constexpr int32_t kOutputAsPaper = ui::kAsPaperOutput;
constexpr int32_t kColorModeDocument = 0;
constexpr int32_t kColorModeMonochrome = 3;
constexpr int32_t kPortrait = 1, kLandscape = 2;
// Sizes of the paper table and IPP's media names differ by rounding (4.125 in
// is 104.775 mm): half a millimetre is the same paper.
constexpr int32_t kSameSizeHmm = 50;

// Pairs an IPP keyword with the record's code for it; CodeOf and DefaultAttributes search the
// tables linearly in both directions.
struct Named {
  std::string_view name;
  int32_t code;
};
constexpr auto kTrays = std::to_array<Named>({{"tray-1", 1}, {"tray-2", 2}, {"auto", 7}});
constexpr auto kMediaTypes = std::to_array<Named>({{"stationery", 0},
                                                   {"transparency", 1},
                                                   {"labels", 2},
                                                   {"stationery-heavyweight", 3},
                                                   {"envelope", 4}});
// Ties each table's length to the UI's count of codes, so a code added on one side only fails to
// compile.
static_assert(int(kTrays.size()) == ui::CodeCount(ui::kTrayCodes));
static_assert(int(kMediaTypes.size()) == ui::CodeCount(ui::kMediaCodes));

// Returns the first entry with exactly NAME. An unknown keyword gives nullopt, so JobRecord leaves
// the record's field as it was.
std::optional<int32_t> CodeOf(std::span<const Named> table, std::string_view name) {
  for (const Named& n : table) {
    if (n.name == name) return n.code;
  }
  return std::nullopt;
}

// Both sides must be within 50 hundredths of a millimetre. For example, 21000 x 29700 matches
// 21040 x 29660, but not 21060 x 29700.
bool SameSize(const MediaSize& a, const MediaSize& b) {
  return std::abs(a.width - b.width) <= kSameSizeHmm && std::abs(a.height - b.height) <= kSameSizeHmm;
}

// Portrait: the short side is the width.
MediaSize Portrait(MediaSize size) {
  // For example, {29700, 21000} becomes {21000, 29700}; a square or portrait size is returned
  // unchanged.
  if (size.width > size.height) std::swap(size.width, size.height);
  return size;
}

void ApplyMedia(SettingsRecord& record, MediaSize size) {
  size = Portrait(size);
  // This test comes first, so media equal to the record's current sheet keeps its OutputSize and
  // custom fields even when a table paper would match.
  if (SameSize(size, SheetOf(record))) return;  // the record's own sheet: its paper and scaling stay
  // Table papers are tried in order up to the custom index, and the first one within tolerance
  // wins.
  for (int p = 0; p < ui::kCustomPaperIndex; ++p) {
    if (SameSize(size, {ui::kPaperSizes[p].width, ui::kPaperSizes[p].height})) {
      record.PaperSize = ui::kPaperCodes[p];
      record.OutputSize = kOutputAsPaper;
      return;
    }
  }
  // Any other size is the custom size, in millimetres, within the printer's range.
  record.PaperSize = kCustomPaper;
  record.OutputSize = kOutputAsPaper;
  record.CustomUnit = 0;
  // Each side is clamped on its own, then divided by 100 to give millimetres. A portrait 30000 x
  // 40000 becomes 215.9 x 297.0.
  record.CustomWidth = std::clamp(size.width, kCustomMin.width, kCustomMax.width) / 100.0;
  record.CustomHeight = std::clamp(size.height, kCustomMin.height, kCustomMax.height) / 100.0;
}

// The whole text must be the number: an empty text, "5x", " 5" or a value outside int32 all give
// nullopt. A leading minus is taken, a leading plus is not.
std::optional<int32_t> ParseInteger(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Only these exact lower-case spellings count, so "True" leaves the field alone.
std::optional<int32_t> ParseBoolean(std::string_view text) {
  if (text == "true" || text == "1" || text == "on" || text == "yes") return 1;
  if (text == "false" || text == "0" || text == "off" || text == "no") return 0;
  return std::nullopt;
}

template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  // The field is zeroed first, so a text cut to N - 1 bytes still ends in a terminator.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The keyword of a built-in text: "DO NOT COPY" is do-not-copy.
std::string TextKeyword(std::string_view text) {
  std::string keyword;
  // Lower-cases byte by byte and turns only spaces into hyphens. The cast to unsigned char keeps
  // std::tolower defined for bytes above 127.
  for (char c : text) keyword += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return keyword;
}

// "none" turns the watermark off; a built-in text (its keyword or itself)
// or user-N, the Nth user watermark, turns it on with that watermark; any
// other value is ignored.
void ApplyWatermark(SettingsRecord& record, std::string_view value) {
  // A reference, so every change lands in the record's own watermark block.
  WatermarkBlock& w = record.Watermark;
  // Turning the watermark off keeps its index, name and file, so a later "on" elsewhere still
  // finds them.
  if (value == "none") {
    w.WatermarkOn = 0;
    return;
  }
  // Built-in texts are matched before user entries, by the text itself or by its keyword.
  for (int i = 0; i < ui::kBuiltInWatermarks; ++i) {
    const std::string_view text = ui::kWatermarkTextNames[i].data();
    if (value == text || value == TextKeyword(text)) {
      w.WatermarkOn = 1;
      w.WatermarkIndex = i;
      CopyText(w.WatermarkName, text);
      // A built-in text draws no file, so the file name is emptied.
      CopyText(w.WatermarkFile, "");
      return;
    }
  }
  for (int i = 0; i < kWatermarkListEntries; ++i) {
    const WatermarkEntry& entry = record.WatermarkList[i];
    // user-N names list slot N - 1. A slot whose name is empty is never chosen, and the value is
    // then ignored.
    if (value == "user-" + std::to_string(i + 1) && entry.Name[0] != '\0') {
      w.WatermarkOn = 1;
      // User watermarks are numbered after the built-in ones, so WatermarkValue can turn the index
      // back into user-N.
      w.WatermarkIndex = ui::kBuiltInWatermarks + i;
      std::memcpy(w.WatermarkName, entry.Name, sizeof w.WatermarkName);
      std::memcpy(w.WatermarkFile, entry.File, sizeof w.WatermarkFile);
      return;
    }
  }
}

// The vendor value of the record's watermark (see ApplyWatermark).
std::string WatermarkValue(const WatermarkBlock& w) {
  // The inverse of ApplyWatermark: a built-in text comes back as its keyword, never as the text
  // itself.
  if (!w.WatermarkOn) return "none";
  if (ui::IsBuiltInWatermark(w.WatermarkIndex)) return TextKeyword(ui::kWatermarkTextNames[w.WatermarkIndex].data());
  if (w.WatermarkIndex >= ui::kBuiltInWatermarks && w.WatermarkIndex < ui::kBuiltInWatermarks + kWatermarkListEntries) {
    return "user-" + std::to_string(w.WatermarkIndex - ui::kBuiltInWatermarks + 1);
  }
  return TextKeyword(ui::kWatermarkTextNames[0].data());  // an index below 0 shows as the first text
}

// The record's field a numeric vendor attribute sets.
int32_t* FieldOf(SettingsRecord& r, std::string_view name) {
  // Exactly one of the two pointers is set: a pointer to a top-level member, or a function
  // reaching a nested block's field.
  struct Field {
    std::string_view name;
    int32_t SettingsRecord::*top = nullptr;
    int32_t* (*nested)(SettingsRecord&) = nullptr;
  };
  static constexpr auto kFields = std::to_array<Field>({
      {"two-up-order", nullptr, [](SettingsRecord& s) { return &s.Layout.TwoUpOrder; }},
      {"four-up-order", nullptr, [](SettingsRecord& s) { return &s.Layout.FourUpOrder; }},
      {"page-border", nullptr, [](SettingsRecord& s) { return &s.Layout.PrintBorder; }},
      {"page-border-shape", nullptr, [](SettingsRecord& s) { return &s.Layout.BorderShape; }},
      {"color-sample", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.Sample; }},
      {"color-base", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.BaseColor; }},
      {"color-bright", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.Bright; }},
      {"color-fullness", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.Fullness; }},
      {"color-contrast", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.Contrast; }},
      {"color-cyan-red", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.CyanRed; }},
      {"color-magenta-green", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.MagentaGreen; }},
      {"color-yellow-blue", nullptr, [](SettingsRecord& s) { return &s.ColorAdjust.YellowBlue; }},
      {"density", nullptr, [](SettingsRecord& s) { return &s.Density.Gannma; }},
      {"density-black", nullptr, [](SettingsRecord& s) { return &s.Density.Black; }},
      {"density-cyan", nullptr, [](SettingsRecord& s) { return &s.Density.Cyan; }},
      {"density-magenta", nullptr, [](SettingsRecord& s) { return &s.Density.Magenta; }},
      {"density-yellow", nullptr, [](SettingsRecord& s) { return &s.Density.Yellow; }},
      {"toner-save", &SettingsRecord::TonerSave},
      {"watermark-position", nullptr, [](SettingsRecord& s) { return &s.Watermark.WatermarkPosition; }},
      {"watermark-color", nullptr, [](SettingsRecord& s) { return &s.Watermark.WatermarkColor; }},
      {"watermark-density", nullptr, [](SettingsRecord& s) { return &s.Watermark.WatermarkDensity; }},
      {"watermark-size", nullptr, [](SettingsRecord& s) { return &s.Watermark.WatermarkSize; }},
      {"watermark-outline", nullptr, [](SettingsRecord& s) { return &s.Watermark.WatermarkOutline; }},
  });
  // Every vendor attribute but the two with their own rules has a field.
  static_assert(kFields.size() + 2 == kVendorAttributes.size());
  // Names must match exactly. pages-per-sheet, watermark and any unknown name give nullptr.
  for (const Field& f : kFields) {
    if (f.name == name) return f.top ? &(r.*f.top) : f.nested(r);
  }
  return nullptr;
}

// Turns a page count into the record's code: 4 gives 2, 2 or 3 gives 1, 1 gives 0. A clamped 3
// thus prints two pages per sheet.
int32_t PagesPerSheetCode(int32_t pages) { return pages >= 4 ? 2 : pages >= 2 ? 1 : 0; }

void ApplyVendor(SettingsRecord& record, const VendorAttribute& attribute, std::string_view text) {
  // The watermark is a keyword, so it skips number parsing and clamping.
  if (attribute.name == "watermark") return ApplyWatermark(record, text);
  std::optional<int32_t> value =
      attribute.kind == VendorKind::kBoolean ? ParseBoolean(text) : ParseInteger(text);
  if (!value) return;
  // The value is clamped to the attribute's range, so color-bright "25" becomes 10. Booleans keep
  // the default 0..1 range.
  const int32_t clamped = std::clamp(*value, attribute.low, attribute.high);
  if (attribute.name == "pages-per-sheet") {
    record.PagesPerSheet = PagesPerSheetCode(clamped);
  } else if (int32_t* field = FieldOf(record, attribute.name)) {
    *field = clamped;
  }
}

}  // namespace

MediaSize SheetOf(const SettingsRecord& record) {
  const print::SheetPlan plan = print::PlanSheets(record);
  return {plan.sheet.width, plan.sheet.height};
}

// Works on a copy of DEFAULTS. Each attribute that is set overrides its fields in a fixed order,
// and unset ones leave the record alone.
SettingsRecord JobRecord(const SettingsRecord& defaults, const JobAttributes& attributes) {
  SettingsRecord record = defaults;
  if (attributes.media) ApplyMedia(record, *attributes.media);
  if (attributes.mediaSource) {
    if (auto code = CodeOf(kTrays, *attributes.mediaSource)) record.PaperTray = *code;
  }
  if (attributes.mediaType) {
    if (auto code = CodeOf(kMediaTypes, *attributes.mediaType)) record.MediaType = *code;
  }
  if (attributes.orientation) {
    const int o = *attributes.orientation;
    // Values other than 3, 4, 5 or 6 leave the orientation as it was.
    if (o == 3 || o == 6) record.Orientation = kPortrait;
    if (o == 4 || o == 5) record.Orientation = kLandscape;
  }
  // For example, 0 copies becomes 1 and 5000 becomes 999.
  if (attributes.copies) record.Copies = std::clamp(*attributes.copies, 1, 999);
  if (attributes.color == ColorChoice::kMonochrome) record.ColorMode = kColorModeMonochrome;
  // Color lifts only a monochrome record back to document color; other color modes stay, and kAuto
  // changes nothing.
  if (attributes.color == ColorChoice::kColor && record.ColorMode == kColorModeMonochrome) {
    record.ColorMode = kColorModeDocument;
  }
  if (attributes.quality) {
    constexpr int32_t kModes[] = {1, 0, 2};  // draft: fast, normal, high: fine
    // The cast uses the enum's order, so Quality's members must stay draft, normal, high.
    record.PrintMode = kModes[static_cast<int>(*attributes.quality)];
  }
  // Walks the known attributes in table order rather than the map's entries, so vendor names not
  // in the table are ignored.
  for (const VendorAttribute& attribute : kVendorAttributes) {
    if (auto it = attributes.vendor.find(attribute.name); it != attributes.vendor.end()) {
      ApplyVendor(record, attribute, it->second);
    }
  }
  return record;
}

JobAttributes DefaultAttributes(const SettingsRecord& r) {
  JobAttributes a;
  a.media = SheetOf(r);
  for (const Named& n : kTrays) {
    // A tray or media code missing from the tables leaves that attribute unset.
    if (n.code == r.PaperTray) a.mediaSource = std::string(n.name);
  }
  for (const Named& n : kMediaTypes) {
    if (n.code == r.MediaType) a.mediaType = std::string(n.name);
  }
  // Any orientation code other than portrait is reported as landscape, 4.
  a.orientation = r.Orientation == kPortrait ? 3 : 4;
  a.copies = std::clamp(r.Copies, 1, 999);
  a.color = r.ColorMode == kColorModeMonochrome ? ColorChoice::kMonochrome : ColorChoice::kColor;
  // Any PrintMode other than 1 or 2 is reported as normal.
  a.quality = r.PrintMode == 1 ? Quality::kDraft : r.PrintMode == 2 ? Quality::kHigh : Quality::kNormal;
  // FieldOf takes a mutable record, so a copy is read here instead of R.
  SettingsRecord copy = r;
  for (const VendorAttribute& attribute : kVendorAttributes) {
    std::string value;
    if (attribute.name == "pages-per-sheet") {
      value = std::to_string(r.PagesPerSheet == 2 ? 4 : r.PagesPerSheet == 1 ? 2 : 1);
    } else if (attribute.name == "watermark") {
      value = WatermarkValue(r.Watermark);
    } else {
      // Safe to dereference: the static_assert in FieldOf gives every remaining attribute a field.
      const int32_t field = *FieldOf(copy, attribute.name);
      value = attribute.kind == VendorKind::kBoolean ? (field ? "true" : "false") : std::to_string(field);
    }
    a.vendor.emplace(std::string(attribute.name), value);
  }
  return a;
}

std::vector<std::string> WatermarkChoices(const SettingsRecord& record) {
  // "none" comes first, then the built-in keywords in table order, then user-N for each filled
  // slot. Slot numbers are kept across gaps, so slots 1 and 3 give user-1 and user-3.
  std::vector<std::string> choices{"none"};
  for (int i = 0; i < ui::kBuiltInWatermarks; ++i) choices.push_back(TextKeyword(ui::kWatermarkTextNames[i].data()));
  for (int i = 0; i < kWatermarkListEntries; ++i) {
    if (record.WatermarkList[i].Name[0] != '\0') choices.push_back("user-" + std::to_string(i + 1));
  }
  return choices;
}

}  // namespace velko::server
