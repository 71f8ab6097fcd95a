// Window pixels copied out of the platform's surfaces and encoded with
// libpng into memory, so the same bytes go to a file or a browser.
#include "host/script/surface_image.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/user/painted_surface.h"
#include "platform/user/user.h"

namespace velko::script {
namespace {

// The type of a button or static style is a number within the mask, not a set of flags, so this
// compares the masked bits for equality; testing a single bit could also match other types that
// share that bit.
bool HasTypeBits(LONG style, LONG mask, LONG value) { return (style & mask) == value; }

// Pastes `source` with its top-left corner at (left, top) in `target`, clipping anything outside.
// For example, with left = -3, a source 10 wide and a target 5 wide, from = 3 and to = min(10, 8)
// = 8, so source columns 3 to 7 land in target columns 0 to 4.
void CopyOver(platform::Surface& target, const platform::Surface& source, int left, int top) {
  for (int y = 0; y < source.height; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= target.height) continue;
    const int from = std::max(0, -left);
    const int to = std::min(source.width, target.width - left);
    // The whole row lies left or right of the target.
    if (from >= to) continue;
    // Pixels are stored row by row, `width` to a row; the index is widened before multiplying.
    const auto row = source.pixels.begin() + static_cast<std::ptrdiff_t>(y) * source.width;
    std::copy(row + from, row + to,
              target.pixels.begin() + static_cast<std::ptrdiff_t>(ty) * target.width + left + from);
  }
}

// libpng's output, collected in memory.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The I/O pointer is the vector that EncodePng handed to png_set_write_fn.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// All output goes straight into the vector, so a flush has nothing to do.
void NoFlush(png_structp) {}

// Owns the write and info structures for one encoding and frees both when it goes out of scope,
// including on the setjmp return; copying is deleted so they are freed once.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngWriter() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
};

// Rows of 0xBBGGRR pixels as R, G, B bytes.
std::vector<uint8_t> RgbRows(const platform::Surface& surface) {
  // Three bytes per pixel. Red is the low byte, so 0x00332211 becomes 0x11, 0x22, 0x33.
  std::vector<uint8_t> rgb(surface.pixels.size() * 3);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    const COLORREF c = surface.pixels[i];
    rgb[i * 3] = static_cast<uint8_t>(c & 0xFF);
    rgb[i * 3 + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
    rgb[i * 3 + 2] = static_cast<uint8_t>((c >> 16) & 0xFF);
  }
  return rgb;
}

// A control that paints nothing of its own (a frame another window draws
// into) shows what its parent painted in its rectangle, as on a screen.
void ShowParentThrough(platform::Surface& picture, HWND control) {
  const HWND parent = GetParent(control);
  // A window without a parent keeps its blank surface.
  if (parent == 0) return;
  const std::shared_ptr<const platform::Surface> behind = platform::PaintedSurface(parent);
  if (!behind) return;
  POINT at{0, 0};
  // Gives the control's client origin in the parent's coordinates. With the control at (20, 30),
  // the parent is pasted at (-20, -30), so the parent's pixel (20, 30) lands on the picture's (0,
  // 0).
  MapWindowPoints(control, parent, &at, 1);
  CopyOver(picture, *behind, -at.x, -at.y);
}

}  // namespace

bool IsOwnerDrawn(HWND control) {
  const LONG style = GetWindowLong(control, GWL_STYLE);
  const std::string_view cls = platform::WindowClassName(control);
  // Only buttons and statics are ever reported as owner-drawn.
  if (cls == "BUTTON") return HasTypeBits(style, BS_TYPEMASK, BS_OWNERDRAW);
  if (cls == "STATIC") return HasTypeBits(style, SS_TYPEMASK, SS_OWNERDRAW);
  return false;
}

// Returns nothing only when `window` is not a window. The painted surface is copied, so pasting
// children never alters the surface the window keeps.
std::optional<platform::Surface> CaptureWindow(HWND window, bool with_children) {
  if (!IsWindow(window)) return std::nullopt;
  platform::Surface copy;
  if (const std::shared_ptr<const platform::Surface> surface = platform::PaintedSurface(window)) {
    copy = *surface;
  } else {
    RECT client{};
    GetClientRect(window, &client);
    copy.Resize(client.right, client.bottom);
    ShowParentThrough(copy, window);
  }
  if (!with_children) return copy;
  // Only direct children are walked, in sibling order, and each later one is pasted over the ones
  // before it. Hidden children and children with no painted surface add nothing.
  for (HWND child = GetWindow(window, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::shared_ptr<const platform::Surface> picture = platform::PaintedSurface(child);
    if (!picture) continue;
    POINT at{0, 0};
    MapWindowPoints(child, window, &at, 1);
    CopyOver(copy, *picture, at.x, at.y);
  }
  return copy;
}

std::vector<uint8_t> EncodePng(const platform::Surface& surface) {
  std::vector<uint8_t> out;
  // An empty vector is what WritePngFile reports as an empty picture.
  if (surface.width <= 0 || surface.height <= 0) return out;
  PngWriter writer;
  // `info` is only created when `png` was, so this check covers both.
  if (writer.info == nullptr) return out;
  std::vector<uint8_t> rgb = RgbRows(surface);
  // The row pointers point into `rgb`, which must stay alive until png_write_png has finished.
  std::vector<png_bytep> rows(static_cast<std::size_t>(surface.height));
  for (int y = 0; y < surface.height; ++y) rows[y] = rgb.data() + static_cast<std::size_t>(y) * surface.width * 3;
  // A libpng error jumps back here; returning a fresh empty vector drops any partial output.
  if (setjmp(png_jmpbuf(writer.png))) return {};
  png_set_write_fn(writer.png, &out, AppendBytes, NoFlush);
  // Fast filters and compression: these pictures are small and sent often.
  png_set_compression_level(writer.png, 1);
  // 8 bits per channel, RGB without alpha, matching the layout RgbRows produces.
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(surface.width),
               static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(writer.png, writer.info, rows.data());
  png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
  return out;
}

// Returns an empty string on success and a message otherwise.
std::string WritePngFile(const platform::Surface& surface, const std::string& path) {
  const std::vector<uint8_t> png = EncodePng(surface);
  if (png.empty()) return "the picture is empty (" + std::to_string(surface.width) + "x" +
                           std::to_string(surface.height) + ")";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "cannot write " + path + ": " + std::strerror(errno);
  // errno is cleared first so that a short write which sets no error code falls through to EIO
  // below.
  errno = 0;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  int error = errno;
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return {};
  // The write succeeded but the close failed, so the close's error is the one reported.
  if (written) error = errno;
  // No half picture left behind (a device or FIFO stays as it is).
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  return "cannot write " + path + ": " + std::strerror(error != 0 ? error : EIO);
}

}  // namespace velko::script
