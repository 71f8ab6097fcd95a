// Loading Velkot2 as the driver's thunk half would, and calling its entries.
#include "host/driver.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "bridge/thunk_script.h"
#include "color/color_table.h"
#include "host/default_settings.h"
#include "host/velkot1.h"
#include "platform/kernel/kernel.h"
#include "platform/thunk/thunk.h"

namespace fs = std::filesystem;

namespace velko::host {
namespace {

// Only the file name. Velkot2Candidates joins it to each folder it finds and, as the last
// candidate, leaves it bare for dlopen's own search.
constexpr const char* kVelkot2File = "libVelkot2.so";
// MakeColorTable copies table_ byte for byte into an array of the host's size, so that size must
// equal the color module's.
static_assert(kColorTableBytes == color::kColorTableBytes);

// The folder of the shared library that holds the platform, which the build
// puts beside every other module.
std::optional<fs::path> PlatformLibraryFolder() {
  Dl_info info{};
  // dladdr on a function the platform library provides gives the file it was loaded from. A zero
  // return or a missing name means the folder is unknown and is skipped.
  if (dladdr(reinterpret_cast<void*>(&GetModuleHandleA), &info) == 0 || !info.dli_fname) {
    return std::nullopt;
  }
  return fs::absolute(info.dli_fname).parent_path();
}

std::optional<fs::path> ProgramLibraryFolder() {
  std::error_code error;
  // If the link cannot be read, this folder is skipped. Otherwise a program at /opt/x/bin/prog
  // gives /opt/x/lib.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program.parent_path().parent_path() / "lib";
}

void* OpenVelkot2() {
  std::string failures;
  for (const std::string& candidate : Velkot2Candidates()) {
    // RTLD_NOW resolves every symbol at load, so a missing one fails here with a reason instead of
    // at the first call. The first candidate that loads is used.
    if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    // Each candidate's reason is kept, so the error lists every path that was tried.
    const char* why = dlerror();
    failures += "\n  " + candidate + ": " + (why ? why : "not loadable");
  }
  throw DriverError("cannot load Velkot2; tried:" + failures);
}

}  // namespace

std::vector<std::string> Velkot2Candidates() {
  std::vector<std::string> candidates;
  for (const auto& folder : {PlatformLibraryFolder(), ProgramLibraryFolder()}) {
    if (!folder) continue;
    const fs::path file = *folder / kVelkot2File;
    std::error_code error;
    // The error_code form of exists does not throw. The duplicate check drops the second folder
    // when both lookups name the same file.
    if (fs::exists(file, error) &&
        std::ranges::find(candidates, file.string()) == candidates.end()) {
      candidates.push_back(file.string());
    }
  }
  // The bare name is always tried last, even when no folder was found.
  candidates.emplace_back(kVelkot2File);
  return candidates;
}

// A function-local static, so the lock exists on first use whatever the order in which other
// statics are initialized.
std::mutex& PlatformMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<Driver> Driver::Load() {
  RegisterVelkot1();  // Velkot2's entry function looks for it while loading
  void* library = OpenVelkot2();
  // Loading the library is not enough on its own. The thunk is checked through Velkot1's header,
  // and on failure the handle is closed before throwing so it is not left open.
  if (!platform::LinkedThunkData32(Velkot1Data().Header)) {
    const std::string why = platform::LastThunkConnectFailure();
    dlclose(library);
    throw DriverError("Velkot2 loaded but its thunk did not connect: " +
                      (why.empty() ? std::string("no reason given") : why));
  }
  // Constructing the Driver allocates its far buffers, which can throw. Until a Driver owns the
  // handle, it is closed here instead.
  try {
    return std::unique_ptr<Driver>(new Driver(library));
  } catch (...) {
    dlclose(library);
    throw;
  }
}

Driver::Driver(void* library) : library_(library) {
  Current() = DefaultSettingsRecord();
  Defaults() = DefaultSettingsRecord();
}

Driver::~Driver() { dlclose(library_); }

std::optional<DWORD> Driver::CallEntry(WORD entry, std::span<const DWORD> arguments) {
  return platform::CallThunk16(Velkot1Data().Header, entry, arguments);
}

std::array<uint8_t, kColorTableBytes> Driver::MakeColorTable(const ColorAdjustBlock& block) {
  // The block and the table both pass through the driver's fixed far buffers. The table is zeroed
  // first, so any bytes the entry does not write read back as 0.
  block_.as<ColorAdjustBlock>() = block;
  std::ranges::fill(table_.bytes(), 0);
  const DWORD arguments[] = {block_.far(), table_.far()};
  if (!CallEntry(bridge::kMakeRdtEntry, arguments)) {
    throw DriverError("the color table entry of the thunk cannot be called");
  }
  std::array<uint8_t, kColorTableBytes> table;
  std::ranges::copy(table_.bytes(), table.begin());
  return table;
}

int16_t Driver::PageCall(const PageMessage& message) {
  message_.as<PageMessage>() = message;
  const DWORD arguments[] = {message_.far(), current_.far(), defaults_.far()};
  const auto result = CallEntry(bridge::kPageCallEntry, arguments);
  if (!result) throw DriverError("the page entry of the thunk cannot be called");
  // Only the low 16 bits are kept and read as signed, so a result of 0x0001FFFF gives -1.
  return static_cast<int16_t>(*result & 0xFFFF);  // AX, as the 16-bit caller sees it
}

int16_t Driver::PageCall(int32_t pageId, uint32_t window, uint32_t message, uint32_t wParam,
                         uint32_t lParam16, uint32_t lParamFar) {
  return PageCall(PageMessage{pageId, 0, window, message, wParam, lParam16, lParamFar});
}

// blocks_ owns each block until the driver is destroyed. Each buffer sits behind its own pointer,
// so the vector growing does not move it, and spans handed out earlier stay valid.
FarBlock Driver::AllocFar(std::size_t bytes) {
  auto& block = blocks_.emplace_back(std::make_unique<FarBuffer>(bytes));
  return FarBlock{block->far(), block->bytes()};
}

}  // namespace velko::host
