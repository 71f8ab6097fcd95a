// File helpers of the command line: whole-file reads with clear errors, and
// writes that never leave a half-written file behind nor touch anything but
// the target (print/output_file.h: a fresh temporary beside the target,
// renamed over it only when complete; devices and FIFOs written directly).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "ui/core/settings_record.h"

namespace velko::cli {

// The whole file; WorkError naming the file when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Replaces PATH with BYTES atomically; WorkError when it cannot.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// UsageError when OUTPUT is the same file as one of INPUTS (device and
// inode, links followed), which writing OUTPUT would destroy. Empty paths
// (options not given) are skipped.
void RefuseSameFile(const std::filesystem::path& output, std::initializer_list<std::filesystem::path> inputs);

// A raw 3,376-byte settings record; UsageError when the file has another size.
SettingsRecord ReadSettingsFile(const std::filesystem::path& path);

}  // namespace velko::cli
