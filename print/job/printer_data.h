// Printer-data files: what `velko print` writes and `velko decode` reads.
// They hold exactly what the coders handed the driver, call by call, so
// that the sheets the printer would print can be rebuilt from them.
// FORMAT.md describes both versions in full; numbers are little-endian.
//
// Version 2, a job:  JobHeader, then per sheet a SheetHeader, its chunks
//                    and an end chunk, then a job end chunk.
// Version 1, a page: FileHeader, then the page's chunks and an end chunk.
//
// Call chunk (band coders), one per coder call, in call order:
//    0  uint8   kind       1
//    1  uint8   inkFlags   InkFlags after the call (color coders; 0 for mono)
//    2  uint16  reserved   0
//    4  uint32  firstRow   sheet row of the call's first strip
//    8  uint32  strips     the call's result
//   12  strips + 1 bytes   StripFlags as the coder stored them (ending 0xFF)
//       ceil(strips / 8)   presence bits, strip i in bit i % 8 of byte i / 8:
//                          set when the coder stored that strip's records
//                          (flag 0; for mono also a strip continued in the
//                          next segment, which is stored with flag 1)
//       then, for each present strip in order, its (blocks per strip +
//       padBlocks) records exactly as the coder stored them.
//
// Line chunk (mh), one per sheet row, in row order:
//    0  uint8   kind       2 coded (xMHConvert's bytes, EOLs included) or
//                          3 raw (the row's pixels, set bit = black: lines
//                          that do not compress below their raw size)
//    1  uint8[3] reserved  0
//    4  uint32  bytes      length of what follows
//    8  the bytes
//
// End chunk: uint8 kind 0, ending a sheet (a page in version 1).
// Job end chunk (version 2): uint8 kind 5, nothing after it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velko::print {

static_assert(std::endian::native == std::endian::little, "printer-data records are written as they lie in memory");

enum class CoderKind : uint8_t { kQuick = 1, kFine = 2, kFine2 = 3, kMono = 4, kMh = 5 };

inline constexpr char kMagic[4] = {'V', 'K', 'P', 'D'};
inline constexpr uint16_t kPageVersion = 1;  // one page, FileHeader
inline constexpr uint16_t kJobVersion = 2;   // a job of sheets, JobHeader

enum class ChunkKind : uint8_t { kEnd = 0, kCall = 1, kCodedLine = 2, kRawLine = 3, kSheet = 4, kJobEnd = 5 };

// Copies the printer makes of the job, collated (the record's range).
inline constexpr uint32_t kMaxCopies = 999;

#pragma pack(push, 1)
// Version 1: the header of a one-page file.
struct FileHeader {
  char magic[4];
  uint16_t version;
  uint8_t coder;
  uint8_t reserved;
  uint32_t width;
  uint32_t height;
  uint32_t bandRows;
  uint32_t stride;
  int32_t padBlocks;
  int32_t convert;
};
static_assert(sizeof(FileHeader) == 32);
static_assert(offsetof(FileHeader, coder) == 6 && offsetof(FileHeader, width) == 8);
static_assert(offsetof(FileHeader, bandRows) == 16 && offsetof(FileHeader, convert) == 28);

// Version 2: the job header. What the printer needs before the first
// sheet: how the sheets are coded, the sheet size, the copies, and the
// record's switches as the record holds them.
struct JobHeader {
  char magic[4];            // "VKPD"
  uint16_t version;         // 2
  uint16_t headerBytes;     // sizeof(JobHeader): where the first sheet starts
  uint32_t sheets;          // sheets of one copy; 0 when the output could not
                            // be rewritten at the end (a pipe): count them
  uint16_t copies;          // collated copies the printer makes, 1..999
  uint8_t coder;            // CoderKind
  uint8_t monochrome;       // 1 when the sheets are bi-level (mono, mh)
  uint32_t sheetWidth;      // pixels of the planned sheet
  uint32_t sheetHeight;
  int32_t sheetWidthHmm;    // hundredths of a millimetre
  int32_t sheetHeightHmm;
  uint32_t dpi;             // dots per inch, both directions
  int32_t paperTray;        // the record's fields from here on
  int32_t mediaType;
  int32_t outputSize;
  int32_t convert;          // the color coders' convert argument; 0 otherwise
  int32_t padBlocks;
  int32_t smoothing;
  int32_t blackGeneration;
  int32_t tonerSave;
  int32_t trayOption;
  int32_t trayOptionChoice;
  int32_t trayOptionTray;
  int32_t option1020;
  int32_t option1080;
  int32_t option1102;
  int32_t option1071;
  int32_t option1072Inverted;
  int32_t option1081;
  int32_t option1073;
  int32_t option1226Inverted;
};
static_assert(sizeof(JobHeader) == 112);
static_assert(offsetof(JobHeader, version) == 4 && offsetof(JobHeader, headerBytes) == 6);
static_assert(offsetof(JobHeader, sheets) == 8 && offsetof(JobHeader, copies) == 12);
static_assert(offsetof(JobHeader, coder) == 14 && offsetof(JobHeader, monochrome) == 15);
static_assert(offsetof(JobHeader, sheetWidth) == 16 && offsetof(JobHeader, sheetWidthHmm) == 24);
static_assert(offsetof(JobHeader, dpi) == 32 && offsetof(JobHeader, paperTray) == 36);
static_assert(offsetof(JobHeader, convert) == 48 && offsetof(JobHeader, padBlocks) == 52);
static_assert(offsetof(JobHeader, smoothing) == 56 && offsetof(JobHeader, trayOption) == 68);
static_assert(offsetof(JobHeader, option1020) == 80 && offsetof(JobHeader, option1226Inverted) == 108);

// Version 2: the header of each sheet, before its chunks.
struct SheetHeader {
  uint8_t kind;             // 4
  uint8_t reserved[3];
  uint32_t width;           // pixels per row of the sheet
  uint32_t height;          // rows of the sheet
  uint32_t bandRows;        // rows per band (the last cut to the sheet, rounded
                            // up to whole strips); 1 for mh
  uint32_t stride;          // bytes per row of the band planes; 0 for mh
};
static_assert(sizeof(SheetHeader) == 20);
static_assert(offsetof(SheetHeader, width) == 4 && offsetof(SheetHeader, bandRows) == 12);
static_assert(offsetof(SheetHeader, stride) == 16);

struct CallHeader {
  uint8_t kind;
  uint8_t inkFlags;
  uint16_t reserved;
  uint32_t firstRow;
  uint32_t strips;
};
static_assert(sizeof(CallHeader) == 12);
static_assert(offsetof(CallHeader, firstRow) == 4 && offsetof(CallHeader, strips) == 8);

struct LineHeader {
  uint8_t kind;
  uint8_t reserved[3];
  uint32_t bytes;
};
static_assert(sizeof(LineHeader) == 8);
static_assert(offsetof(LineHeader, bytes) == 4);
#pragma pack(pop)

// Name of a coder as the command line spells it.
std::string_view CoderName(CoderKind coder);

}  // namespace velko::print
