// The printed watermark; see watermark.h.
#include "print/sheets/watermark.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "print/sheets/watermark_geometry.h"
#include "print/sheets/watermark_picture.h"
#include "print/sheets/watermark_text.h"
#include "ui/core/page_tables.h"
#include "ui/core/watermark_tables.h"

namespace velko::print {

// Text layers fill coverage and factor and leave picture empty; picture layers fill only picture.
// ApplyToRow tells them apart by whether picture is empty.
struct WatermarkLayer::Data {
  PixelRect rect;  // the page pixels the watermark touches
  // A text: its coverage over RECT, and what each coverage multiplies each
  // channel by (the watermark color laid over white in that proportion).
  std::vector<uint8_t> coverage;
  // Indexed [channel][coverage], so each pixel costs three table lookups and no arithmetic on the
  // color.
  std::array<std::array<uint8_t, 256>, 3> factor{};
  // A picture: its own colors over RECT, three bytes a pixel.
  std::vector<uint8_t> picture;
};

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kThinnestOutlinePoints = 0.5;
constexpr const char* kPrintsWithout = "; printing without the watermark";

// a * b / 255, rounded: 255 keeps a, 0 gives 0.
constexpr uint8_t Multiply(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }
// Worked values: 200 * 255 + 127 = 51127, and 51127 / 255 rounds down to 200, so 255 acts as the
// identity that leaves page content untouched.
static_assert(Multiply(200, 255) == 200 && Multiply(0, 128) == 0 && Multiply(255, 128) == 128);

// A fixed text field of the record up to its NUL (or its end).
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its end without a NUL is still read only within its
  // bounds.
  return {field, strnlen(field, N)};
}

// GB2312 bytes (names, Windows paths) as UTF-8 for a message; bytes that
// do not convert are shown as \xNN.
std::string Readable(std::string_view gb) {
  std::string out;
  const iconv_t cd = iconv_open("UTF-8", "GB18030");
  // GB18030 is a superset of GB2312, so GB2312 bytes decode through it. Four output bytes per
  // input byte is more than any GB18030 sequence needs in UTF-8.
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    std::string in(gb);
    out.resize(in.size() * 4 + 4);
    char* src = in.data();
    char* dst = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool ok = iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (ok) {
      out.resize(out.size() - room);
      return out;
    }
  }
  // Reached when iconv cannot open or meets an invalid sequence; ASCII bytes are kept as they are
  // and every other byte becomes, for example, \xB0.
  out.clear();
  for (const char c : gb) {
    const auto b = static_cast<unsigned char>(c);
    out += b < 0x80 ? std::string(1, c) : fmt::format("\\x{:02X}", b);
  }
  return out;
}

void Warn(std::string* warning, const std::string& message) {
  if (warning != nullptr) *warning = message + kPrintsWithout;
}

// Per channel, the factor of each coverage: white where there is no ink,
// the watermark color at full ink.
std::array<std::array<uint8_t, 256>, 3> CoverageFactors(ui::WatermarkRgb color) {
  std::array<std::array<uint8_t, 256>, 3> factor{};
  const std::array<unsigned, 3> ink{color.red, color.green, color.blue};
  for (std::size_t c = 0; c < 3; ++c) {
    // factor = 255 - k * (255 - ink) / 255: k 0 gives 255, which leaves the content as it is; k
    // 255 gives the ink itself. For red 200 at k 128: 255 - Multiply(128, 55) = 255 - 28 = 227.
    for (unsigned k = 0; k < 256; ++k) factor[c][k] = static_cast<uint8_t>(255 - Multiply(k, 255 - ink[c]));
  }
  return factor;
}

}  // namespace

