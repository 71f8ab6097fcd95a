// Drive C: on a host folder: where the folder is, and how Windows paths find
// their files inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/bmp_builder.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velko-drive-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    drive_.emplace("VELKO_DRIVE_C", root_.c_str());
    fs::create_directories(root_ / "Windows" / "System");
    std::ofstream(root_ / "Windows" / "System" / "Velko.ini") << "[UserEnt0]\n";
  }
  void TearDown() override {
    drive_.reset();
    fs::remove_all(root_);
  }

  fs::path root_;
  std::optional<ScopedEnv> drive_;
};

struct PathCase {
  const char* windows;
  const char* host;  // relative to the drive's folder
};

TEST_F(DriveTest, WindowsPathsResolveInsideTheDrive) {
  const PathCase cases[] = {
      // The existing file takes its host spelling whatever the case asked for.
      {"C:\\WINDOWS\\SYSTEM\\VELKO.INI", "Windows/System/Velko.ini"},
      // A rooted path without a drive is on the current drive, C:.
      {"\\windows\\system\\Velko.ini", "Windows/System/Velko.ini"},
      // Lower-case drive letter and forward slashes.
      {"c:/windows/system/velko.ini", "Windows/System/Velko.ini"},
      // Relative to the current directory, the drive's root.
      {"windows\\system\\velko.ini", "Windows/System/Velko.ini"},
      // ".." stops at the root instead of leaving the folder.
      {"C:\\..\\..\\WINDOWS\\SYSTEM\\Velko.ini", "Windows/System/Velko.ini"},
      {"C:\\WINDOWS\\..\\..\\..\\etc\\passwd", "etc/passwd"},
      {"..\\..\\..", ""},
      // "." and doubled separators are no components.
      {"C:\\WINDOWS\\.\\SYSTEM\\\\Velko.ini", "Windows/System/Velko.ini"},
      // A file about to be created keeps its spelling under existing folders.
      {"C:\\WINDOWS\\SYSTEM\\New.ini", "Windows/System/New.ini"},
      {"C:\\NoFolder\\Sub\\x.txt", "NoFolder/Sub/x.txt"},
      {"C:", ""},
  };
  for (const auto& c : cases) {
    const auto mapped = velko::platform::MapWindowsPath(c.windows);
    ASSERT_TRUE(mapped.has_value()) << c.windows;
    const fs::path expected = *c.host ? root_ / c.host : root_;
    EXPECT_EQ(*mapped, expected) << c.windows;
  }
}

TEST_F(DriveTest, SpellingsOfOneFileReadTheSameBytes) {
  const auto a = velko::platform::MapWindowsPath("\\windows\\system\\Velko.ini");
  const auto b = velko::platform::MapWindowsPath("C:\\WINDOWS\\SYSTEM\\VELKO.INI");
  ASSERT_TRUE(a && b);
  std::string first, second;
  std::getline(std::ifstream(*a), first);
  std::getline(std::ifstream(*b), second);
  EXPECT_EQ(first, "[UserEnt0]");
  EXPECT_EQ(second, first);
}

TEST_F(DriveTest, PathsOffDriveCNameNothing) {
  for (const char* path : {"D:\\x.ini", "\\\\server\\share\\x.ini", "//server/share", ""}) {
    EXPECT_FALSE(velko::platform::MapWindowsPath(path).has_value()) << path;
  }
}

// Links planted in the drive: one that stays inside maps to where it leads;
// one that leads out, however it gets there, maps to nothing, so that no
// platform call reaches the file behind it.
class DriveLinkTest : public DriveTest {
 protected:
  void SetUp() override {
    DriveTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "velko-outside-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    outside_ = pattern;
    fs::create_directories(outside_ / "System");
    velko::platform::testing::BmpLayout red;
    red.pixels = {0, 0, 255, 0};  // one red pixel, its row padded to 4 bytes
    const std::vector<uint8_t> bmp = velko::platform::testing::BuildBmp(red);
    std::ofstream(outside_ / "secret.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                                   static_cast<std::streamsize>(bmp.size()));
    std::ofstream(outside_ / "System" / "Velko.ini") << "[Outside]\r\nKey=kept\r\n";
  }
  void TearDown() override {
    fs::remove_all(outside_);
    DriveTest::TearDown();
  }
  void Link(const fs::path& target, const fs::path& link) { fs::create_symlink(target, root_ / link); }

  // Every file below the outside folder with its bytes, to show it unchanged.
  std::map<std::string, std::string> OutsideFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(outside_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[fs::relative(entry.path(), outside_).string()] =
          entry.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "(folder)";
    }
    return files;
  }

  fs::path outside_;
};

