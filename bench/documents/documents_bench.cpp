// Reading a PDF through Ghostscript into a sink that does nothing, A4 at
// 600 dpi, four office pages (text, a table, bar and pie charts): the
// reader with the ppmraw device (the default) and with pwgraster read
// through libcups, each against its peer, the same Ghostscript command
// writing to /dev/null. `per_page` is seconds a page of wall time (m:
// milliseconds); on a busy machine `gs_cpu` and `reader_cpu` (CPU seconds a
// page of Ghostscript and of this process) say more. `reader_rss_mb` is
// this process's peak memory, Ghostscript not included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "print/documents/child_process.h"
#include "print/documents/ghostscript.h"

namespace {

using namespace velko::print;

constexpr int kPages = 4;
constexpr PageBox kA4{4960, 7016, 600};

class NullSink : public RasterSink {
 public:
  void StartPage(const PageFormat&) override {}
  void WriteLine(const uint8_t* rgb) override { benchmark::DoNotOptimize(rgb); }
  void EndPage() override {}
};

// An office page: a heading, paragraphs of text, a ruled table, a bar chart
// and a pie chart.
std::string OfficePage() {
  std::ostringstream ps;
  ps << "/Helvetica-Bold findfont 20 scalefont setfont 0 0 0.5 setrgbcolor 56 790 moveto (Quarterly report) show\n"
        "/Times-Roman findfont 10 scalefont setfont 0 setgray\n";
  for (int line = 0; line < 36; ++line) {
    ps << "56 " << 760 - 12 * line
       << " moveto (Printing a page means turning every glyph, rule and chart into dots; line " << line
       << " of the text.) show\n";
  }
  for (int row = 0; row <= 6; ++row) ps << "56 " << 300 - 16 * row << " moveto 300 0 rlineto stroke\n";
  for (int col = 0; col <= 4; ++col) ps << 56 + 75 * col << " 300 moveto 0 -96 rlineto stroke\n";
  const char* colors[] = {"0.8 0.1 0.1", "0.1 0.6 0.2", "0.1 0.3 0.8", "0.9 0.7 0.1"};
  for (int bar = 0; bar < 8; ++bar) {
    ps << colors[bar % 4] << " setrgbcolor " << 380 + 22 * bar << " 200 16 " << 20 + 11 * bar << " rectfill\n";
  }
  double angle = 0;
  for (int slice = 0; slice < 4; ++slice) {
    const double next = angle + 40 + 30 * slice;
    ps << colors[slice] << " setrgbcolor newpath 150 110 moveto 150 110 70 " << angle << ' '
       << next << " arc closepath fill\n";
    angle = next;
  }
  ps << "showpage\n";
  return ps.str();
}

const std::filesystem::path& OfficePdf() {
  static const std::filesystem::path pdf = [] {
    const auto dir = std::filesystem::temp_directory_path();
    const auto ps = dir / "velko_bench_office.ps";
    const auto pdf = dir / "velko_bench_office.pdf";
    std::ofstream out(ps);
    out << "%!PS\n<< /PageSize [595 842] >> setpagedevice\n";
    for (int page = 0; page < kPages; ++page) out << OfficePage();
    out.close();
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile='" + pdf.string() + "' '" + ps.string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return pdf;
  }();
  return pdf;
}

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of this process and of its waited-for children.
struct CpuClock {
  double self = CpuSeconds(RUSAGE_SELF), children = CpuSeconds(RUSAGE_CHILDREN);
};

long PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void Report(benchmark::State& state, const CpuClock& start) {
  const CpuClock end;
  const double pages = double(state.iterations()) * kPages;
  state.counters["gs_cpu"] = (end.children - start.children) / pages;
  state.counters["reader_cpu"] = (end.self - start.self) / pages;
  state.counters["per_page"] =
      benchmark::Counter(double(state.iterations()) * kPages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["reader_rss_mb"] = double(PeakMiB());
}

void Reader(benchmark::State& state, GhostscriptDevice device) {
  const ReaderOptions options;
  OfficePdf();
  const CpuClock start;
  for (auto _ : state) {
    NullSink sink;
    if (RenderWithGhostscript(OfficePdf(), DocumentKind::kPdf, kA4, {}, sink, options, device) != kPages) std::abort();
  }
  Report(state, start);
}

// The same command with its output thrown away by Ghostscript itself.
void GhostscriptAlone(benchmark::State& state, GhostscriptDevice device) {
  std::vector<std::string> argv = GhostscriptRenderCommand(OfficePdf(), kA4, "", 0, device, "gs");
  for (std::string& arg : argv) {
    if (arg == "-sOutputFile=-") arg = "-sOutputFile=/dev/null";
  }
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  const CpuClock start;
  for (auto _ : state) {
    ChildProcess gs(argv, env, "Ghostscript");
    uint8_t sink[256];
    while (gs.Read(sink, sizeof sink, std::chrono::seconds(60)) > 0) {
    }
    if (gs.Wait(std::chrono::seconds(60)) != 0) std::abort();
  }
  Report(state, start);
}

BENCHMARK_CAPTURE(Reader, ppmraw, GhostscriptDevice::kPpm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GhostscriptAlone, ppmraw, GhostscriptDevice::kPpm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Reader, pwgraster, GhostscriptDevice::kPwg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GhostscriptAlone, pwgraster, GhostscriptDevice::kPwg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
