// Saves and loads while every allocation of 1 MiB or more is refused. This
// program replaces malloc, calloc, realloc and free with glibc's own behind a
// switch, so it is built only without the sanitizers, which own malloc.
#include "graphics/bitmap32_io.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/jpeg_files.h"

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* block, size_t size) noexcept;
void __libc_free(void* block) noexcept;
}

namespace {

constexpr size_t kRefusedSize = size_t{1} << 20;

// The switch, the count of refusals and the bytes handed out and not given
// back: the allocator has no other place for them than globals.
std::atomic<bool> GRefusing{false};
std::atomic<int> GRefusals{0};
std::atomic<int64_t> GBytesInUse{0};

bool Refused(size_t size) {
  if (!GRefusing.load(std::memory_order_relaxed) || size < kRefusedSize) return false;
  GRefusals.fetch_add(1, std::memory_order_relaxed);
  errno = ENOMEM;
  return true;
}

int64_t BlockSize(void* block) { return static_cast<int64_t>(malloc_usable_size(block)); }

void* Counted(void* block) {
  if (block != nullptr) GBytesInUse.fetch_add(BlockSize(block), std::memory_order_relaxed);
  return block;
}

}  // namespace

extern "C" {
void* malloc(size_t size) noexcept { return Refused(size) ? nullptr : Counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) noexcept {
  // An overflowing product is glibc's to refuse.
  const bool overflows = size != 0 && count > SIZE_MAX / size;
  return !overflows && Refused(count * size) ? nullptr : Counted(__libc_calloc(count, size));
}
void* realloc(void* block, size_t size) noexcept {
  if (Refused(size)) return nullptr;
  const int64_t old = block != nullptr ? BlockSize(block) : 0;
  void* moved = __libc_realloc(block, size);
  // glibc frees the block for size 0 and answers null; a null answer for any
  // other size leaves the block as it was.
  if (moved != nullptr || size == 0) GBytesInUse.fetch_sub(old, std::memory_order_relaxed);
  return Counted(moved);
}
void free(void* block) noexcept {
  if (block != nullptr) GBytesInUse.fetch_sub(BlockSize(block), std::memory_order_relaxed);
  __libc_free(block);
}
}

namespace {

using TBytes = std::vector<uint8_t>;
using TImageLoader = TBitmap32 (*)(std::span<const uint8_t>);

// Refuses every allocation of kRefusedSize bytes or more while it lives.
class TLargeAllocationsRefused {
 public:
  TLargeAllocationsRefused() {
    GRefusals = 0;
    GRefusing = true;
  }
  ~TLargeAllocationsRefused() { GRefusing = false; }
  TLargeAllocationsRefused(const TLargeAllocationsRefused&) = delete;
  TLargeAllocationsRefused& operator=(const TLargeAllocationsRefused&) = delete;

  int Refusals() const { return GRefusals; }
};

// The bytes malloc, calloc and realloc have handed out and free has not had
// back (glibc's own figures count blocks in its caches as in use). Aligned
// allocations (memalign and its kin) go to glibc uncounted: the code tested
// here makes none.
int64_t BytesInUse() { return GBytesInUse.load(std::memory_order_relaxed); }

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

// Runs `work` with large allocations refused: it must raise EBitmapIOError
// with the message `want`, after at least one refusal, and give back every
// byte it took (nothing leaked, nothing freed twice).
void ExpectRefusedCleanly(const std::function<void()>& work, const std::string& want) {
  // The message is kept in a buffer allocated before the count starts.
  std::string message;
  message.reserve(256);
  const int64_t before = BytesInUse();
  int refusals = 0;
  bool raised = false;
  {
    const TLargeAllocationsRefused refusing;
    try {
      work();
    } catch (const EBitmapIOError& e) {
      raised = true;
      message.assign(e.what(), std::min<size_t>(std::strlen(e.what()), message.capacity()));
    }
    refusals = refusing.Refusals();
  }
  const int64_t after = BytesInUse();
  EXPECT_GT(refusals, 0);
  EXPECT_TRUE(raised);
  EXPECT_EQ(message, want);
  EXPECT_EQ(after, before);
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