TEST_F(DriveLinkTest, ALinkMapsOnlyWhenWhereItLeadsIsOnTheDrive) {
  Link(outside_ / "secret.bmp", "outfile.bmp");
  Link(outside_, "outlink");
  Link(outside_ / "new.ini", "dangling.ini");               // creating it would create outside
  Link("..", "up");                                          // the drive's parent
  Link(fs::path("..") / ".." / outside_.filename(), "Windows/esc");  // climbs out, relatively
  Link("loop", "loop");
  Link(root_ / "Windows", "abs");                            // inside, absolute
  Link(fs::path("Windows") / "System", "rel");               // inside, relative
  Link("..", "Windows/parent");                              // the drive's root again
  const PathCase cases[] = {
      {"C:\\outfile.bmp", nullptr},
      {"C:\\outlink\\secret.bmp", nullptr},
      {"C:\\OUTLINK\\SECRET.BMP", nullptr},
      {"C:\\outlink\\created.bmp", nullptr},
      {"C:\\outlink", nullptr},
      {"C:\\dangling.ini", nullptr},
      {"C:\\up\\x.ini", nullptr},
      {"C:\\up", nullptr},
      {"C:\\Windows\\esc\\secret.bmp", nullptr},
      {"C:\\loop\\x", nullptr},
      {"C:\\abs\\System\\Velko.ini", "Windows/System/Velko.ini"},
      {"C:\\ABS\\system\\velko.ini", "Windows/System/Velko.ini"},
      {"C:\\rel\\Velko.ini", "Windows/System/Velko.ini"},
      {"C:\\rel\\..\\..\\..\\x", "x"},  // ".." of the Windows path stops at the root before links count
      {"C:\\Windows\\parent\\Windows\\System\\Velko.ini", "Windows/System/Velko.ini"},
      {"C:\\Windows\\parent\\..\\..", ""},
  };
  for (const auto& c : cases) {
    const auto mapped = velko::platform::MapWindowsPath(c.windows);
    if (c.host == nullptr) {
      EXPECT_FALSE(mapped.has_value()) << c.windows << " -> " << mapped.value_or("");
    } else {
      ASSERT_TRUE(mapped.has_value()) << c.windows;
      EXPECT_EQ(*mapped, *c.host ? root_ / c.host : root_) << c.windows;
    }
  }
}

TEST_F(DriveLinkTest, ADriveFolderReachedThroughALinkStillHoldsItsFiles) {
  const fs::path alias = outside_ / "alias";
  fs::create_symlink(root_, alias);
  const ScopedEnv drive("VELKO_DRIVE_C", alias.c_str());
  EXPECT_EQ(velko::platform::MapWindowsPath("C:\\WINDOWS\\SYSTEM\\VELKO.INI"), root_ / "Windows/System/Velko.ini");
  EXPECT_EQ(velko::platform::MapWindowsPath("C:\\..\\x"), root_ / "x");
}

TEST_F(DriveLinkTest, TheSystemFolderLinkedOutIsNeitherReadNorWritten) {
  fs::remove_all(root_ / "Windows");
  Link(outside_, "WINDOWS");
  Link(outside_ / "secret.bmp", "pic.bmp");
  const auto before = OutsideFiles();
  const char* ini = "C:\\WINDOWS\\SYSTEM\\Velko.ini";
  char buffer[32] = {};
  EXPECT_EQ(GetPrivateProfileStringA("Outside", "Key", "none", buffer, sizeof buffer, ini), 4u);
  EXPECT_STREQ(buffer, "none");
  EXPECT_FALSE(WritePrivateProfileStringA("Outside", "Key", "changed", ini));
  EXPECT_FALSE(WritePrivateProfileStringA("New", "Key", "v", "C:\\WINDOWS\\SYSTEM\\New.ini"));
  EXPECT_FALSE(SetCurrentDirectoryA("C:\\WINDOWS\\SYSTEM"));
  EXPECT_EQ(OutsideFiles(), before);
}

TEST_F(DriveLinkTest, APictureBehindALinkOutIsNotLoaded) {
  Link(outside_, "outlink");
  fs::copy_file(outside_ / "secret.bmp", root_ / "inside.bmp");
  const UINT flags = LR_LOADFROMFILE;
  const HANDLE inside = LoadImage(0, "C:\\inside.bmp", IMAGE_BITMAP, 0, 0, flags);
  EXPECT_NE(inside, 0u) << "the same picture on the drive loads";
  DeleteObject(inside);
  EXPECT_EQ(LoadImage(0, "C:\\outlink\\secret.bmp", IMAGE_BITMAP, 0, 0, flags), 0u);
}

TEST(DriveRootTest, ComesFromTheEnvironment) {
  {
    ScopedEnv drive("VELKO_DRIVE_C", "/srv/drive");
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(velko::platform::DriveRoot(), fs::path("/srv/drive"));
  }
  {
    ScopedEnv drive("VELKO_DRIVE_C", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(velko::platform::DriveRoot(), fs::path("/data/velko/drive_c"));
  }
  {
    // An empty VELKO_DRIVE_C and a relative XDG_DATA_HOME are not used.
    ScopedEnv drive("VELKO_DRIVE_C", "");
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(velko::platform::DriveRoot(), fs::path("/home/someone/.local/share/velko/drive_c"));
  }
}

TEST(SystemDirectoryTest, ReportsTheWindowsSystemDirectory) {
  char buffer[MAX_PATH];
  EXPECT_EQ(GetSystemDirectoryA(buffer, MAX_PATH), 17u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");

  // Exactly room for the text and its NUL.
  char exact[18];
  EXPECT_EQ(GetSystemDirectoryA(exact, sizeof exact), 17u);
  EXPECT_STREQ(exact, "C:\\WINDOWS\\SYSTEM");
}

TEST(SystemDirectoryTest, TooSmallABufferGetsTheSizeNeededAndIsLeftAlone) {
  char small[17];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), 18u);
  EXPECT_EQ(std::string(small, sizeof small), std::string(17, 'x'));
  EXPECT_EQ(GetSystemDirectoryA(nullptr, 0), 18u);
}

}  // namespace
