// Ghostscript as a child process. PDF pages are counted first when a page
// range is asked for, so a range past the end is refused before any page is
// passed on; then only the selected pages are rendered (-sPageList).
// PostScript cannot be counted without running it: every page up to the
// last one named is rendered and the unselected ones are skipped.
#include "print/documents/ghostscript.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "print/documents/child_process.h"
#include "print/documents/raster_reader.h"
#include "print/print_error.h"

namespace velko::print {
namespace {

// The options every run has: no file access beyond the document, no
// prompts, and PostScript's own %stdout kept off the data stream.
const std::vector<std::string> kSafeOptions = {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-q", "-sstdout=%stderr"};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Ghostscript lets -dSAFER documents read and write its temporary folder
// (TMPDIR, else /tmp): each run gets an empty folder of its own instead,
// removed afterwards.
class PrivateTempFolder {
 public:
  PrivateTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velko-gs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      throw PrintError(std::string("cannot make a temporary folder for Ghostscript: ") + std::strerror(errno));
    }
    path_ = pattern;
  }
  ~PrivateTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Our environment for the child, with TMPDIR set to FOLDER and without
// GS_OPTIONS, which could switch -dSAFER off again.
std::vector<std::string> ChildEnvironment(const PrivateTempFolder& folder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("TMPDIR=") || entry.starts_with("GS_OPTIONS=")) continue;
    env.emplace_back(entry);
  }
  env.push_back("TMPDIR=" + folder.path().string());
  return env;
}

std::chrono::milliseconds Stall(const ReaderOptions& options) {
  return std::chrono::milliseconds(int64_t{options.stallSeconds} * 1000);
}

// Buffered reading of the child's output.
class OutputStream {
 public:
  OutputStream(ChildProcess& child, std::chrono::milliseconds stall) : child_(child), stall_(stall) {}

  // The next byte, or -1 at the end.
  int Get() {
    if (pos_ == end_ && !Fill()) return -1;
    return buffer_[pos_++];
  }
  bool ReadExactly(uint8_t* out, std::size_t size) {
    const std::size_t buffered = std::min(size, end_ - pos_);
    std::copy_n(buffer_.data() + pos_, buffered, out);
    pos_ += buffered;
    return buffered == size || child_.ReadExactly(out + buffered, size - buffered, stall_);
  }
  std::size_t Read(uint8_t* out, std::size_t size) {
    if (pos_ == end_) return child_.Read(out, size, stall_);
    const std::size_t n = std::min(size, end_ - pos_);
    std::copy_n(buffer_.data() + pos_, n, out);
    pos_ += n;
    return n;
  }

 private:
  bool Fill() {
    pos_ = 0;
    end_ = child_.Read(buffer_.data(), buffer_.size(), stall_);
    return end_ > 0;
  }

  ChildProcess& child_;
  std::chrono::milliseconds stall_;
  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(1 << 16);
  std::size_t pos_ = 0, end_ = 0;
};

// One number of a PPM header, after whitespace and comments.
uint64_t PpmNumber(OutputStream& in, int& c) {
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#') {
    if (c == '#') {
      while (c != '\n' && c != -1) c = in.Get();
    }
    c = in.Get();
  }
  if (c < '0' || c > '9') throw PrintError("a malformed page header from Ghostscript");
  uint64_t value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + uint64_t(c - '0');
    if (value > 0xFFFFFFFF) throw PrintError("a malformed page header from Ghostscript");
    c = in.Get();
  }
  return value;
}

