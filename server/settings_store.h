// The printer's defaults as a settings record in the state folder: read at
// start, written whole to a temporary beside it and renamed into place, so
// a crash leaves the old record or the new one, never half of one.
#pragma once

#include <filesystem>
#include <optional>

#include "ui/core/settings_record.h"

namespace velko::server {

// The record at PATH; nullopt when there is none. PrintError naming the
// file when it cannot be read or is not a record (3,376 bytes).
std::optional<SettingsRecord> LoadSettings(const std::filesystem::path& path);

// Writes RECORD to PATH atomically; PrintError naming the file on failure.
void SaveSettings(const std::filesystem::path& path, const SettingsRecord& record);

}  // namespace velko::server
