// The driver and its sheet on threads other than the main one, as the
// printer application runs them: a sheet opens, is edited and ends on a
// thread of its own, then again on a new thread over a new driver, while
// another thread loads the driver for a color table between the sheet's
// actions (under the platform lock); afterwards the driver is unloaded.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <thread>

#include "host/default_settings.h"
#include "host/driver.h"
#include "host/sheet/sheet_host.h"
#include "platform/kernel/kernel.h"

namespace velko::host {
namespace {

using platform::UserAction;

constexpr int kColorPage = 1;
constexpr int kMonochrome = 1055;

std::array<uint8_t, kColorTableBytes> ColorTable(const ColorAdjustBlock& block) {
  const std::lock_guard lock(PlatformMutex());
  return Driver::Load()->MakeColorTable(block);
}

TEST(DriverThreadsTest, SheetsRunOnNewThreadsWhileOthersMakeColorTables) {
  const ColorAdjustBlock block = DefaultSettingsRecord().ColorAdjust;
  const auto reference = ColorTable(block);
  for (int round = 0; round < 2; ++round) {
    std::thread([&] {
      std::unique_lock lock(PlatformMutex());
      const auto driver = Driver::Load();
      DriverPageCalls calls(*driver);
      SheetHost sheet(calls, driver->Current());
      sheet.Open();
      ASSERT_NE(sheet.sheet(), 0u) << round;
      ASSERT_TRUE(sheet.Apply(UserAction::Page(kColorPage)));

      // The sheet waits for the user: the platform is free for a job.
      lock.unlock();
      std::array<uint8_t, kColorTableBytes> table{};
      std::thread([&] { table = ColorTable(block); }).join();
      EXPECT_EQ(table, reference) << round;
      lock.lock();

      ASSERT_TRUE(sheet.Apply(UserAction::Click(kMonochrome)));
      ASSERT_TRUE(sheet.Apply(UserAction::Ok()));
      EXPECT_EQ(sheet.outcome(), SheetOutcome::Ok) << round;
      EXPECT_EQ(driver->Current().ColorMode, 3) << round;
    }).join();
  }
  EXPECT_EQ(GetModuleHandleA("Velkot2.dll"), 0u);
}

}  // namespace
}  // namespace velko::host
