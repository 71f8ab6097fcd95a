// PAPPL's state file: saved atomically, adjusted before it is loaded.
#include "server/state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cups/cups.h>
#include <pappl/pappl.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "print/output_file.h"
#include "print/print_error.h"
#include "server/queue_order.h"

namespace velko::server {
namespace {

// A line's "name=value ..." part as cups_option_t, as PAPPL writes and reads it.
class Options {
 public:
  // cupsParseOptions starts from a count of 0, so the object owns exactly the options parsed from
  // TEXT and frees them on destruction.
  explicit Options(const std::string& text) : count_(cupsParseOptions(text.c_str(), 0, &options_)) {}
  ~Options() { cupsFreeOptions(count_, options_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  const char* Get(const char* name) const { return cupsGetOption(name, count_, options_); }
  // cupsAddOption replaces the value of an option already present under NAME rather than adding a
  // second one.
  void Set(const char* name, const std::string& value) { count_ = cupsAddOption(name, value.c_str(), count_, &options_); }

  // name="value" pairs with \ and " escaped, as PAPPL's writer quotes them.
  std::string Text() const {
    // Each pair starts with a space, so the result can follow a line's head directly. For example,
    // uri with the value a"b becomes ` uri="a\"b"`.
    std::string text;
    for (int i = 0; i < count_; ++i) {
      text += ' ';
      text += options_[i].name;
      text += "=\"";
      for (const char* c = options_[i].value; *c; ++c) {
        if (*c == '\\' || *c == '"') text += '\\';
        text += *c;
      }
      text += '"';
    }
    return text;
  }

 private:
  cups_option_t* options_ = nullptr;
  int count_ = 0;
};

constexpr std::string_view kPrinterHead = "<Printer ";
constexpr std::string_view kJobHead = "Job ";

// The "<Printer " head and a closing '>' are stripped, uri is set to DEVICE, and the line is
// rebuilt. For example, `<Printer name="p" uri="old">` becomes `<Printer name="p" uri="dev">`.
std::string WithDevice(std::string_view line, std::string_view device) {
  std::string values(line.substr(kPrinterHead.size()));
  if (!values.empty() && values.back() == '>') values.pop_back();
  Options options(values);
  options.Set("uri", std::string(device));
  return "<Printer" + options.Text() + ">";
}

// A job saved while it was processing (or stopped in the middle) was cut off
// by a kill: its document is still spooled, so it prints again from the start.
std::string Restarted(std::string_view line) {
  // A missing or non-numeric state reads as 0, which is neither processing nor stopped, so such a
  // line comes back unchanged.
  Options options(std::string(line.substr(kJobHead.size())));
  const char* state = options.Get("state");
  const int value = state ? std::atoi(state) : 0;
  if (value != IPP_JSTATE_PROCESSING && value != IPP_JSTATE_STOPPED) return std::string(line);
  options.Set("state", std::to_string(int(IPP_JSTATE_PENDING)));
  return "Job" + options.Text();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw print::PrintError(path.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A path beside PATH for PAPPL's own reading and writing, which takes file
// names only.
std::filesystem::path Scratch(const std::filesystem::path& path, const char* suffix) {
  // The suffix is appended to the whole file name, so "state" with ".saving" becomes
  // "state.saving" in the same folder.
  return path.string() + suffix;
}

// What PAPPL's loader gives a job before it reads the job's saved attributes.
constexpr const char* kMadeByLoader[] = {"job-id",   "job-uri",         "job-uuid",
                                         "job-name", "job-printer-uri", "job-originating-user-name"};

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// Returns null when the file cannot be opened or is not read through to IPP_STATE_DATA; the
// descriptor is closed in both cases.
Ipp ReadIpp(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  Ipp ipp(ippNew());
  const ipp_state_t state = ippReadFile(fd, ipp.get());
  close(fd);
  return state == IPP_STATE_DATA ? std::move(ipp) : nullptr;
}

void WriteIpp(const std::filesystem::path& file, ipp_t* ipp) {
  // The IPP is written to FILE plus ".new" and synced before the rename replaces FILE. On any
  // failure the temporary is removed and FILE keeps its old contents.
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw print::PrintError(temporary.string() + ": cannot be written");
  const bool written = ippWriteFile(fd, ipp) == IPP_STATE_DATA && fsync(fd) == 0;
  if (close(fd) != 0 || !written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    std::error_code error;
    std::filesystem::remove(temporary, error);
    throw print::PrintError(file.string() + ": cannot be rewritten");
  }
}

}  // namespace

void DropLoaderAttributes(const std::filesystem::path& file) {
  const Ipp ipp = ReadIpp(file);
  if (!ipp) return;
  bool changed = false;
  for (const char* name : kMadeByLoader) {
    // Every attribute of that name is deleted, not only the first one found.
    while (ipp_attribute_t* attr = ippFindAttribute(ipp.get(), name, IPP_TAG_ZERO)) {
      ippDeleteAttribute(ipp.get(), attr);
      changed = true;
    }
  }
  // A file with none of these attributes is not rewritten.
  if (changed) WriteIpp(file, ipp.get());
}

// getline drops each '\n', which is then added back after every kept line. The paused line is
// dropped entirely, and an empty DEVICE leaves the printer line as saved.
StateForLoad AdjustState(std::string_view text, std::string_view device) {
  StateForLoad result;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (line == kPausedLine) {
      result.paused = true;
      continue;
    }
    if (!device.empty() && line.starts_with(kPrinterHead)) {
      line = WithDevice(line, device);
    } else if (line.starts_with(kJobHead)) {
      line = Restarted(line);
    }
    result.text += line;
    result.text += '\n';
  }
  return result;
}

bool LoadState(_pappl_system_s* system, const std::filesystem::path& path, const std::filesystem::path& spool,
               std::string_view device, bool& paused) {
  std::error_code error;
  // With no saved state, nothing in the spool is touched.
  if (!std::filesystem::exists(path, error)) return false;
  // A spool folder that cannot be listed gives no entries, so loading goes on without dropping any
  // attributes.
  for (const auto& entry : std::filesystem::directory_iterator(spool, error)) {
    if (entry.path().extension() == ".ipp") DropLoaderAttributes(entry.path());
  }
  const StateForLoad state = AdjustState(ReadFile(path), device);
  const std::filesystem::path scratch = Scratch(path, ".loading");
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << state.text;
    if (!out.flush()) throw print::PrintError(scratch.string() + ": cannot be written");
  }
  const bool loaded = papplSystemLoadState(system, scratch.c_str());
  // The scratch file is removed whether or not the load succeeded.
  std::filesystem::remove(scratch, error);
  if (!loaded) throw print::PrintError(path.string() + ": the saved state cannot be loaded");
  // PAUSED is only set once the load has succeeded.
  paused = state.paused;
  return true;
}

void SaveState(_pappl_system_s* system, const std::filesystem::path& path, bool paused, const std::set<int>& heldJobs,
               bool heldNewJobs) {
  const std::filesystem::path scratch = Scratch(path, ".saving");
  // PAPPL writes to the scratch file, whose text is then read back so the holds can be taken out
  // before anything replaces PATH.
  if (!papplSystemSaveState(system, scratch.c_str())) {
    throw print::PrintError(scratch.string() + ": the state cannot be written");
  }
  std::string text = ForgetHolds(ReadFile(scratch), heldJobs, heldNewJobs);
  std::error_code error;
  std::filesystem::remove(scratch, error);
  // PAPPL does not report a failed write: a state cut short is not saved.
  if (!text.ends_with("</Printer>\n")) throw print::PrintError(scratch.string() + ": the state was not written whole");
  // The paused line is appended after the completeness check, which must see the "</Printer>" line
  // last.
  if (paused) (text += kPausedLine) += '\n';
  print::OutputFile out(path);
  out.Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  out.Commit();
}

}  // namespace velko::server
