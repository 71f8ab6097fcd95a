// libjpeg reports errors through a callback that must not return; it jumps
// back (longjmp) into Guarded, whose frame holds nothing to destroy, and the
// message becomes a PrintError there. Truncated data, which libjpeg would
// pad with gray, is an error too.
#include "print/documents/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "print/print_error.h"

namespace velko::print {
namespace {

// A progressive JPEG may carry endless tiny scans; real ones have a few dozen.
constexpr int kMaxScans = 500;

struct JpegErrors {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";
};

[[noreturn]] void JumpBack(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnError(j_common_ptr cinfo) { JumpBack(cinfo); }

// Warnings are let through except the end of the data.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JumpBack(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
    std::longjmp(errors->jump, 1);
  }
}

// Runs STEP (libjpeg calls only); false when libjpeg reported an error.
template <typename Step>
bool Guarded(JpegErrors& errors, const Step& step) {
  if (setjmp(errors.jump)) return false;
  step();
  return true;
}

using RowConverter = void (*)(const uint8_t* in, uint32_t width, uint8_t* rgb);

void CopyRgb(const uint8_t* in, uint32_t width, uint8_t* rgb) { std::copy_n(in, std::size_t(width) * 3, rgb); }

// Adobe CMYK is stored inverted: each sample is the paper left, 255 - ink.
void InvertedCmyk(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x, in += 4, rgb += 3) {
    for (int c = 0; c < 3; ++c) rgb[c] = uint8_t((unsigned(in[c]) * in[3] + 127) / 255);
  }
}

void PlainCmyk(const uint8_t* in, uint32_t width, uint8_t* rgb) {
  for (uint32_t x = 0; x < width; ++x, in += 4, rgb += 3) {
    for (int c = 0; c < 3; ++c) rgb[c] = uint8_t(((255u - in[c]) * (255u - in[3]) + 127) / 255);
  }
}

double Density(unsigned value, int unit) {
  if (unit == 1) return value;         // dots per inch
  if (unit == 2) return value * 2.54;  // dots per centimetre
  return 0;                            // an aspect ratio only
}

struct Decompressor {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors;
  jpeg_progress_mgr progress{};
  Decompressor() {
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnError;
    errors.pub.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
  }
  ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
};

}  // namespace

void ReadJpeg(const std::vector<uint8_t>& bytes, const std::string& name, RasterSink& sink, uint64_t maxPageBytes) {
  Decompressor d;
  jpeg_decompress_struct& cinfo = d.cinfo;
  cinfo.mem->max_memory_to_use = long(std::min<uint64_t>(maxPageBytes, uint64_t{1} << 40));
  if (!Guarded(d.errors, [&] {
        jpeg_mem_src(&cinfo, bytes.data(), (unsigned long)bytes.size());
        jpeg_read_header(&cinfo, TRUE);
      })) {
    throw PrintError(name + ": not a readable JPEG (" + d.errors.message + ")");
  }
  const uint64_t width = cinfo.image_width, height = cinfo.image_height;
  if (width == 0 || height == 0) throw PrintError(name + ": the image has no pixels");
  if (width * height * 3 > maxPageBytes) {
    throw PrintError(name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is larger than a page this tool accepts");
  }
  // Huffman coding spends at least a bit on every 8 x 8 block of the
  // component at full resolution (its DC difference), so a file shorter
  // than that cannot hold the image its header claims.
  const uint64_t blocks = (width + 7) / 8 * ((height + 7) / 8);
  if (!cinfo.arith_code && uint64_t{bytes.size()} * 8 < blocks) {
    throw PrintError(name + ": the JPEG says " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels but has only " + std::to_string(bytes.size()) + " bytes (truncated?)");
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  const RowConverter convert = !cmyk ? CopyRgb : cinfo.saw_Adobe_marker ? InvertedCmyk : PlainCmyk;
  if (!Guarded(d.errors, [&] { jpeg_start_decompress(&cinfo); })) {
    throw PrintError(name + ": cannot decode the JPEG (" + d.errors.message + ")");
  }
  std::vector<uint8_t> in(std::size_t(cinfo.output_width) * cinfo.output_components);
  std::vector<uint8_t> rgb(std::size_t(cinfo.output_width) * 3);
  sink.StartPage({cinfo.output_width, cinfo.output_height, Density(cinfo.X_density, cinfo.density_unit),
                  Density(cinfo.Y_density, cinfo.density_unit)});
  JSAMPROW row = in.data();
  while (cinfo.output_scanline < cinfo.output_height) {
    const uint32_t y = cinfo.output_scanline;
    if (!Guarded(d.errors, [&] { jpeg_read_scanlines(&cinfo, &row, 1); })) {
      throw PrintError(name + ": damaged JPEG data at row " + std::to_string(y) + " (" + d.errors.message + ")");
    }
    convert(in.data(), cinfo.output_width, rgb.data());
    sink.WriteLine(rgb.data());
  }
  sink.EndPage();
}

}  // namespace velko::print
