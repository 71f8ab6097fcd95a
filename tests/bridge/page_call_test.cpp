// Page calls through thunk entry 1, from the 16-bit side's records in 16:16
// memory to the page procedures of VelkoUI and back as a 16-bit BOOL.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "host/sheet/sheet_host.h"
#include "platform/afx/app.h"
#include "platform/kernel/kernel.h"
#include "platform/thunk/thunk.h"
#include "platform/user/propsheet.h"
#include "platform/user/user.h"
#include "tests/bridge/bridge_fixture.h"

namespace velko::testing {
namespace {

constexpr uint32_t kWmPaint = 0x000F;
constexpr uint32_t kWmNotify = 0x004E;
constexpr uint32_t kWmInitDialog = 0x0110;
constexpr uint32_t kWmCommand = 0x0111;

constexpr uint32_t kBnClicked = 0;
constexpr uint32_t kPsnKillActive = 0xFFFFFF37;  // with the high bits set, as 32 bits carry it
constexpr int kCopiesEdit = 1014;

// A far pointer whose selector was never handed out.
constexpr DWORD kNowhere = 0x7FF70000;

// A click that changes the current record, one for each page: the main
// page's landscape radio, the color page's first color mode, the options
// page's second tray choice, the version page's restore-all button.
struct PageCommand {
  int32_t pageId;
  uint32_t control;
};
constexpr PageCommand kCommands[] = {{1001, 1018}, {1002, 1052}, {1003, 1075}, {1004, 1086}};

class PageCallTest : public BridgeTest {
 protected:
  void SetUp() override {
    current_ = driver().Current();
    defaults_ = driver().Defaults();
    Mark();
  }
  void TearDown() override {
    driver().Current() = current_;
    driver().Defaults() = defaults_;
  }

  // A current record that each of kCommands changes: portrait, monochrome,
  // the first tray choice, and 7 copies over defaults of 1.
  void Mark() {
    SettingsRecord& record = driver().Current();
    record = current_;
    record.Orientation = 1;
    record.ColorMode = 3;
    record.TrayOptionChoice = 0;
    record.Copies = 7;
    driver().Defaults() = defaults_;
    driver().Defaults().Copies = 1;
  }

  static bool Changed(const SettingsRecord& before) {
    return std::memcmp(&before, &driver().Current(), sizeof before) != 0;
  }

  // A PageMessage in 16:16 memory the test keeps, for raw entry calls.
  host::FarBlock RecordOf(const PageMessage& message) {
    host::FarBlock block = driver().AllocFar(sizeof(PageMessage));
    std::memcpy(block.bytes.data(), &message, sizeof message);
    return block;
  }

  static void ExpectNothingFixed(std::initializer_list<DWORD> farPointers) {
    for (const DWORD far : farPointers) {
      EXPECT_EQ(platform::SelectorLockCount(platform::SelectorOf(far)), 0u) << std::hex << far;
    }
    EXPECT_EQ(platform::ThunkedCallDepth(), 0);
  }

 private:
  SettingsRecord current_{};
  SettingsRecord defaults_{};
};

// The driver's property sheet, open, so that the main page is a real
// dialog that the main page procedure filled from the record.
class MainPage {
 public:
  explicit MainPage(host::Driver& driver) : calls_(driver), sheet_(calls_, driver.Current()) { sheet_.Open(); }
  ~MainPage() { sheet_.Close(); }
  MainPage(const MainPage&) = delete;
  MainPage& operator=(const MainPage&) = delete;
  HWND window() const { return platform::PropertySheetPage(sheet_.sheet(), 0); }

