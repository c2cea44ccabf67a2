// Saves and loads while every allocation of 1 MiB or more is refused
// (support/refused_allocations.h: built only without the sanitizers).
#include "graphics/bitmap32_io.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/jpeg_files.h"
#include "support/refused_allocations.h"

namespace {

using TBytes = std::vector<uint8_t>;
using TImageLoader = TBitmap32 (*)(std::span<const uint8_t>);

TBitmap32 Noise(int width, int height) {
  TBitmap32 image(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      image.SetPixel(x, y, Color32(state >> 24, state >> 16, state >> 8));
    }
  return image;
}

void ExpectRefusedCleanly(const std::function<void()>& work, const std::string& want) {
  ::ExpectRefusedCleanly<EBitmapIOError>(work, want);
}

// libjpeg's output grows by doubling; a JPEG of more than 512 KB asks for a
// 1 MiB buffer, which is refused. The save fails with the writer's error,
// the bytes written so far are freed once, and the next save is whole.
TEST(Bitmap32IoRefusedAlloc, JpegSaveThatCannotGrowItsOutputFailsCleanly) {
  const TBitmap32 noise = Noise(1024, 1024);
  const TBytes whole = SaveBitmap32ToJpeg(noise, 100);
  ASSERT_GT(whole.size(), size_t{512} << 10);
  ExpectRefusedCleanly([&] { SaveBitmap32ToJpeg(noise, 100); }, "Cannot encode JPEG image: out of memory");
  EXPECT_EQ(SaveBitmap32ToJpeg(noise, 100), whole);
}

// Every save and the file functions whose first buffer (the pixels as the
// encoder takes them, the file's bytes) is refused fail with the writer's
// error, not std::bad_alloc, and give back what they took; each works once
// memory is there.
TEST(Bitmap32IoRefusedAlloc, SavesAndFileReadsWhoseBufferIsRefusedRaiseTheirOwnError) {
  const TBitmap32 noise = Noise(1024, 1024);
  // The test program's own scratch folder.
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string bmpFile = folder + "noise.bmp", pngFile = folder + "refused.png";
  SaveBitmap32ToFile(noise, bmpFile);
  const std::string readReason = "Cannot read image file \"" + bmpFile + "\": out of memory";
  const struct {
    const char* Name;
    std::function<void()> Work;
    std::string Reason;
  } kCases[] = {
      {"png", [&] { SaveBitmap32ToPng(noise); }, "Cannot encode PNG image: out of memory"},
      {"bmp", [&] { SaveBitmap32ToBmp(noise); }, "Cannot encode BMP image: out of memory"},
      {"png file", [&] { SaveBitmap32ToFile(noise, pngFile); }, "Cannot encode PNG image: out of memory"},
      {"bmp file", [&] { SaveBitmap32ToBmpFile(noise, folder + "refused.bmp"); },
       "Cannot encode BMP image: out of memory"},
      {"read file", [&] { ReadImageFileBytes(bmpFile); }, readReason},
      {"load file", [&] { LoadBitmap32FromFile(bmpFile); }, readReason},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ExpectRefusedCleanly(c.Work, c.Reason);
    EXPECT_NO_THROW(c.Work());
  }
  EXPECT_EQ(LoadBitmap32FromFile(pngFile).Pixel(5, 7), noise.Pixel(5, 7));
}

// A valid file whose decoder's own memory is refused is refused as too large
// for memory, naming its size, not as invalid data; it loads once memory is
// there.
TEST(Bitmap32IoRefusedAlloc, ValidFilesWhoseDecoderRunsOutOfMemoryAreRefusedBySize) {
  TBitmap32 wide(262144, 1);
  wide.Clear(Color32(10, 20, 30));
  const struct {
    const char* Name;
    TBytes Data;
    TImageLoader Load;
    const char* Reason;
  } kCases[] = {
      // libjpeg's coefficients at 4:4:4: 2 MiB in one block for each component.
      {"progressive jpeg 1024 x 1024",
       MakeJpegFile({.Width = 1024,
                     .Height = 1024,
                     .HorzSampling = 1,
                     .VertSampling = 1,
                     .Progressive = true,
                     .Flat = {120, 120, 120}}),
       LoadBitmap32FromJpeg,
       "Not enough memory for a JPEG image of 1024 x 1024 pixels (4194304 bytes)"},
      // libpng's row buffer: 1 MiB for a decoded row.
      {"png 262144 x 1", SaveBitmap32ToPng(wide), LoadBitmap32FromPng,
       "Not enough memory for a PNG image of 262144 x 1 pixels (1048576 bytes)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    ExpectRefusedCleanly([&] { c.Load(c.Data); }, c.Reason);
    EXPECT_FALSE(c.Load(c.Data).Empty());
  }
}

}  // namespace
