// The watermark dialog run modally over a record pair: what a fresh dialog
// enables, user watermarks against built-in texts, stored codes outside
// their ranges, trackbars that redraw only on a change, restore default, OK
// and Cancel, the round trip through the list editor (additions chosen,
// deletions kept after Cancel), context help, and the preview it paints.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/afx.h"
#include "platform/win32.h"
#include "ui/core/page_variables.h"
#include "ui/core/watermark_tables.h"
#include "ui/dialogs/watermark_dialog.h"

namespace {

using namespace velko::ui;
using velko::SettingsRecord;
using velko::WatermarkBlock;
using Action = velko::platform::UserAction;

// Actions for the modal loop, with checks run between them.
using Step = std::variant<Action, std::function<void()>>;

// Input source for the modal loop that hands out the queued actions in order and runs each check
// function as it reaches it, so a check sees the dialog after every earlier action has been
// handled.
class Steps : public velko::platform::InputSource {
 public:
  explicit Steps(std::vector<Step> steps) : steps_(std::move(steps)) {}
  // Returns the next action, first running any check functions queued before it; the index moves
  // on before a check runs. Returns nullopt once the list is used up.
  std::optional<Action> Next() override {
    while (next_ < steps_.size()) {
      Step& step = steps_[next_++];
      if (auto* action = std::get_if<Action>(&step)) return *action;
      std::get<std::function<void()>>(step)();
    }
    return std::nullopt;
  }
  // Keeps one message per reported fault, prefixed with the action's id when there is one. Run
  // copies these into the fixture, and most tests expect the list to be empty.
  void Fault(const Action* action, std::string_view why) override {
    faults_.push_back((action != nullptr ? std::to_string(action->id) + ": " : std::string()) + std::string(why));
  }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<std::string> faults_;
};

// Zeroes the whole field and then copies at most size-1 characters, so the text is always
// terminated and every byte after it is zero. For example, size 4 and "ABCDEF" give "ABC" followed
// by a zero. The zero tail matters because the tests memcmp whole records and blocks.
void SetText(char* field, std::size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// Takes the size from the array type, so callers cannot pass the wrong length.
template <std::size_t N>
void SetText(char (&field)[N], const char* text) {
  SetText(field, N, text);
}

// Control ids of the dialog, used with GetDlgItem, SendDlgItemMessage and the Action helpers.
enum : int {
  kOnCheck = 2030, kFrame = 2029, kListLabel = 2419, kList = 2025, kEdit = 1082, kPositionLabel = 2133,
  kPosition = 2023, kColorLabel = 2135, kColor = 2024, kDensityLabel = 2137, kDensity = 2026, kLight = 2139,
  kDark = 2141, kSizeLabel = 2143, kSize = 2027, kSmall = 2145, kBig = 2147, kOutline = 1103, kRestore = 2014,
};

// The controls the check box switches, and those of them that only a
// built-in text uses.
const std::vector<int> kChoiceIds = {kListLabel, kList, kEdit, kPositionLabel, kPosition, kSizeLabel, kSize, kSmall, kBig};
// The color controls, which the tests expect disabled whenever a user watermark is chosen or the
// check box is off.
const std::vector<int> kColorIds = {kColorLabel, kColor, kDensityLabel, kDensity, kLight, kDark, kOutline};

class WatermarkDialog : public ::testing::Test {
 protected:
  // Gives the default block a different value in each field set here, so a memcmp against it shows
  // that Restore took all of them. Points the CurrentSettings and DefaultSettings globals at the
  // fixture's records, clears ChosenName and the platform's user records, and is called again by
  // hand between loop cases.
  void SetUp() override {
    current_ = SettingsRecord{};
    defaults_ = SettingsRecord{};
    WatermarkBlock& d = defaults_.Watermark;
    d.WatermarkOn = 1;
    d.WatermarkIndex = 2;
    SetText(d.WatermarkName, "TOP SECRET");
    d.WatermarkPosition = 3;
    d.WatermarkColor = 2;
    d.WatermarkDensity = 5;
    d.WatermarkSize = 6;
    d.WatermarkOutline = 1;
    WatermarkBlock& c = current_.Watermark;
    c.WatermarkOn = 1;
    c.WatermarkIndex = 0;
    SetText(c.WatermarkName, "CONFIDENTIAL");
    c.WatermarkDensity = 8;
    c.WatermarkSize = 4;
    CurrentSettings = &current_;
    DefaultSettings = &defaults_;
    std::memset(ChosenName, 0, sizeof ChosenName);
    velko::platform::ClearUserRecords();
  }
  // Detaches the input source and destroys any top-level window still open, then expects none
  // left. It also turns palette mode off and clears the globals, so the next test neither inherits
  // a palette display nor reaches this fixture's records.
  void TearDown() override {
    velko::platform::SetInputSource(nullptr);
    for (HWND top : velko::platform::TopLevelWindows()) DestroyWindow(top);
    EXPECT_EQ(velko::platform::WindowCount(), 0u);
    velko::platform::SetDisplayPaletteMode(false);
    CurrentSettings = nullptr;
    DefaultSettings = nullptr;
  }

  // The tests expect filled slots to be listed after the eight built-in texts, in slot order and
  // skipping empty slots. With slots 0 and 3 filled, Logo is item 8 and Seal is item 9.
  void AddUserWatermark(int slot, const char* name, const char* file) {
    SetText(current_.WatermarkList[slot].Name, name);
    SetText(current_.WatermarkList[slot].File, file);
  }

  // Runs the dialog through `steps`; the steps see it as dialog_.
  INT_PTR Run(std::vector<Step> steps) {
    // The scoped source serves this loop only while DoModal runs. Faults are copied out before
    // `input` is destroyed.
    Steps input(std::move(steps));
    velko::platform::ScopedInputSource use(input);
    const INT_PTR result = dialog_.DoModal();
    faults_ = input.faults();
    return result;
  }

  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_.m_hWnd, id)) != FALSE; }
  // CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected, so a missing selection shows up as -1
  // rather than 0.
  int Selected(int id) const { return static_cast<int>(SendDlgItemMessage(dialog_.m_hWnd, id, CB_GETCURSEL, 0, 0)); }
  int Count(int id) const { return static_cast<int>(SendDlgItemMessage(dialog_.m_hWnd, id, CB_GETCOUNT, 0, 0)); }
  int BarPosition(int id) const {
    return static_cast<int>(SendDlgItemMessage(dialog_.m_hWnd, id, TBM_GETPOS, 0, 0));
  }
  const WatermarkBlock& Working() const { return dialog_.WorkingBlock(); }

  // The preview frame in the dialog's client coordinates.
  RECT Frame() const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_.m_hWnd, kFrame), &r);
    MapWindowPoints(0, dialog_.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The colors inside the frame's inside, as the dialog's surface holds them.
  std::vector<COLORREF> FrameColors() const {
    // Leaves out a 2-pixel band inside each edge so the frame's border is not counted. The top
    // byte is masked off, and the distinct colors are sorted by COLORREF value. White, 0xFFFFFF,
    // sorts last, so the front entry is the ink whenever any ink is present.
    const RECT f = Frame();
    const HDC dc = GetDC(dialog_.m_hWnd);
    std::vector<COLORREF> colors;
    for (int y = f.top + 2; y < f.bottom - 2; ++y) {
      for (int x = f.left + 2; x < f.right - 2; ++x) {
        const COLORREF p = GetPixel(dc, x, y) & 0xFFFFFF;
        if (std::find(colors.begin(), colors.end(), p) == colors.end()) colors.push_back(p);
      }
    }
    ReleaseDC(dialog_.m_hWnd, dc);
    std::sort(colors.begin(), colors.end());
    return colors;
  }

  SettingsRecord current_{};
  SettingsRecord defaults_{};
  CWatermarkDlg dialog_;
  std::vector<std::string> faults_;
};

