// The print path against Ghostscript and two peer drivers, on two documents
// made at run time: a 10-page office document (text in embedded DejaVu
// fonts, charts, a table, a photo a page) and a 3-page full-bleed photo
// document, both A4 PDFs written by Ghostscript from the PostScript programs
// beside this file. Every chain renders at 600 dpi:
//   gs ppmraw      Ghostscript's bare render to /dev/null (the yardstick)
//   gs pwgraster   Ghostscript to 8-bit sRGB PWG raster, to /dev/null
//   Gutenprint     cupsfilter, HP Color LaserJet 2500, 600 dpi, RGB
//   foo2zjs        cupsfilter, HP Color LaserJet 2600n, ColorMode=Color
//   velko          velko print DOC -o JOB; until velko reads PDF, Ghostscript's
//                  ppmraw pages printed one by one by velko print
// Each chain runs RUNS times (default 3); the table shows the medians of
// wall seconds and CPU seconds a page, the largest process's peak memory,
// and velko's wall and CPU time over each chain's. Outputs are checked for
// size, since some wrappers exit 0 after failing.
// Usage: bench_print [--runs N] [--keep]  (--keep leaves the work folder)
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 600 dpi A4 from hundredths of a millimetre: Ghostscript rounds whole
// points otherwise and the sheet comes out a few pixels short.
const char* const kSheetPixels = "-g4960x7016";

struct Measure {
  double wall = 0;  // seconds
  double cpu = 0;   // user + system seconds of the process and what it waited for
  long peakKb = 0;  // the largest single process
  int status = 0;   // exit code, or 128 + signal
};

// Runs ARGV with stdout to OUT (or /dev/null) and stderr to LOG.
Measure Run(const std::vector<std::string>& argv, const std::string& out, const std::string& log) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  Measure m;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
    m.status = 125;
    return m;
  }
  m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peakKb = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

bool Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    if (Executable(dirs.substr(at, end - at) + "/" + name)) return true;
    at = end + 1;
  }
  return false;
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
      if (entry.path().extension() == ".vpd") total += entry.file_size(ec);
    }
    return total;
  }
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Photo-like samples: broad soft fields of color, finer texture and a
// little grain, so that neither the renderer nor the coders meet flat areas.
void WritePhoto(const fs::path& path, int width, int height, unsigned seed) {
  std::vector<uint8_t> rgb(std::size_t(width) * height * 3);
  uint32_t state = seed;
  auto grain = [&state] {
    state = state * 1664525u + 1013904223u;
    return int(state >> 27);  // 0..31
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const double broad[3] = {std::sin(6.1 * u + 2.3 * v + seed), std::sin(4.7 * v - 1.9 * u),
                               std::cos(3.3 * u + 5.2 * v)};
      const double texture = std::sin(61.0 * u * (1 + v)) * std::cos(47.0 * v + 9 * u);
      uint8_t* px = &rgb[(std::size_t(y) * width + x) * 3];
      for (int c = 0; c < 3; ++c) {
        const double value = 118 + 92 * broad[c] + 22 * texture + grain() - 16;
        px[c] = uint8_t(std::clamp(value, 0.0, 255.0));
      }
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
}

struct Document {
  std::string name;
  fs::path pdf;
  int pages;
};

std::optional<Document> MakeDocument(const fs::path& work, const std::string& name, const fs::path& program,
                                     int pages, int photoWidth, int photoHeight) {
  const fs::path photo = work / (name + ".rgb");
  WritePhoto(photo, photoWidth, photoHeight, unsigned(pages));
  Document doc{name, work / (name + ".pdf"), pages};
  const Measure m = Run({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                         "-sFONTPATH=/usr/share/fonts/truetype/dejavu", "--permit-file-read=" + work.string() + "/",
                         "-sPHOTO=" + photo.string(), "-dPHOTOW=" + std::to_string(photoWidth),
                         "-dPHOTOH=" + std::to_string(photoHeight), "-sOutputFile=" + doc.pdf.string(),
                         program.string()},
                        "", (work / (name + ".pdfwrite.log")).string());
  fs::remove(photo);
  if (m.status != 0 || SizeOf(doc.pdf) == 0) {
    std::fprintf(stderr, "bench_print: Ghostscript could not make %s from %s (see %s)\n", doc.pdf.c_str(),
                 program.c_str(), (work / (name + ".pdfwrite.log")).c_str());
    return std::nullopt;
  }
  return doc;
}

// One chain: the command for a document, where its output goes, and the
// fewest bytes a page of real output takes (0: output not kept).
struct Chain {
  std::string name;
  std::vector<std::string> argv;
  fs::path output;
  std::uintmax_t minBytesPerPage = 0;
  std::string missing;  // why the chain cannot run here, if it cannot
};

std::vector<std::string> GsRender(const std::string& device, const std::string& pdf) {
  std::vector<std::string> argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=" + device,
                                   "-r600", kSheetPixels, "-dFIXEDMEDIA", "-dPDFFitPage"};
  if (device == "pwgraster") {
    argv.push_back("-dcupsColorSpace=19");  // 8-bit sRGB rather than 1-bit black
    argv.push_back("-dcupsBitsPerColor=8");
  }
  argv.push_back("-sOutputFile=/dev/null");
  argv.push_back(pdf);
  return argv;
}

