// Output files: what a write replaces, what it writes through, and what it
// must leave alone (planted links, the old file on failure, device nodes).
// Every case works in a scratch folder of its own; devices are stand-ins
// made there, never the machine's /dev nodes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "print/output_file.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

namespace fs = std::filesystem;

// Gives each case a fresh directory under the gtest temp dir and deletes it with everything in it
// when the case ends.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::path(::testing::TempDir()) / "velko_output_XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, which is why it writes into the string's own buffer.
    // If it fails, the test is marked failed but the object is still built.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    // Removal errors are ignored so a destructor never throws.
    fs::remove_all(dir_, ignored);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder's names, links not followed: a temporary left behind shows here.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  // lstat describes a symlink itself rather than its target, which the link checks rely on.
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

// The umask can be read only by setting it, so this sets it to 0 and restores it at once. With
// mask 022, a new file gets 0666 & ~022 = 0644.
mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Only Commit makes the written bytes appear at the path, as the no-commit test shows.
void WriteAndCommit(const fs::path& path, const std::string& text) {
  OutputFile out(path);
  out.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  out.Commit();
}

struct ReplaceCase {
  const char* name;
  // Makes the folder's files; returns the path to write.
  std::function<fs::path(const fs::path& dir)> prepare;
  std::function<void(const fs::path& dir)> check;
};

// Every check ends by listing the whole folder, so any temporary left behind, or any extra file
// made, fails the case.
const ReplaceCase kReplaceCases[] = {
    {"a new file gets the default permissions",
     [](const fs::path& dir) { return dir / "out.bin"; },
     [](const fs::path& dir) {
       EXPECT_EQ(Read(dir / "out.bin"), "new");
       EXPECT_EQ(ModeOf(dir / "out.bin") & 07777, DefaultMode());
       EXPECT_EQ(Names(dir), (std::set<std::string>{"out.bin"}));
     }},
    {"a 0400 file keeps its mode",
     [](const fs::path& dir) {
       Put(dir / "out.bin", "old old old");
       fs::permissions(dir / "out.bin", fs::perms::owner_read);
       return dir / "out.bin";
     },
     [](const fs::path& dir) {
       EXPECT_EQ(Read(dir / "out.bin"), "new");
       EXPECT_EQ(ModeOf(dir / "out.bin") & 07777, 0400u);
       EXPECT_EQ(Names(dir), (std::set<std::string>{"out.bin"}));
     }},
    {"a link is followed: its target replaced, the link kept",
     [](const fs::path& dir) {
       Put(dir / "real.bin", "old");
       // The link target is relative, so it resolves inside the scratch folder.
       fs::create_symlink("real.bin", dir / "link.bin");
       return dir / "link.bin";
     },
     [](const fs::path& dir) {
       EXPECT_TRUE(S_ISLNK(ModeOf(dir / "link.bin")));
       EXPECT_EQ(fs::read_symlink(dir / "link.bin"), "real.bin");
       EXPECT_EQ(Read(dir / "real.bin"), "new");
       EXPECT_EQ(Names(dir), (std::set<std::string>{"link.bin", "real.bin"}));
     }},
    {"a dangling link makes its target",
     [](const fs::path& dir) {
       fs::create_symlink("made.bin", dir / "link.bin");
       return dir / "link.bin";
     },
     [](const fs::path& dir) {
       EXPECT_TRUE(S_ISLNK(ModeOf(dir / "link.bin")));
       EXPECT_EQ(Read(dir / "made.bin"), "new");
       EXPECT_EQ(Names(dir), (std::set<std::string>{"link.bin", "made.bin"}));
     }},
    {"links planted at temporary names redirect nothing",
     [](const fs::path& dir) {
       Put(dir / "victim", "victim");
       Put(dir / "out.bin", "old");
       // The old fixed name (PATH.tmpPID) and the unfilled pattern.
       fs::create_symlink(dir / "victim", dir / ("out.bin.tmp" + std::to_string(::getpid())));
       fs::create_symlink(dir / "victim", dir / ".out.bin.XXXXXX");
       return dir / "out.bin";
     },
     [](const fs::path& dir) {
       EXPECT_EQ(Read(dir / "victim"), "victim");
       EXPECT_EQ(Read(dir / "out.bin"), "new");
       EXPECT_TRUE(S_ISLNK(ModeOf(dir / ".out.bin.XXXXXX")));
       // The four names are victim, out.bin and the two planted links. The write neither removed
       // nor followed them, and added no file of its own.
       EXPECT_EQ(Names(dir).size(), 4u);
     }},
};

TEST(OutputFile, ReplacesOnlyTheTarget) {
  for (const ReplaceCase& c : kReplaceCases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    const fs::path path = c.prepare(scratch.dir());
    WriteAndCommit(path, "new");
    c.check(scratch.dir());
  }
}

// One destination exists and one does not. Both OutputFiles are destroyed without Commit, and the
// folder must end exactly as it began.
TEST(OutputFile, WithoutCommitNothingChanges) {
  Scratch scratch;
  Put(scratch.dir() / "old.bin", "old");
  const std::set<std::string> before = Names(scratch.dir());
  for (const char* name : {"old.bin", "new.bin"}) {
    SCOPED_TRACE(name);
    OutputFile out(scratch.dir() / name);
    out.Write(std::span(reinterpret_cast<const uint8_t*>("partial"), 7));
  }
  EXPECT_EQ(Read(scratch.dir() / "old.bin"), "old");
  EXPECT_EQ(Names(scratch.dir()), before);
}

