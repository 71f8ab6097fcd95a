// The printer's settings as a settings record: the record is the printer's
// defaults, and a job's standard IPP attributes and the driver's own
// (vendor) attributes override its fields for that job only. Kept free of
// PAPPL so that the mapping is tested on its own.
//
//   media, media-col         the sheet: a size of the paper table prints that
//                            paper on itself (OutputSize 548); any other size
//                            within the custom range is the custom size
//   media-source             tray-1, tray-2, auto -> PaperTray 1, 2, 7
//   media-type               stationery, transparency, labels,
//                            stationery-heavyweight, envelope -> MediaType 0..4
//   orientation-requested    3, 6 portrait; 4, 5 landscape
//   copies                   1..999
//   print-color-mode         monochrome -> ColorMode 3; color on a monochrome
//                            record -> ColorMode 0 (document)
//   print-quality            draft, normal, high -> PrintMode 1, 0, 2
//   vendor attributes        kVendorAttributes below
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/settings_record.h"

namespace velko::server {

// A size in hundredths of a millimetre.
struct MediaSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const MediaSize&) const = default;
};

// The custom size range the printer takes (the custom size dialog's limits).
inline constexpr MediaSize kCustomMin{10000, 21000};
inline constexpr MediaSize kCustomMax{21590, 29700};

enum class ColorChoice { kAuto, kColor, kMonochrome };
enum class Quality { kDraft, kNormal, kHigh };

// A job's attributes as IPP names them; nothing set leaves the record alone.
struct JobAttributes {
  std::optional<MediaSize> media;
  std::optional<std::string> mediaSource;
  std::optional<std::string> mediaType;
  std::optional<int> orientation;  // IPP enum 3..6
  std::optional<int> copies;
  std::optional<ColorChoice> color;
  std::optional<Quality> quality;
  std::map<std::string, std::string, std::less<>> vendor;  // name -> value as text
};

// The driver's own settings as printer attributes. Values travel as text;
// a number out of range is clamped, a value that is no number or no choice
// leaves the field as the record has it.
enum class VendorKind { kInteger, kBoolean, kKeyword };
struct VendorAttribute {
  std::string_view name;
  VendorKind kind;
  int32_t low = 0, high = 1;  // kInteger
};

inline constexpr auto kVendorAttributes = std::to_array<VendorAttribute>({
    {"pages-per-sheet", VendorKind::kInteger, 1, 4},  // 1, 2 or 4
    {"two-up-order", VendorKind::kInteger, 0, 1},
    {"four-up-order", VendorKind::kInteger, 0, 3},
    {"page-border", VendorKind::kBoolean},
    {"page-border-shape", VendorKind::kInteger, 0, 1},
    {"color-sample", VendorKind::kInteger, 0, 3},
    {"color-base", VendorKind::kInteger, 1, 4},
    {"color-bright", VendorKind::kInteger, -10, 10},
    {"color-fullness", VendorKind::kInteger, -10, 10},
    {"color-contrast", VendorKind::kInteger, -10, 10},
    {"color-cyan-red", VendorKind::kInteger, -10, 10},
    {"color-magenta-green", VendorKind::kInteger, -10, 10},
    {"color-yellow-blue", VendorKind::kInteger, -10, 10},
    {"density", VendorKind::kBoolean},
    {"density-black", VendorKind::kInteger, -10, 10},
    {"density-cyan", VendorKind::kInteger, -10, 10},
    {"density-magenta", VendorKind::kInteger, -10, 10},
    {"density-yellow", VendorKind::kInteger, -10, 10},
    {"toner-save", VendorKind::kBoolean},
    {"watermark", VendorKind::kKeyword},  // none, confidential, do-not-copy ... or user-1 .. user-10
    {"watermark-position", VendorKind::kInteger, 0, 6},
    {"watermark-color", VendorKind::kInteger, 0, 6},
    {"watermark-density", VendorKind::kInteger, 0, 8},
    {"watermark-size", VendorKind::kInteger, 0, 8},
    {"watermark-outline", VendorKind::kBoolean},
});
// PAPPL keeps at most 32 vendor attributes.
static_assert(kVendorAttributes.size() <= 32);

// The record for one job: DEFAULTS with ATTRIBUTES applied.
SettingsRecord JobRecord(const SettingsRecord& defaults, const JobAttributes& attributes);

// The printer's defaults as attributes: what a job that sends nothing is
// given, so that JobRecord(record, DefaultAttributes(record)) prints as the
// record says.
JobAttributes DefaultAttributes(const SettingsRecord& record);

// The sheet the record prints on.
MediaSize SheetOf(const SettingsRecord& record);

// The watermark choices for the vendor attribute: none, the built-in texts
// as keywords (do-not-copy), user-N for each user watermark of the record.
std::vector<std::string> WatermarkChoices(const SettingsRecord& record);

}  // namespace velko::server