// Reads the PPM pages Ghostscript writes ("P6 width height 255", then the
// rows); pages not in PAGES are read and dropped.
StreamPages ReadPpmStream(OutputStream& in, const PageSelection& pages, double dpi, RasterSink& sink,
                          uint64_t maxPageBytes) {
  StreamPages result;
  std::vector<uint8_t> row;
  for (int c = in.Get(); c != -1; c = in.Get()) {
    if (c != 'P' || in.Get() != '6') throw PrintError("unexpected output from Ghostscript (expected a PPM page)");
    c = in.Get();
    const uint64_t width = PpmNumber(in, c), height = PpmNumber(in, c), maxval = PpmNumber(in, c);
    if (maxval != 255 || width == 0 || height == 0 || width * height * 3 > maxPageBytes) {
      throw PrintError("a page of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels from Ghostscript is out of range");
    }
    const bool selected = pages.Contains(++result.seen);
    row.resize(width * 3);
    if (selected) sink.StartPage({uint32_t(width), uint32_t(height), dpi, dpi});
    for (uint64_t y = 0; y < height; ++y) {
      if (!in.ReadExactly(row.data(), row.size())) {
        throw PrintError("Ghostscript's output ends in the middle of page " + std::to_string(result.seen));
      }
      if (selected) sink.WriteLine(row.data());
    }
    if (selected) {
      sink.EndPage();
      ++result.passed;
    }
  }
  return result;
}

// The lines of Ghostscript's messages that say what went wrong.
std::string Summary(const std::string& errors) {
  std::istringstream lines(errors);
  std::string line, summary, last;
  int kept = 0;
  while (std::getline(lines, line)) {
    const auto start = line.find_first_not_of(" *\t");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.starts_with("GPL Ghostscript") || line.starts_with("Output may be incorrect")) continue;
    last = line;
    // "Error: /undefined in foo", "**** Error: ...", "**** This file requires a password".
    const bool telling = line.starts_with("Error") || line.find("rror:") != std::string::npos ||
                         line.find("assword") != std::string::npos || line.starts_with("No pages");
    if (telling && kept < 3) {
      summary += (kept++ ? "; " : "") + line;
    }
  }
  return summary.empty() ? last : summary;
}

bool MentionsPassword(const std::string& errors) {
  return errors.find("password") != std::string::npos || errors.find("Password") != std::string::npos;
}

// Passes every call on to a sink and notes whether it threw, so that its
// errors are not taken for the document's.
class MarkingSink : public RasterSink {
 public:
  explicit MarkingSink(RasterSink& sink) : sink_(sink) {}
  void StartPage(const PageFormat& format) override { Mark([&] { sink_.StartPage(format); }); }
  void WriteLine(const uint8_t* rgb) override { Mark([&] { sink_.WriteLine(rgb); }); }
  void EndPage() override { Mark([&] { sink_.EndPage(); }); }
  bool threw = false;

 private:
  template <typename Call>
  void Mark(const Call& call) {
    try {
      call();
    } catch (...) {
      threw = true;
      throw;
    }
  }
  RasterSink& sink_;
};

std::string PagesText(uint32_t n) { return std::to_string(n) + (n == 1 ? " page" : " pages"); }

}  // namespace

std::vector<std::string> GhostscriptRenderCommand(const std::filesystem::path& path, const PageBox& box,
                                                  const std::string& pageList, uint32_t lastPage,
                                                  GhostscriptDevice device, const std::string& command) {
  std::vector<std::string> argv = {command};
  argv.insert(argv.end(), kSafeOptions.begin(), kSafeOptions.end());
  if (device == GhostscriptDevice::kPpm) {
    argv.push_back("-sDEVICE=ppmraw");
  } else {
    // 19 = sRGB: pwgraster is 1-bit black without it.
    argv.insert(argv.end(), {"-sDEVICE=pwgraster", "-dcupsColorSpace=19", "-dcupsBitsPerColor=8"});
  }
  argv.insert(argv.end(), {"-r" + Number(box.dpi), "-g" + std::to_string(box.width) + "x" + std::to_string(box.height),
                           "-dFIXEDMEDIA", "-dPDFFitPage", "-dPSFitPage", "-sOutputFile=-"});
  if (!pageList.empty()) argv.push_back("-sPageList=" + pageList);
  if (lastPage != 0) argv.push_back("-dLastPage=" + std::to_string(lastPage));
  // An absolute path never starts with '-', so it cannot be taken for an option.
  argv.push_back(std::filesystem::absolute(path).string());
  return argv;
}