// A PPD from a CUPS driver program, written into the work folder.
std::string MakePpd(const fs::path& work, const std::string& driver, const std::string& uri, const std::string& name) {
  if (!Executable(driver)) return "";
  const fs::path ppd = work / name;
  const Measure m = Run({driver, "cat", uri}, ppd.string(), (work / (name + ".log")).string());
  return m.status == 0 && SizeOf(ppd) > 0 ? ppd.string() : "";
}

Chain CupsChain(const std::string& name, const std::string& ppd, const std::string& package,
                const std::vector<std::string>& options, const Document& doc, const fs::path& work) {
  Chain chain{name, {}, work / (name + ".out"), 10000, ""};
  if (!OnPath("cupsfilter") || ppd.empty()) {
    chain.missing = "needs cups, cups-filters and " + package + " (./dev bench installs them)";
    return chain;
  }
  chain.argv = {"cupsfilter", "-p", ppd, "-m", "printer/foo", "-e"};
  for (const auto& option : options) {
    chain.argv.push_back("-o");
    chain.argv.push_back(option);
  }
  chain.argv.push_back(doc.pdf.string());
  return chain;
}

// velko print reads the PDF itself once it can; until then Ghostscript's
// ppmraw pages are printed one by one (rendering and coding then run one
// after the other, not side by side).
Chain VelkoChain(const std::string& velko, const Document& doc, const fs::path& work) {
  Chain chain{"velko", {}, work / "velko.vpd", 2000, ""};
  if (!Executable(velko)) {
    chain.missing = "velko is not built beside this program";
    return chain;
  }
  const Measure probe = Run({velko, "print", doc.pdf.string(), "-o", chain.output.string()}, "",
                            (work / "velko-probe.log").string());
  if (probe.status == 0 && SizeOf(chain.output) >= chain.minBytesPerPage * std::uintmax_t(doc.pages)) {
    chain.name = "velko print DOC";
    chain.argv = {velko, "print", doc.pdf.string(), "-o", chain.output.string()};
    return chain;
  }
  const fs::path pages = work / "velko-pages";
  chain.name = "velko print (gs ppm pages)";
  chain.output = pages;
  const std::string script =
      "set -e; rm -rf \"$3\"; mkdir -p \"$3\"; "
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r600 " + std::string(kSheetPixels) +
      " -dFIXEDMEDIA -dPDFFitPage -sOutputFile=\"$3/p%03d.ppm\" \"$2\"; "
      "for page in \"$3\"/p*.ppm; do \"$1\" print \"$page\" -o \"${page%.ppm}.vpd\"; rm \"$page\"; done";
  chain.argv = {"sh", "-c", script, "sh", velko, doc.pdf.string(), pages.string()};
  return chain;
}

struct Row {
  std::string chain;
  std::string note;
  double wall = 0, cpu = 0, peakMb = 0;  // medians, a page
  bool ok = false;
};

// A chain's name as part of a file name.
std::string Slug(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  }
  return name;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Row Measure3(const Chain& chain, const Document& doc, const fs::path& work, int runs) {
  Row row{chain.name, chain.missing};
  if (!chain.missing.empty()) return row;
  std::vector<double> wall, cpu, peak;
  const std::string log = (work / (doc.name + "-" + Slug(chain.name) + ".log")).string();
  for (int i = 0; i < runs; ++i) {
    const bool toStdout = chain.argv[0] == "cupsfilter";
    const Measure m = Run(chain.argv, toStdout ? chain.output.string() : "", log);
    const std::uintmax_t bytes = chain.minBytesPerPage ? SizeOf(chain.output) : 0;
    if (m.status != 0 || bytes < chain.minBytesPerPage * std::uintmax_t(doc.pages)) {
      row.note = "failed (exit " + std::to_string(m.status) + ", " + std::to_string(bytes) + " bytes; see " + log + ")";
      return row;
    }
    wall.push_back(m.wall / doc.pages);
    cpu.push_back(m.cpu / doc.pages);
    peak.push_back(double(m.peakKb) / 1024);
  }
  std::error_code ec;
  fs::remove_all(chain.output, ec);  // Gutenprint's data runs to 15 MB a page
  row.wall = Median(wall);
  row.cpu = Median(cpu);
  row.peakMb = Median(peak);
  row.ok = true;
  return row;
}

