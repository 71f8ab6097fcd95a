// Pages in motion: the shape every stage of the print path shares. A stage
// receives a job as five calls - start job, start page, rows top to bottom,
// end page, end job - and passes its own result on the same way, so reading
// documents, composing sheets and coding them plug together in one
// direction, and the command line and the printer application feed the
// same pipeline. Nothing in between holds a whole document.
//
//   sink.StartJob();
//   sink.StartPage({width, height, 600, 600});
//   for (row : rows) sink.WriteLine(row);   // width * 3 bytes, 8-bit RGB
//   sink.EndPage();
//   sink.EndJob();
#pragma once

#include <cstdint>

namespace velko::print {

// One page's raster: 8-bit RGB, three bytes a pixel, white = 255.
struct PageFormat {
  uint32_t width = 0;   // pixels per row
  uint32_t height = 0;  // rows
  double xdpi = 600;    // resolution the page was rendered at
  double ydpi = 600;
};

class RasterSink {
 public:
  virtual ~RasterSink() = default;
  virtual void StartJob() {}
  virtual void StartPage(const PageFormat& format) = 0;
  // The next row of the page; RGB holds format.width * 3 bytes and is only
  // valid during the call.
  virtual void WriteLine(const uint8_t* rgb) = 0;
  virtual void EndPage() = 0;
  virtual void EndJob() {}
};

}  // namespace velko::print
