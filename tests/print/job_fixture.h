// Jobs made in memory for the job writer and decoder tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "print/job/bilevel.h"
#include "print/job/job_writer.h"
#include "tests/print/print_fixture.h"

namespace velko::print::test {

// A plan that needs no bridge: the identity table, CODER, COPIES.
inline JobPlan TestPlan(CoderKind coder, uint32_t copies = 1) {
  JobPlan plan;
  plan.coder = coder;
  plan.convert = coder == CoderKind::kMono || coder == CoderKind::kMh ? 0 : 1;
  plan.copies = copies;
  plan.table = IdentityTable();
  plan.monochrome = plan.convert == 0;
  return plan;
}

// Passes PAGE to SINK as one sheet.
inline void SendSheet(const RgbImage& page, RasterSink& sink) {
  sink.StartPage({page.width(), page.height(), 600, 600});
  for (uint32_t y = 0; y < page.height(); ++y) sink.WriteLine(page.Row(y));
  sink.EndPage();
}

// The bytes of a job of PAGES written by a JobWriter into a seekable file.
inline std::vector<uint8_t> WriteJob(const JobPlan& plan, const std::vector<const RgbImage*>& pages) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    JobWriter writer(plan, file);
    writer.StartJob();
    for (const RgbImage* page : pages) SendSheet(*page, writer);
    writer.EndJob();
  }
  std::vector<uint8_t> bytes(std::size_t(std::ftell(file)));
  std::rewind(file);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  return bytes;
}

inline JobHeader HeaderOf(const std::vector<uint8_t>& job) {
  JobHeader header;
  std::memcpy(&header, job.data(), sizeof header);
  return header;
}

// A page with white paper, a red block, a gray ramp and a black line.
inline RgbImage SmallSheet(uint32_t width = 64, uint32_t height = 40) {
  RgbImage page(width, height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      if (x < width / 4 && y < height / 2) page.Set(x, y, Rgb8{255, 0, 0});
      if (x >= width / 2) page.Set(x, y, Rgb8{uint8_t(x * 3), uint8_t(x * 3), uint8_t(y * 5)});
    }
  }
  for (uint32_t x = 0; x < width; ++x) page.Set(x, height - 3, Rgb8{0, 0, 0});
  return page;
}

}  // namespace velko::print::test
