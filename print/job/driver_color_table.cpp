#include "print/job/driver_color_table.h"

#include <mutex>
#include <string>

#include "host/driver.h"
#include "print/print_error.h"

namespace velko::print {

std::array<uint8_t, 14739> ColorTableThroughDriver(const ColorAdjustBlock& block) {
  try {
    // A sheet may be open on another thread (velko server's settings page).
    const std::lock_guard lock(host::PlatformMutex());
    auto driver = host::Driver::Load();
    return driver->MakeColorTable(block);
  } catch (const host::DriverError& e) {
    throw PrintError(std::string("cannot reach the driver's color table: ") + e.what());
  }
}

}  // namespace velko::print
