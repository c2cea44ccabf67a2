// TJpegImage's entry points while every allocation of 1 MiB or more is
// refused (support/refused_allocations.h: built only without the sanitizers).
#include "pdf/jpeg_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "jpeg_fixture.h"
#include "pdf/pdf_error.h"
#include "support/refused_allocations.h"
#include "test_pdf_document.h"

namespace {

// A file of more than 1 MiB: noise at quality 100 leaves the coder little to
// save.
TPdfBytes LargeJpeg() {
  TJpegFixtureSpec spec{.Width = 1024, .Height = 1024, .Quality = 100};
  spec.Samples.resize(std::size_t{1024} * 1024 * 3);
  std::uint32_t state = 12345;
  for (std::uint8_t& sample : spec.Samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<std::uint8_t>(state >> 24);
  }
  return MakeJpegFixture(spec);
}

// Copying the input and reading the file are part of making the image: when
// their memory is refused, the image's own error says so, not
// std::bad_alloc, and every byte taken is given back. With memory there,
// each makes the image.
TEST(JpegImageRefusedAlloc, InputThatCannotBeCopiedOrReadRaisesEPdfError) {
  const TPdfBytes jpeg = LargeJpeg();
  ASSERT_GT(jpeg.size(), std::size_t{1} << 20);
  const TTempDir dir;
  const std::string path = (dir.Path() / "large.jpg").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                              static_cast<std::streamsize>(jpeg.size()));
  const struct {
    const char* Name;
    std::function<void()> Work;
    std::string Reason;
  } kCases[] = {
      {"from bytes", [&] { TJpegImage::FromBytes(jpeg); }, "Not enough memory to copy the JPEG image."},
      {"from file", [&] { TJpegImage::LoadFromFile(path); },
       "Not enough memory to read JPEG file \"" + path + "\"."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ExpectRefusedCleanly<EPdfError>(c.Work, c.Reason);
    EXPECT_NO_THROW(c.Work());
  }
}

}  // namespace
