/*
 * Wraps the print library's color table build and the host's default settings for the command
 * line, turning print::PrintError into the tool's WorkError.
 */
#include "tools/velko/driver_table.h"

#include "host/default_settings.h"
#include "print/job/driver_color_table.h"
#include "print/print_error.h"
#include "tools/velko/commands.h"

namespace velko::cli {

std::array<uint8_t, 14739> BuildTableThroughDriver(const ColorAdjustBlock& block) {
  try {
    return print::ColorTableThroughDriver(block);
  } catch (const print::PrintError& e) {
    throw WorkError(e.what());
  }
}

SettingsRecord DriverDefaultSettings() { return host::DefaultSettingsRecord(); }

}  // namespace velko::cli