TEST_F(WatermarkDialog, FreshDialogWithTheWatermarkOffEnablesOnlyTheCheckBoxAndTheButtons) {
  // Turns the watermark off and keeps a copy of the record, so Cancel can be checked byte for byte
  // afterwards.
  current_.Watermark.WatermarkOn = 0;
  const SettingsRecord before = current_;
  const INT_PTR result = Run({
      std::function<void()>([&] {
        // Each id is wrapped in int{} because the braced list mixes the enum and the Win32
        // constants, and an initializer_list needs a single element type.
        for (int id : {int{kOnCheck}, int{IDOK}, int{IDCANCEL}, int{kRestore}}) EXPECT_TRUE(Enabled(id)) << id;
        for (int id : kChoiceIds) EXPECT_FALSE(Enabled(id)) << id;
        for (int id : kColorIds) EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(IsDlgButtonChecked(dialog_.m_hWnd, kOnCheck), BST_UNCHECKED);
      }),
      Action::Click(kOnCheck),
      std::function<void()>([&] {
        for (int id : kChoiceIds) EXPECT_TRUE(Enabled(id)) << id;
        for (int id : kColorIds) EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(Working().WatermarkOn, 1);
      }),
      Action::Cancel(),
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(faults_.empty());
  EXPECT_EQ(std::memcmp(&before, &current_, sizeof current_), 0) << "Cancel stores nothing";
}

TEST_F(WatermarkDialog, UserWatermarkDisablesColorAndFillsItsFileABuiltInTextEmptiesIt) {
  AddUserWatermark(0, "Logo", "C:\\Marks\\logo.bmp");
  AddUserWatermark(3, "Seal", "C:\\Marks\\seal.rle");
  // Ten items means the eight built-in texts plus the two user slots filled above.
  const INT_PTR result = Run({
      std::function<void()>([&] { EXPECT_EQ(Count(kList), 10); }),
      Action::SelectText(kList, "Seal"),
      std::function<void()>([&] {
        EXPECT_EQ(Working().WatermarkIndex, 9);
        EXPECT_STREQ(Working().WatermarkName, "Seal");
        EXPECT_STREQ(Working().WatermarkFile, "C:\\Marks\\seal.rle");
        for (int id : kColorIds) EXPECT_FALSE(Enabled(id)) << id;
        for (int id : kChoiceIds) EXPECT_TRUE(Enabled(id)) << id;
      }),
      Action::SelectIndex(kList, 7),  // FILE COPY: a built-in text with pictures of its own
      std::function<void()>([&] {
        EXPECT_STREQ(Working().WatermarkName, "FILE COPY");
        EXPECT_STREQ(Working().WatermarkFile, "");
        for (int id : kColorIds) EXPECT_TRUE(Enabled(id)) << id;
      }),
      Action::SelectText(kList, "Logo"),
      Action::Ok(),
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(faults_.empty());
  // Logo, in slot 0, is item 8, and OK stores its file path together with the index.
  EXPECT_EQ(current_.Watermark.WatermarkIndex, 8);
  EXPECT_STREQ(current_.Watermark.WatermarkFile, "C:\\Marks\\logo.bmp");
}

TEST_F(WatermarkDialog, WithTheWatermarkOffAUserWatermarkLeavesEverythingDisabled) {
  current_.Watermark.WatermarkOn = 0;
  // Index 8 is the user watermark added in slot 0. The test shows its file is taken up while the
  // dialog opens, before the check box is touched.
  current_.Watermark.WatermarkIndex = 8;
  AddUserWatermark(0, "Logo", "C:\\logo.bmp");
  Run({
      std::function<void()>([&] {
        EXPECT_STREQ(Working().WatermarkFile, "C:\\logo.bmp") << "the stored choice is taken up at once";
        for (int id : kColorIds) EXPECT_FALSE(Enabled(id)) << id;
      }),
      Action::Click(kOnCheck),
      std::function<void()>([&] {
        for (int id : kColorIds) EXPECT_FALSE(Enabled(id)) << id << ": a picture takes no color";
        EXPECT_TRUE(Enabled(kSize));
      }),
      Action::Cancel(),
  });
}

// An index outside the list shows as item 0. A position or color above 6 or below 0 shows as 0.
// Density and size are clamped to 0..8, so 30 becomes 8 and -30 becomes 0. OK then stores the
// shown values.
TEST_F(WatermarkDialog, StoredCodesOutsideTheirRangesShowAsTheFirstItemOrClamped) {
  struct Case {
    const char* what;
    int32_t index, position, color, density, size;
    int shownIndex, shownPosition, shownColor, shownDensity, shownSize;
  } cases[] = {
      {"an index past the list", 15, 1, 1, 1, 1, 0, 1, 1, 1, 1},
      {"a negative index", -4, 1, 1, 1, 1, 0, 1, 1, 1, 1},
      {"position 7, color 7", 3, 7, 7, 2, 2, 3, 0, 0, 2, 2},
      {"negative position and color", 3, -1, -9, 2, 2, 3, 0, 0, 2, 2},
      {"density and size beyond 8", 4, 2, 2, 30, 9, 4, 2, 2, 8, 8},
      {"density and size below 0", 4, 2, 2, -1, -30, 4, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    WatermarkBlock& b = current_.Watermark;
    b.WatermarkIndex = c.index;
    b.WatermarkPosition = c.position;
    b.WatermarkColor = c.color;
    b.WatermarkDensity = c.density;
    b.WatermarkSize = c.size;
    // The same dialog object is run once per case. Every case sets all five fields again, so no
    // value carries over from the previous case.
    Run({
        std::function<void()>([&] {
          EXPECT_EQ(Selected(kList), c.shownIndex) << c.what;
          EXPECT_EQ(Selected(kPosition), c.shownPosition) << c.what;
          EXPECT_EQ(Selected(kColor), c.shownColor) << c.what;
          EXPECT_EQ(BarPosition(kDensity), c.shownDensity) << c.what;
          EXPECT_EQ(BarPosition(kSize), c.shownSize) << c.what;
        }),
        Action::Ok(),
    });
    // OK stores what the dialog showed.
    EXPECT_EQ(b.WatermarkIndex, c.shownIndex) << c.what;
    EXPECT_EQ(b.WatermarkPosition, c.shownPosition) << c.what;
    EXPECT_EQ(b.WatermarkColor, c.shownColor) << c.what;
    EXPECT_EQ(b.WatermarkDensity, c.shownDensity) << c.what;
    EXPECT_EQ(b.WatermarkSize, c.shownSize) << c.what;
  }
  // The last case leaves index 4, and OK stored the name of that built-in text.
  EXPECT_STREQ(current_.Watermark.WatermarkName, "PROOF");
}

TEST_F(WatermarkDialog, ATrackbarRedrawsOnlyWhenItsPositionChanges) {
  // A color that neither the ink nor the white ground uses, so finding it at the marked pixel
  // means the frame was not repainted.
  constexpr COLORREF kMarker = RGB(1, 2, 3);
  auto markFrame = [&] {
    const RECT f = Frame();
    const HDC dc = GetDC(dialog_.m_hWnd);
    SetPixelV(dc, f.left + 3, f.top + 3, kMarker);
    ReleaseDC(dialog_.m_hWnd, dc);
  };
  auto marked = [&] {
    const RECT f = Frame();
    const HDC dc = GetDC(dialog_.m_hWnd);
    const COLORREF p = GetPixel(dc, f.left + 3, f.top + 3) & 0xFFFFFF;
    ReleaseDC(dialog_.m_hWnd, dc);
    return p == kMarker;
  };
  // Density starts at 8 and size at 4, from SetUp. Moving a bar to its current value must leave
  // the marker, while a real change must repaint over it.
  Run({
      std::function<void()>(markFrame),
      Action::MoveTrackbar(kDensity, 8),  // where it already is
      std::function<void()>([&] { EXPECT_TRUE(marked()) << "redrawn without a change"; }),
      Action::MoveTrackbar(kDensity, 3),
      std::function<void()>([&] {
        EXPECT_FALSE(marked());
        EXPECT_EQ(Working().WatermarkDensity, 3);
        markFrame();
      }),
      Action::MoveTrackbar(kSize, 4),
      std::function<void()>([&] { EXPECT_TRUE(marked()); }),
      Action::MoveTrackbar(kSize, 7),
      std::function<void()>([&] {
        EXPECT_FALSE(marked());
        EXPECT_EQ(Working().WatermarkSize, 7);
      }),
      Action::Cancel(),
  });
  // Cancel drops the working density of 3 and leaves the stored value of 8.
  EXPECT_EQ(current_.Watermark.WatermarkDensity, 8);
}

TEST_F(WatermarkDialog, RestoreDefaultTakesTheDefaultBlockAndKeepsTheUsersList) {
  AddUserWatermark(1, "Logo", "C:\\logo.bmp");
  // Gives the default block a file, so the memcmp below also checks that Restore copies the file.
  SetText(defaults_.Watermark.WatermarkFile, "C:\\default.bmp");
  Run({
      Action::SelectText(kList, "Logo"),  // color controls off
      Action::Click(kRestore),
      std::function<void()>([&] {
        const WatermarkBlock& d = defaults_.Watermark;
        EXPECT_EQ(std::memcmp(&Working(), &d, sizeof d), 0) << "name and file stay the default block's";
        // Nine items means the eight texts plus Logo from slot 1. Restore does not touch the list.
        EXPECT_EQ(Count(kList), 9) << "the user's names still come from the current record";
        EXPECT_EQ(Selected(kList), 2);
        EXPECT_EQ(Selected(kPosition), 3);
        EXPECT_EQ(Selected(kColor), 2);
        EXPECT_EQ(BarPosition(kDensity), 5);
        EXPECT_EQ(BarPosition(kSize), 6);
        EXPECT_EQ(IsDlgButtonChecked(dialog_.m_hWnd, kOutline), BST_CHECKED);
        for (int id : kColorIds) EXPECT_TRUE(Enabled(id)) << id << ": a text is chosen again";
      }),
      Action::Ok(),
  });
  EXPECT_EQ(std::memcmp(&current_.Watermark, &defaults_.Watermark, sizeof(WatermarkBlock)), 0);
  EXPECT_STREQ(current_.WatermarkList[1].Name, "Logo");
}

TEST_F(WatermarkDialog, OkWritesTheBlockAndNothingElse) {
  SettingsRecord expected = current_;
  expected.Watermark.WatermarkPosition = 5;
  expected.Watermark.WatermarkColor = 4;
  // The outline starts at 0 from SetUp, so one click makes it 1.
  expected.Watermark.WatermarkOutline = 1;
  expected.Watermark.WatermarkIndex = 3;
  SetText(expected.Watermark.WatermarkName, "DRAFT");
  // PaperSize lies outside the watermark block; setting it in both records checks that OK writes
  // only the block.
  current_.PaperSize = 9;
  expected.PaperSize = 9;
  EXPECT_EQ(Run({Action::SelectIndex(kPosition, 5), Action::SelectIndex(kColor, 4), Action::Click(kOutline),
                 Action::SelectIndex(kList, 3), Action::Ok()}),
            IDOK);
  EXPECT_TRUE(faults_.empty());
  EXPECT_EQ(std::memcmp(&expected, &current_, sizeof current_), 0);
}

TEST_F(WatermarkDialog, ListEditorAdditionIsChosenOrTheEarlierItemItBegins) {
  struct Case {
    const char* name;
    int selected;  // what the watermark list shows afterwards
  } cases[] = {
      {"Logo", 8},  // the new user watermark
      {"top", 2},   // "TOP SECRET" begins with it: the earlier item wins
  };
  // In the second case the tests expect the list to pick the earlier item that begins with the
  // typed name, ignoring case, over the new entry itself. "top" selects TOP SECRET at index 2.
  for (const Case& c : cases) {
    // Resets the records and ChosenName between cases, since TearDown runs only once, after the
    // whole test.
    SetUp();
    Run({
        Action::Click(kEdit),
        Action::Type(2413, c.name),
        Action::Type(2416, "C:\\Marks\\mark.bmp"),
        Action::Click(2129),
        std::function<void()>([&] {
          EXPECT_STREQ(ChosenName, c.name);
          EXPECT_EQ(Selected(kList), c.selected) << c.name;
          EXPECT_EQ(Working().WatermarkIndex, c.selected) << c.name;
        }),
        Action::Ok(),
    });
    EXPECT_TRUE(faults_.empty()) << c.name;
    EXPECT_STREQ(current_.WatermarkList[0].Name, c.name);
    EXPECT_EQ(current_.Watermark.WatermarkIndex, c.selected);
    // Only a user watermark carries a file; choosing a built-in text leaves the file empty.
    EXPECT_STREQ(current_.Watermark.WatermarkFile, c.selected == 8 ? "C:\\Marks\\mark.bmp" : "");
  }
}

TEST_F(WatermarkDialog, CancelAfterDeletingUserWatermarksKeepsTheDeletions) {
  AddUserWatermark(0, "Logo", "C:\\logo.bmp");
  AddUserWatermark(2, "Seal", "C:\\seal.bmp");
  // With Logo in slot 0 and Seal in slot 2, Seal is item 9.
  current_.Watermark.WatermarkIndex = 9;  // Seal
  const WatermarkBlock before = current_.Watermark;
  Run({
      Action::Click(kEdit),
      Action::SelectText(2414, "Logo"),
      Action::Click(2412),
      Action::Cancel(),  // the editor: its deletion stays
      std::function<void()>([&] {
        // Once Logo is deleted, Seal moves down to item 8. It is found again by its name and not
        // by its old index.
        EXPECT_EQ(Count(kList), 9);
        EXPECT_EQ(Selected(kList), 8) << "the remembered text finds Seal again";
        EXPECT_STREQ(Working().WatermarkFile, "C:\\seal.bmp");
      }),
      Action::Cancel(),
  });
  EXPECT_TRUE(faults_.empty());
  EXPECT_STREQ(current_.WatermarkList[0].Name, "");
  EXPECT_STREQ(current_.WatermarkList[2].Name, "Seal");
  // The list edit survives the dialog's Cancel, but the watermark block does not change.
  EXPECT_EQ(std::memcmp(&before, &current_.Watermark, sizeof before), 0) << "Cancel leaves the block";
}

TEST_F(WatermarkDialog, ContextHelpTopics) {
  struct Case {
    int id;
    DWORD topic;
  } cases[] = {
      {kOnCheck, 0x80185}, {kFrame, 0x80186}, {kList, 0x80186}, {kEdit, 0x80187},   {kPosition, 0x80188},
      {kColorLabel, 0x80189}, {kDensity, 0x80190}, {kSize, 0x80191}, {kOutline, 0x80192}, {IDOK, 0x80127},
      {IDCANCEL, 0x80128}, {kRestore, 0x80134},
  };
  // One Help action per control, in table order. Each one adds an entry to UserRecords().help in
  // the same order, which the loop below depends on.
  std::vector<Step> steps;
  for (const Case& c : cases) steps.emplace_back(Action::Help(c.id));
  steps.emplace_back(Action::Cancel());
  Run(std::move(steps));
  const auto& help = velko::platform::UserRecords().help;
  // ASSERT rather than EXPECT, so the loop never indexes past the recorded entries.
  ASSERT_EQ(help.size(), std::size(cases));
  for (std::size_t i = 0; i < help.size(); ++i) {
    EXPECT_EQ(help[i].file, "Velko.hlp");
    EXPECT_EQ(help[i].command, HELP_CONTEXTMENU);
    EXPECT_TRUE(help[i].table_ok);
    EXPECT_TRUE(help[i].found) << cases[i].id;
    EXPECT_EQ(help[i].context, cases[i].topic) << cases[i].id;
  }
}

TEST_F(WatermarkDialog, PreviewColorInTheFrame) {
  struct Case {
    const char* what;
    int32_t color, density;
    COLORREF ink;
    bool paletteDisplay;
  } cases[] = {
      {"red at density 8", 1, 8, RGB(255, 0, 0), false},
      {"black at density 0", 0, 0, RGB(192, 192, 192), false},
      {"blue at density 2 on a palette display", 3, 2, RGB(144, 144, 255), true},
  };
  for (const Case& c : cases) {
    // Palette mode is set before the dialog runs, so HasPalette reflects the current case.
    // TearDown turns it off again.
    velko::platform::SetDisplayPaletteMode(c.paletteDisplay);
    current_.Watermark.WatermarkColor = c.color;
    current_.Watermark.WatermarkDensity = c.density;
    Run({
        std::function<void()>([&] {
          EXPECT_EQ(dialog_.HasPalette(), c.paletteDisplay) << c.what;
          const std::vector<COLORREF> colors = FrameColors();
          ASSERT_FALSE(colors.empty());
          // Because white sorts last, the front entry is the expected ink whenever the frame holds
          // any ink.
          EXPECT_EQ(colors.front(), c.ink) << c.what;
          EXPECT_LE(colors.size(), 2u) << c.what << ": ink and the white ground only";
        }),
        Action::Cancel(),
    });
  }
}

// The printed watermark takes the preview frame for the page: its size in
// the shared tables must be the frame's as the dialog lays it out.
TEST_F(WatermarkDialog, PreviewFrameHasTheSizeThePrinterMapsFrom) {
  // The frame is measured in dialog client coordinates, as laid out at run time, and compared with
  // the shared constants.
  Run({
      std::function<void()>([&] {
        const RECT f = Frame();
        EXPECT_EQ(f.right - f.left, velko::ui::kPreviewFrameWidth);
        EXPECT_EQ(f.bottom - f.top, velko::ui::kPreviewFrameHeight);
      }),
      Action::Cancel(),
  });
}

}  // namespace