void PrintTable(const Document& doc, const std::vector<Row>& rows) {
  const Row* velko = nullptr;
  for (const Row& row : rows) {
    if (row.chain.rfind("velko", 0) == 0 && row.ok) velko = &row;
  }
  std::printf("\n%s (%d A4 pages, 600 dpi), medians a page:\n", doc.name.c_str(), doc.pages);
  std::printf("  %-28s %9s %9s %9s %12s %12s\n", "chain", "wall s", "cpu s", "peak MB", "velko/ wall", "velko/ cpu");
  for (const Row& row : rows) {
    if (!row.ok) {
      std::printf("  %-28s %s\n", row.chain.c_str(), row.note.c_str());
      continue;
    }
    std::printf("  %-28s %9.3f %9.3f %9.1f", row.chain.c_str(), row.wall, row.cpu, row.peakMb);
    if (velko != nullptr && velko != &row) {
      std::printf(" %11.2fx %11.2fx", velko->wall / row.wall, velko->cpu / row.cpu);
    }
    std::printf("\n");
  }
  // The goal is for wall time with Ghostscript and velko on a core each;
  // on a loaded machine the CPU ratio is the steadier figure.
  if (velko != nullptr && rows[0].ok) {
    const double ratio = velko->wall / rows[0].wall;
    std::printf("  velko / gs ppmraw: %.2fx wall, %.2fx cpu (goal 1.5x wall%s)\n", ratio, velko->cpu / rows[0].cpu,
                ratio <= 1.5 ? "" : ", MISSED");
  }
}

fs::path SelfDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg.rfind("--benchmark", 0) != 0) {  // ./dev bench passes the same arguments to every benchmark
      std::fprintf(stderr, "usage: bench_print [--runs N] [--keep]\n");
      return 2;
    }
  }
  if (!OnPath("gs")) {
    std::fprintf(stderr, "bench_print: Ghostscript (gs) is needed to make the documents\n");
    return 1;
  }
  char pattern[] = "/tmp/velko-bench-print-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("bench_print: mkdtemp");
    return 1;
  }
  const fs::path work = pattern;
  const fs::path programs = VELKO_BENCH_PRINT_DIR;

  std::vector<Document> docs;
  if (auto doc = MakeDocument(work, "office", programs / "office.ps", 10, 800, 533)) docs.push_back(*doc);
  if (auto doc = MakeDocument(work, "photo", programs / "photo.ps", 3, 2480, 3508)) docs.push_back(*doc);
  if (docs.size() != 2) return 1;

  const std::string gutenprintPpd =
      MakePpd(work, "/usr/lib/cups/driver/gutenprint.5.3", "gutenprint.5.3://hp-clj_2500/expert", "clj2500.ppd");
  const std::string foo2zjsPpd = MakePpd(work, "/usr/lib/cups/driver/foo2zjs",
                                         "foo2zjs:0/ppd/foo2zjs/HP-Color_LaserJet_2600n.ppd", "clj2600n.ppd");
  const std::string velko = (SelfDirectory() / "velko").string();

  std::printf("print path benchmark: %d runs a chain, work folder %s\n", runs, work.c_str());
  for (const Document& doc : docs) {
    const std::vector<Chain> chains = {
        {"gs ppmraw", GsRender("ppmraw", doc.pdf.string()), {}, 0, ""},
        {"gs pwgraster", GsRender("pwgraster", doc.pdf.string()), {}, 0, ""},
        CupsChain("Gutenprint CLJ 2500", gutenprintPpd, "printer-driver-gutenprint",
                  {"PageSize=A4", "Resolution=600dpi", "ColorModel=RGB", "StpQuality=Standard"}, doc, work),
        CupsChain("foo2zjs CLJ 2600n", foo2zjsPpd, "printer-driver-foo2zjs",
                  {"PageSize=A4", "ColorMode=Color", "Quality=normal"}, doc, work),
        VelkoChain(velko, doc, work),
    };
    std::vector<Row> rows;
    for (const Chain& chain : chains) rows.push_back(Measure3(chain, doc, work, runs));
    PrintTable(doc, rows);
  }
  if (!keep) {
    std::error_code ec;
    fs::remove_all(work, ec);
  }
  return 0;
}