TEST(OutputFile, FailedRenameLeavesNoTemporary) {
  Scratch scratch;
  const fs::path path = scratch.dir() / "out.bin";
  OutputFile out(path);
  out.Write(std::span(reinterpret_cast<const uint8_t*>("data"), 4));
  // The folder is made after the open and the write, so the failure comes only at Commit's rename.
  fs::create_directory(path);  // in the way by the time of the rename
  try {
    out.Commit();
    ADD_FAILURE() << "Commit replaced a folder";
  } catch (const PrintError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot replace"), std::string::npos) << e.what();
  }
  // The only name left is the folder itself: the failed Commit removed its temporary.
  EXPECT_EQ(Names(scratch.dir()), (std::set<std::string>{"out.bin"}));
}

TEST(OutputFile, FifoIsWrittenThrough) {
  Scratch scratch;
  const fs::path fifo = scratch.dir() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own
  // thread. Read returns at end of file, once the writer closes.
  std::thread reader([&] { received = Read(fifo); });
  try {
    WriteAndCommit(fifo, "through the pipe");
  } catch (const PrintError& e) {
    ADD_FAILURE() << e.what();
    ::close(::open(fifo.c_str(), O_WRONLY));  // lets the reader go
  }
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  // The pipe is written in place: it is still a FIFO and no temporary appears beside it.
  EXPECT_EQ(Names(scratch.dir()), (std::set<std::string>{"pipe"}));
}

struct DeviceCase {
  const char* name;
  unsigned major, minor;  // the node's device, as /dev has it
  const char* error;      // in the message of the failed Commit; null: none
};

// These are the character devices 1,3 and 1,7. The first discards every write; the second rejects
// writes with ENOSPC.
constexpr DeviceCase kDeviceCases[] = {
    {"null", 1, 3, nullptr},
    {"full", 1, 7, "No space left on device"},
};

TEST(OutputFile, DeviceStandInsAreWrittenThrough) {
  for (const DeviceCase& c : kDeviceCases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    const fs::path node = scratch.dir() / c.name;
    // Making device nodes needs privilege, so the case is skipped rather than failed.
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(c.major, c.minor)) != 0) {
      GTEST_SKIP() << "cannot make device nodes here (not root): " << std::strerror(errno);
    }
    const int fd = ::open(node.c_str(), O_WRONLY);
    // The node can exist but still refuse to open, for example on a filesystem mounted nodev, so
    // that case is skipped too.
    if (fd < 0) GTEST_SKIP() << "device nodes made here cannot be opened: " << std::strerror(errno);
    ::close(fd);
    if (c.error) {
      try {
        WriteAndCommit(node, "data");
        ADD_FAILURE() << "a write to " << c.name << " succeeded";
      } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        // The error names the node's path as well as the system message.
        EXPECT_NE(std::string(e.what()).find(node.string()), std::string::npos) << e.what();
      }
    } else {
      WriteAndCommit(node, "data");
    }
    // The node is still a character device; it was not replaced by a regular file.
    EXPECT_TRUE(S_ISCHR(ModeOf(node)));
    EXPECT_EQ(Names(scratch.dir()), (std::set<std::string>{c.name}));
  }
}

struct RefusalCase {
  const char* name;
  std::function<fs::path(const fs::path& dir)> prepare;
  const char* message;  // in the error, after the path
};

// The cases are the scratch folder itself, a symlink to a folder, and a path whose parent folders
// do not exist.
const RefusalCase kRefusalCases[] = {
    {"a folder", [](const fs::path& dir) { return dir; }, "is a folder, not a file"},
    {"a link to a folder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "sub");
       fs::create_directory_symlink("sub", dir / "link");
       return dir / "link";
     },
     "is a folder, not a file"},
    {"a missing folder", [](const fs::path& dir) { return dir / "no" / "such" / "out.bin"; },
     "No such file or directory"},
};

TEST(OutputFile, RefusesWhatCannotBeAFile) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    const fs::path path = c.prepare(scratch.dir());
    const std::set<std::string> before = Names(scratch.dir());
    try {
      OutputFile out(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const PrintError& e) {
      const std::string what = e.what();
      // rfind with position 0 matches only at the start, so the message must begin with "PATH: ".
      EXPECT_EQ(what.rfind(path.string() + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // This rules out a message built from errno 0, whose strerror text on glibc is "Success".
      EXPECT_EQ(what.find("Success"), std::string::npos) << what;
    }
    // A refused open leaves no new name in the folder.
    EXPECT_EQ(Names(scratch.dir()), before);
  }
}

TEST(OutputFile, IsSameFileComparesDeviceAndInode) {
  Scratch scratch;
  const fs::path dir = scratch.dir();
  Put(dir / "a", "a");
  Put(dir / "b", "a");
  fs::create_hard_link(dir / "a", dir / "hard");
  fs::create_symlink("a", dir / "soft");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Pair {
    fs::path x, y;
    bool same;
  };
  // Symlinks resolve to their target and dot segments do not matter. A missing file compares
  // unequal instead of throwing. A FIFO compared with itself is expected to be unequal.
  const Pair pairs[] = {
      {dir / "a", dir / "a", true},
      {dir / "a", dir / "." / "a", true},
      {dir / "a", dir / "hard", true},
      {dir / "soft", dir / "a", true},
      {dir / "a", dir / "b", false},  // equal bytes, another file
      {dir / "a", dir / "missing", false},
      {dir / "pipe", dir / "pipe", false},  // writing it destroys nothing
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(IsSameFile(p.x, p.y), p.same) << p.x << " " << p.y;
  }
}

}  // namespace
}  // namespace velko::print
