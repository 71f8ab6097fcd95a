// Shared pieces of the document reader tests: a sink that keeps what it is
// given, documents written at run time (Ghostscript's pdfwrite, libcups,
// libjpeg, libtiff), and checking that a call fails with a message.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "print/documents/document.h"
#include "print/documents/image.h"
#include "print/print_error.h"
#include "tests/print/print_fixture.h"

namespace velko::print::test {

// Keeps every page it is given as an RgbImage, with its format; checks that
// the calls come in order and each page has as many rows as it said.
class KeepingSink : public RasterSink {
 public:
  struct Page {
    PageFormat format;
    RgbImage image;
  };
  void StartPage(const PageFormat& format) override {
    EXPECT_FALSE(open_) << "StartPage inside a page";
    open_ = true;
    pages.push_back({format, RgbImage(format.width, format.height)});
    row_ = 0;
  }
  void WriteLine(const uint8_t* rgb) override {
    ASSERT_TRUE(open_);
    ASSERT_LT(row_, pages.back().format.height) << "more rows than the page has";
    std::copy_n(rgb, std::size_t(pages.back().format.width) * 3, pages.back().image.Row(row_++));
  }
  void EndPage() override {
    EXPECT_TRUE(open_);
    EXPECT_EQ(row_, pages.back().format.height) << "fewer rows than the page has";
    open_ = false;
  }
  std::vector<Page> pages;

 private:
  bool open_ = false;
  uint32_t row_ = 0;
};

// Near enough for colors that went through a renderer or a lossy coder.
inline bool Near(Rgb8 a, Rgb8 b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline void WriteText(const std::filesystem::path& path, const std::string& text) { WriteFile(path, Bytes(text)); }

// Runs Ghostscript's pdfwrite on the PostScript file PS; EXTRA are more
// options (e.g. passwords).
inline void MakePdf(const std::filesystem::path& ps, const std::filesystem::path& pdf, const std::string& extra = "") {
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite " + extra + " -sOutputFile='" +
                              pdf.string() + "' '" + ps.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Expects CALL to throw PrintError (or a subclass) with every one of PARTS
// in its message.
inline void ExpectFailure(const std::function<void()>& call, const std::vector<std::string>& parts) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const PrintError& e) {
    const std::string message = e.what();
    for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

}  // namespace velko::print::test
