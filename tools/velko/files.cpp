/*
 * Whole-file reads and writes for the command line, with failures reported as the tool's own
 * errors. Reads return every byte or throw WorkError naming the file. Writes go through
 * print::OutputFile, with its PrintError rethrown as WorkError. RefuseSameFile belongs before any
 * output is written.
 */
#include "tools/velko/files.h"

#include <fmt/core.h>
#include <fmt/std.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "print/output_file.h"
#include "print/print_error.h"
#include "tools/velko/commands.h"

namespace velko::cli {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Two names of one file that does not exist yet (two outputs of one run).
bool SameNewPath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // Only an output that does not exist yet gets compared by name; an existing one is left to
  // print::IsSameFile, and a failed check counts as different.
  if (std::filesystem::exists(a, ec) || ec) return false;
  // Resolves dots and the links of the existing prefix, so "out/../x.bin" and "x.bin" compare
  // equal.
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ec);
  if (ec) return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b), ec);
  return !ec && ca == cb;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WorkError(fmt::format("{}: cannot open: {}", path.string(), ErrnoText()));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end sets only eofbit and failbit, so badbit alone marks a real read error.
  if (in.bad()) throw WorkError(fmt::format("{}: read failed", path.string()));
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  try {
    print::OutputFile out(path);
    out.Write(bytes);
    // Commit runs only after Write returns, so a throwing Write never reaches it.
    out.Commit();
  } catch (const print::PrintError& e) {
    throw WorkError(e.what());
  }
}

void RefuseSameFile(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs) {
  for (const std::filesystem::path& input : inputs) {
    // Existing files are matched by identity, new ones by resolved name; an empty path on either
    // side skips the check.
    if (!input.empty() && !output.empty() && (print::IsSameFile(output, input) || SameNewPath(output, input))) {
      throw UsageError(fmt::format("{}: is the same file as {}, which writing it would destroy; name another output",
                                   output.string(), input.string()));
    }
  }
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
  WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

SettingsRecord ReadSettingsFile(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Any size other than exactly sizeof(SettingsRecord) is a usage error, even one byte off.
  if (bytes.size() != sizeof(SettingsRecord)) {
    throw UsageError(fmt::format("{}: a settings record is {} bytes, this file has {}", path.string(),
                                 sizeof(SettingsRecord), bytes.size()));
  }
  SettingsRecord record;
  // Safe to copy whole because the size check above guarantees the buffer holds exactly one
  // record.
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

}  // namespace velko::cli
