// The driver loaded once per test suite, as the 16-bit side loads it, with
// VelkoUI loaded beside it. What the page procedures were given shows in
// what they do: the records they edit and the pages they fill.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/driver.h"

namespace velko::testing {

class BridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    driver_ = host::Driver::Load();
    ui_ = dlopen("libVelkoUI.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(ui_, nullptr) << "VelkoUI did not come with Velkot2";
  }
  static void TearDownTestSuite() {
    if (ui_) dlclose(ui_);
    ui_ = nullptr;
    driver_.reset();
  }

  static host::Driver& driver() { return *driver_; }
  static void* ui() { return ui_; }

 private:
  static inline std::unique_ptr<host::Driver> driver_;
  static inline void* ui_ = nullptr;
};

}  // namespace velko::testing
