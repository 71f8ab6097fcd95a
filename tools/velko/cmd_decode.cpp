// velko decode: rebuilds the sheets a printer would print from a job file of
// `velko print` (blocks with their colors and choices, tiles, MH lines) and
// writes them as PNG files, so that one can look at what the coders did.
// Version 1 files (one page) decode as a job of one sheet.
#include <fmt/core.h>

#include <filesystem>
#include <memory>
#include <string>

#include "print/documents/image.h"
#include "print/job/mapped_file.h"
#include "print/job/page_decoder.h"
#include "print/output_file.h"
#include "print/print_error.h"
#include "tools/velko/commands.h"
#include "tools/velko/files.h"

namespace velko::cli {
namespace {

namespace fs = std::filesystem;

struct DecodeOptions {
  std::string input;
  std::string output;
  uint32_t sheet = 0;  // from 1; 0 every sheet
};

bool NamesPng(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension == ".png" || extension == ".PNG";
}

void WriteSheet(const print::MappedFile& job, const print::JobInfo& info, uint32_t index, const fs::path& path,
                const std::string& name) {
  const print::RgbImage sheet = print::DecodeSheetImage(job.bytes(), info, index, name);
  print::OutputFile out(path);
  out.Write(print::EncodePng(sheet));
  out.Commit();
  fmt::print("sheet {} ({} x {}) to {}\n", index + 1, sheet.width(), sheet.height(), path.string());
}

// "2 sheets, the printer makes 3 collated copies (sheets 1 to 2, 3 times)".
std::string DescribeJob(const print::JobInfo& info) {
  const auto& h = info.header;
  const std::string sheets = fmt::format("{} sheet{}", info.sheets.size(), info.sheets.size() == 1 ? "" : "s");
  const std::string coder(print::CoderName(print::CoderKind(h.coder)));
  if (info.version == print::kPageVersion) return fmt::format("a version 1 page, {} coder", coder);
  // Copies of the packed header's fields: fmt takes its arguments by
  // reference, and a reference to a misaligned field is undefined.
  const uint32_t copyCount = h.copies, dpi = h.dpi;
  const int32_t convert = h.convert;
  const std::string copies =
      copyCount == 1 ? "1 copy"
                     : fmt::format("{} collated copies: the printer prints sheets 1 to {} {} times", copyCount,
                                   info.sheets.size(), copyCount);
  return fmt::format("{}, {} coder, convert {}, {} dpi, sheet {} x {} mm; {}", sheets, coder, convert, dpi,
                     h.sheetWidthHmm / 100.0, h.sheetHeightHmm / 100.0, copies);
}

void RunDecode(const DecodeOptions& options) {
  RefuseSameFile(options.output, {options.input});
  try {
    const print::MappedFile job(options.input);
    print::JobInfo info;
    try {
      info = print::ReadJob(job.bytes(), options.input);
    } catch (const print::WrongKindError& e) {
      throw UsageError(e.what());
    }
    fmt::print("{}: {}\n", options.input, DescribeJob(info));
    const std::size_t count = info.sheets.size();
    if (options.sheet > count) {
      throw UsageError(fmt::format("decode: --sheet {}: the job has {} sheet{}", options.sheet, count,
                                   count == 1 ? "" : "s"));
    }
    // One sheet to a file: --sheet N, or a .png output for a one-sheet job.
    if (options.sheet > 0 || (NamesPng(options.output) && count == 1)) {
      WriteSheet(job, info, options.sheet > 0 ? options.sheet - 1 : 0, options.output, options.input);
      return;
    }
    if (NamesPng(options.output)) {
      throw UsageError(fmt::format("decode: the job has {} sheets; -o names a folder for them, or give --sheet N",
                                   count));
    }
    std::error_code ec;
    fs::create_directories(options.output, ec);
    if (ec || !fs::is_directory(options.output)) {
      throw WorkError(fmt::format("decode: cannot make the folder {}: {}", options.output, ec.message()));
    }
    for (uint32_t i = 0; i < count; ++i) {
      WriteSheet(job, info, i, fs::path(options.output) / fmt::format("sheet-{:03}.png", i + 1), options.input);
    }
  } catch (const print::PrintError& e) {
    throw WorkError(e.what());
  }
}

void AddDecodeCommand(CLI::App& app) {
  auto options = std::make_shared<DecodeOptions>();
  CLI::App* cmd = app.add_subcommand("decode", "Rebuild the printed sheets from a job file of `velko print` as PNGs");
  cmd->add_option("job", options->input, "job file (or a version 1 printer-data file)")
      ->required()
      ->check(CLI::ExistingFile);
  cmd->add_option("-o,--output", options->output,
                  "folder for sheet-001.png, sheet-002.png ...; with --sheet, or for a one-sheet job, a .png file")
      ->required();
  cmd->add_option("--sheet", options->sheet, "decode only this sheet (from 1) to the -o file")
      ->check(CLI::Range(1u, 1000000u));
  cmd->callback([options] { RunDecode(*options); });
}

}  // namespace

VELKO_COMMAND(30, AddDecodeCommand);

}  // namespace velko::cli
