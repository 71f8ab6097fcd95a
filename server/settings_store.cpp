// Reading and writing the printer's defaults record.
#include "server/settings_store.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/output_file.h"
#include "print/print_error.h"

namespace velko::server {

// A missing file gives nullopt, and so does one whose existence cannot be checked, since exists()
// with an error code returns false then. Otherwise the whole file is read, must be exactly
// sizeof(SettingsRecord) bytes, and is copied raw into the record.
std::optional<SettingsRecord> LoadSettings(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw print::PrintError(path.string() + ": cannot be read");
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != sizeof(SettingsRecord)) {
    throw print::PrintError(path.string() + ": a settings record is " + std::to_string(sizeof(SettingsRecord)) +
                            " bytes, this file has " + std::to_string(bytes.size()));
  }
  SettingsRecord record;
  std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

// The record's raw bytes are written as one block, and Commit comes only after the whole record is
// written.
void SaveSettings(const std::filesystem::path& path, const SettingsRecord& record) {
  print::OutputFile out(path);
  out.Write({reinterpret_cast<const uint8_t*>(&record), sizeof record});
  out.Commit();
}

}  // namespace velko::server