 private:
  host::DriverPageCalls calls_;
  host::SheetHost sheet_;
};

TEST_F(PageCallTest, VelkoUIExportsItsEntriesAndNothingElse) {
  for (const char* name : {"MainPropPage", "ColorPropPage", "OptPropPage", "VerPropPage", "MakeRdt"}) {
    EXPECT_NE(dlsym(ui(), name), nullptr) << name;
  }
  EXPECT_EQ(dlsym(ui(), "VelkoUIInspectPageCall"), nullptr);
}

TEST_F(PageCallTest, PageIdChoosesTheProcedure) {
  const struct {
    int32_t pageId;
    int16_t result;
  } cases[] = {
      {1001, 1}, {1002, 1}, {1003, 1}, {1004, 1},
      // Next to the range, and far off it: no procedure runs.
      {1000, 0}, {1005, 0}, {0, 0}, {-1001, 0},
  };
  for (const auto& c : cases) {
    for (const PageCommand& command : kCommands) {
      Mark();
      const SettingsRecord before = driver().Current();
      EXPECT_EQ(driver().PageCall(c.pageId, 0x42, kWmCommand, command.control, kBnClicked << 16, 0), c.result)
          << c.pageId;
      EXPECT_EQ(Changed(before), command.pageId == c.pageId) << "page " << c.pageId << ", control " << command.control;
    }
  }
}

TEST_F(PageCallTest, ThePagesAreGivenTheDriversOwnRecords) {
  driver().Current().Copies = 9;
  driver().Defaults().Copies = 5;
  // Restore-all reads the defaults and writes the current record.
  ASSERT_EQ(driver().PageCall(1004, 0x42, kWmCommand, 1086, kBnClicked << 16, 0), 1);
  EXPECT_EQ(driver().Current().Copies, 5);
  ExpectNothingFixed({driver().CurrentFar(), driver().DefaultsFar()});
}

TEST_F(PageCallTest, EveryCallSetsUpTheApplicationStateForTheProgram) {
  const HMODULE ui = GetModuleHandleA("VelkoUI.dll");
  ASSERT_EQ(AfxWinInit(ui, 0, nullptr, 0), TRUE);  // as VelkoUI's load left it
  ASSERT_EQ(driver().PageCall(1004, 0x42, kWmPaint, 0, 0, 0), 1);
  EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleA(nullptr));
  // The pages' strings and bitmaps still load from VelkoUI.
  EXPECT_EQ(AfxGetResourceHandle(), ui);
}

TEST_F(PageCallTest, ACommandWithoutFarDataKeepsItsNotificationInLParam) {
  // The options page's tray choice takes BN_CLICKED only, read from the
  // high word of LParam; the low word is the control's 16-bit handle.
  const struct {
    uint32_t lParam;
    int32_t choice;
  } cases[] = {{0x00000412, 1}, {0x00050412, 0}, {0x00010000, 0}, {0x00000000, 1}};
  for (const auto& c : cases) {
    Mark();
    ASSERT_EQ(driver().PageCall(1003, 0x42, kWmCommand, 1075, c.lParam, 0), 1);
    EXPECT_EQ(driver().Current().TrayOptionChoice, c.choice) << std::hex << c.lParam;
  }
}

TEST_F(PageCallTest, ANotificationSeesItsHeaderAtAFlatAddress) {
  const MainPage page(driver());
  ASSERT_TRUE(IsWindow(page.window()));
  EXPECT_EQ(GetDlgItemInt(page.window(), kCopiesEdit, nullptr, FALSE), 7u) << "filled from the record";
  // Leaving the main page reads the copies the edit holds into the record.
  SetDlgItemText(page.window(), kCopiesEdit, "5");
  host::FarBlock header = driver().AllocFar(12);
  std::memcpy(header.bytes.data() + 8, &kPsnKillActive, 4);
  const PageMessage message{1001, 0, static_cast<uint32_t>(page.window()), kWmNotify, 0, 0x1234, header.far};
  host::FarBlock record = RecordOf(message);

  const DWORD arguments[] = {record.far, driver().CurrentFar(), driver().DefaultsFar()};
  ASSERT_EQ(driver().CallEntry(1, arguments), 1u);
  EXPECT_EQ(driver().Current().Copies, 5);
  // The page worked on a copy: the driver's record is as it was.
  EXPECT_EQ(std::memcmp(record.bytes.data(), &message, sizeof message), 0);
  ExpectNothingFixed({record.far, header.far, driver().CurrentFar(), driver().DefaultsFar()});
}

TEST_F(PageCallTest, FarPointersThatReachNothingReachNoPage) {
  host::FarBlock record = RecordOf(PageMessage{1003, 0, 0x99, kWmCommand, 1075, kBnClicked << 16, 0});
  host::FarBlock tooSmall = driver().AllocFar(sizeof(SettingsRecord) - 1);
  struct Case {
    const char* what;
    DWORD message, current, defaults;
  } const cases[] = {
      {"no message record", kNowhere, driver().CurrentFar(), driver().DefaultsFar()},
      {"the null message record", 0, driver().CurrentFar(), driver().DefaultsFar()},
      {"no current record", record.far, kNowhere, driver().DefaultsFar()},
      {"no default record", record.far, driver().CurrentFar(), 0},
      {"a segment shorter than a record", record.far, tooSmall.far, driver().DefaultsFar()},
  };
  for (const auto& c : cases) {
    Mark();
    const SettingsRecord before = driver().Current();
    const DWORD arguments[] = {c.message, c.current, c.defaults};
    EXPECT_EQ(driver().CallEntry(1, arguments), 0u) << c.what;
    EXPECT_FALSE(Changed(before)) << c.what;
    ExpectNothingFixed({record.far, tooSmall.far, driver().CurrentFar(), driver().DefaultsFar()});
  }
  // The same record with good pointers reaches the options page.
  const DWORD good[] = {record.far, driver().CurrentFar(), driver().DefaultsFar()};
  EXPECT_EQ(driver().CallEntry(1, good), 1u);
  EXPECT_EQ(driver().Current().TrayOptionChoice, 1);
}

TEST_F(PageCallTest, AnUnreachableHeaderLeavesTheSixteenBitLParam) {
  const MainPage page(driver());
  ASSERT_TRUE(IsWindow(page.window()));
  SetDlgItemText(page.window(), kCopiesEdit, "5");
  // No header to read the code from: the page takes it for no notification.
  ASSERT_EQ(driver().PageCall(1001, page.window(), kWmNotify, 0, 0x5678, kNowhere), 1);
  EXPECT_EQ(driver().Current().Copies, 7);
}

TEST_F(PageCallTest, AnEntryCallWithTheWrongArgumentsIsRefused) {
  const DWORD two[] = {driver().CurrentFar(), driver().DefaultsFar()};
  EXPECT_FALSE(driver().CallEntry(1, two).has_value());
  EXPECT_FALSE(driver().CallEntry(2, two).has_value());
}

}  // namespace
}  // namespace velko::testing