std::optional<WatermarkLayer> WatermarkLayer::Make(const WatermarkBlock& block, uint32_t width, uint32_t height,
                                                   double dpi, std::string* warning) {
  // These cases return nullopt without touching *warning, so the job goes on silently with no
  // watermark.
  if (block.WatermarkOn == 0 || width == 0 || height == 0) return std::nullopt;
  auto data = std::make_unique<Data>();
  const int32_t position = block.WatermarkPosition, size = block.WatermarkSize;

  // Every index from kBuiltInWatermarks up takes the picture branch, so only lower indices reach
  // the text tables below.
  if (block.WatermarkIndex >= ui::kBuiltInWatermarks) {
    const std::string_view file = FieldText(block.WatermarkFile);
    if (file.empty()) {
      Warn(warning, fmt::format("watermark \"{}\" has no picture file", Readable(FieldText(block.WatermarkName))));
      return std::nullopt;
    }
    std::string why;
    const std::optional<RgbPicture> picture = ReadWatermarkPicture(file, &why);
    if (!picture) {
      Warn(warning, fmt::format("watermark picture {} cannot be read: {}", Readable(file), why));
      return std::nullopt;
    }
    // The box comes from the picture's own pixel size, so the same size step gives larger pictures
    // larger boxes.
    const PageBox box = UserPictureOnPage(size, position, picture->width, picture->height, width, height);
    PagePicture placed = ResamplePicture(*picture, box, width, height);
    data->rect = placed.rect;
    data->picture = std::move(placed.rgb);
    // The layer takes ownership of Data; the unique_ptr only guards the early returns.
    return WatermarkLayer(data.release());
  }

  // Any index IsBuiltInWatermark rejects, such as a negative one, draws text 0.
  const int32_t index = ui::IsBuiltInWatermark(block.WatermarkIndex) ? block.WatermarkIndex : 0;
  const std::string_view text = ui::kWatermarkTextNames[static_cast<std::size_t>(index)].data();
  const PageBox ink = TextInkOnPage(text, index, size, position, width, height);
  // At 600 dpi the thinnest outline is 600 * 0.5 / 72, about 4.2 pixels.
  const TextLook look{block.WatermarkOutline != 0, dpi * kThinnestOutlinePoints / kPointsPerInch};
  std::string why;
  // An empty text or box still yields a mask, with an empty rect; that layer changes no row.
  std::optional<CoverageMask> mask = DrawWatermarkText(text, ink, ui::AnchorOf(position), look, width, height, &why);
  if (!mask) {
    Warn(warning, why);
    return std::nullopt;
  }
  data->rect = mask->rect;
  data->coverage = std::move(mask->coverage);
  data->factor = CoverageFactors(ui::WatermarkColorOf(block.WatermarkColor, block.WatermarkDensity));
  return WatermarkLayer(data.release());
}

void WatermarkLayer::ApplyToRow(uint32_t y, uint8_t* rgb) const {
  // Comparing y with top before subtracting keeps the unsigned difference from wrapping. An empty
  // rect, with height 0, rejects every row.
  if (data_ == nullptr || y < data_->rect.top || y - data_->rect.top >= data_->rect.height) return;
  const Data& d = *data_;
  const std::size_t row = y - d.rect.top;
  uint8_t* out = rgb + std::size_t{d.rect.left} * 3;
  if (!d.picture.empty()) {
    const uint8_t* f = d.picture.data() + row * d.rect.width * 3;
    // Each content byte is multiplied by the picture's byte. Where ResamplePicture left white
    // (255), the content is unchanged.
    for (std::size_t i = 0; i < std::size_t{d.rect.width} * 3; ++i) out[i] = Multiply(out[i], f[i]);
    return;
  }
  const uint8_t* coverage = d.coverage.data() + row * d.rect.width;
  for (uint32_t x = 0; x < d.rect.width; ++x, out += 3) {
    const uint8_t k = coverage[x];
    // Only a speed shortcut: at coverage 0 every factor is 255, which would leave the pixel
    // unchanged anyway.
    if (k == 0) continue;
    out[0] = Multiply(out[0], d.factor[0][k]);
    out[1] = Multiply(out[1], d.factor[1][k]);
    out[2] = Multiply(out[2], d.factor[2][k]);
  }
}

WatermarkLayer::WatermarkLayer(Data* data) : data_(data) {}
WatermarkLayer::~WatermarkLayer() { delete data_; }
// The moved-from layer is left holding null, so its destructor and ApplyToRow do nothing.
WatermarkLayer::WatermarkLayer(WatermarkLayer&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
WatermarkLayer& WatermarkLayer::operator=(WatermarkLayer&& other) noexcept {
  // Without this check, self-assignment would delete the data it is about to keep.
  if (this != &other) {
    delete data_;
    data_ = std::exchange(other.data_, nullptr);
  }
  return *this;
}

}  // namespace velko::print