uint32_t CountPdfPages(const std::filesystem::path& path, const ReaderOptions& options) {
  const std::string file = std::filesystem::absolute(path).string();
  std::vector<std::string> argv = {options.ghostscript, "-dNODISPLAY", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q",
                                   "--permit-file-read=" + file, "-sInputFile=" + file, "-c",
                                   "InputFile (r) file runpdfbegin (velko-pages: ) print pdfpagecount = quit"};
  const PrivateTempFolder temp;
  ChildProcess child(argv, ChildEnvironment(temp), "Ghostscript");
  std::string output;
  uint8_t chunk[4096];
  while (output.size() < 65536) {
    const std::size_t n = child.Read(chunk, sizeof chunk, Stall(options));
    if (n == 0) break;
    output.append(reinterpret_cast<const char*>(chunk), n);
  }
  if (child.Wait(Stall(options)) != 0) return 0;
  const std::size_t at = output.rfind("velko-pages: ");
  if (at == std::string::npos) return 0;
  return uint32_t(std::strtoul(output.c_str() + at + 13, nullptr, 10));
}

uint32_t RenderWithGhostscript(const std::filesystem::path& path, DocumentKind kind, const PageBox& box,
                               const PageSelection& pages, RasterSink& sink, const ReaderOptions& options,
                               GhostscriptDevice device) {
  const std::string name = path.string();
  if (box.width == 0 || box.height == 0 || uint64_t{box.width} * box.height * 3 > options.maxPageBytes) {
    throw PrintError(name + ": a page box of " + std::to_string(box.width) + " x " + std::to_string(box.height) +
                     " pixels is out of range");
  }
  std::string pageList;
  uint32_t lastPage = pages.LastNamed();
  if (!pages.All() && kind == DocumentKind::kPdf) {
    uint32_t count = 0;
    try {
      count = CountPdfPages(path, options);
    } catch (const PrintError& e) {
      throw PrintError(name + ": " + e.what());
    }
    if (count != 0 && pages.MustExist() > count) {
      throw PrintError(name + " has " + PagesText(count) + "; --pages asks for " + std::to_string(pages.MustExist()));
    }
    // Counted: Ghostscript renders only the selected pages, which all exist.
    if (count != 0) {
      pageList = pages.ToString();
      lastPage = 0;
    }
  }
  const PageSelection everyPage;
  const PageSelection& skip = pageList.empty() ? pages : everyPage;
  MarkingSink marking(sink);
  StreamPages read;
  std::string errors;
  int status = 0;
  std::optional<ChildProcess> child;
  try {
    const PrivateTempFolder temp;
    child.emplace(GhostscriptRenderCommand(path, box, pageList, lastPage, device, options.ghostscript),
                  ChildEnvironment(temp), "Ghostscript");
    OutputStream out(*child, Stall(options));
    if (device == GhostscriptDevice::kPpm) {
      read = ReadPpmStream(out, skip, box.dpi, marking, options.maxPageBytes);
    } else {
      read = ReadRasterStream([&out](uint8_t* b, std::size_t n) { return out.Read(b, n); }, "Ghostscript's output",
                              skip, marking, options.maxPageBytes);
    }
    status = child->Wait(Stall(options));
    errors = child->ErrorText();
    child.reset();
  } catch (const PrintError& e) {
    if (marking.threw) throw;  // the sink's own failure, not the document's
    std::string message = name + ": " + e.what();
    if (const std::string why = child ? Summary(child->ErrorText()) : ""; !why.empty()) message += " (" + why + ")";
    throw PrintError(message);
  }
  if (MentionsPassword(errors) && read.passed == 0) {
    throw PrintError(name + ": the " + DocumentKindName(kind) +
                     " is encrypted and needs a password to open; it cannot be printed (" + Summary(errors) + ")");
  }
  if (status != 0) throw PrintError(name + ": Ghostscript failed (" + Summary(errors) + ")");
  if (read.seen == 0) {
    const std::string why = Summary(errors);
    throw PrintError(name + ": Ghostscript found no pages in the " + DocumentKindName(kind) +
                     (why.empty() ? std::string(" (empty or damaged?)") : " (" + why + ")"));
  }
  if (pageList.empty() && pages.MustExist() > read.seen) {
    throw PrintError(name + " has " + PagesText(read.seen) + "; --pages asks for " + std::to_string(pages.MustExist()));
  }
  return read.passed;
}

}  // namespace velko::print
