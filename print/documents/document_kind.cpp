// Telling a document's kind from its first bytes: the magic numbers of each
// format the reader takes, checked in one table.
#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "print/documents/document.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

struct Magic {
  std::string_view bytes;
  DocumentKind kind;
};

using namespace std::string_view_literals;

// Raster sync words: CUPS v1 to v3 and PWG (v2) in both byte orders.
constexpr Magic kMagic[] = {
    {"%PDF-"sv, DocumentKind::kPdf},
    {"%!"sv, DocumentKind::kPostScript},
    {"\xC5\xD0\xD3\xC6"sv, DocumentKind::kPostScript},  // DOS EPS binary header
    {"RaSt"sv, DocumentKind::kRaster},
    {"tSaR"sv, DocumentKind::kRaster},
    {"RaS2"sv, DocumentKind::kRaster},
    {"2SaR"sv, DocumentKind::kRaster},
    {"RaS3"sv, DocumentKind::kRaster},
    {"3SaR"sv, DocumentKind::kRaster},
    {"\x89PNG\r\n\x1A\n"sv, DocumentKind::kPng},
    {"\xFF\xD8\xFF"sv, DocumentKind::kJpeg},
    {"II*\0"sv, DocumentKind::kTiff},
    {"MM\0*"sv, DocumentKind::kTiff},
    {"II+\0"sv, DocumentKind::kTiff},  // BigTIFF
    {"MM\0+"sv, DocumentKind::kTiff},
};
constexpr std::size_t kLongestMagic = 8;
static_assert(std::all_of(std::begin(kMagic), std::end(kMagic),
                          [](const Magic& m) { return !m.bytes.empty() && m.bytes.size() <= kLongestMagic; }));

// PNM: 'P', a digit 1 to 6, then whitespace.
bool IsPnm(std::string_view head) {
  return head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
         (head[2] == ' ' || head[2] == '\t' || head[2] == '\n' || head[2] == '\r');
}

}  // namespace

const char* DocumentKindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kPdf: return "PDF";
    case DocumentKind::kPostScript: return "PostScript";
    case DocumentKind::kRaster: return "PWG/CUPS raster";
    case DocumentKind::kPng: return "PNG";
    case DocumentKind::kJpeg: return "JPEG";
    case DocumentKind::kTiff: return "TIFF";
    case DocumentKind::kPnm: return "PNM";
    case DocumentKind::kUnknown: break;
  }
  return "unknown";
}

DocumentKind DetectDocumentKind(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec)) throw PrintError(path.string() + ": cannot open the file");
  std::array<char, kLongestMagic> buffer{};
  in.read(buffer.data(), buffer.size());
  const std::string_view head(buffer.data(), std::size_t(in.gcount()));
  for (const Magic& m : kMagic) {
    if (head.starts_with(m.bytes)) return m.kind;
  }
  return IsPnm(head) ? DocumentKind::kPnm : DocumentKind::kUnknown;
}

}  // namespace velko::print
