/*
 * Implements TPixelBuffer's ownership of a C-heap TColor32 array. Allocate checks the byte count
 * for overflow and raises std::bad_alloc on refusal. Copies build a fresh block and swap it in,
 * moves hand the pointer over and Forget the source, and both Resize overloads go through realloc.
 * An empty buffer holds nullptr and size 0.
 */
#include "graphics/pixel_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TColor32* TPixelBuffer::Allocate(size_t count, bool zeroed) {
  if (count == 0) return nullptr;
  // count * sizeof(TColor32) would wrap past SIZE_MAX, so a huge count is refused here rather than
  // becoming a small request.
  if (count > SIZE_MAX / sizeof(TColor32)) throw std::bad_alloc();
  void* heap = zeroed ? std::calloc(count, sizeof(TColor32)) : std::malloc(count * sizeof(TColor32));
  if (heap == nullptr) throw std::bad_alloc();
  return static_cast<TColor32*>(heap);
}

TPixelBuffer::TPixelBuffer(size_t count) : FData(Allocate(count, true)), FSize(count) {}

TPixelBuffer::TPixelBuffer(size_t count, TUninitialised) : FData(Allocate(count, false)), FSize(count) {}

TPixelBuffer::TPixelBuffer(const TPixelBuffer& other) : FData(Allocate(other.FSize, false)), FSize(other.FSize) {
  if (FSize > 0) std::memcpy(FData, other.FData, FSize * sizeof(TColor32));
}

TPixelBuffer::~TPixelBuffer() { std::free(FData); }

TPixelBuffer& TPixelBuffer::operator=(const TPixelBuffer& other) {
  if (this != &other) {
    // Copying before swapping leaves *this unchanged if Allocate throws; the old block is freed
    // when copy is destroyed.
    TPixelBuffer copy(other);
    swap(copy);
  }
  return *this;
}

TPixelBuffer& TPixelBuffer::operator=(TPixelBuffer&& other) noexcept {
  if (this != &other) {
    std::free(FData);
    FData = other.FData;
    FSize = other.FSize;
    other.Forget();
  }
  return *this;
}

void TPixelBuffer::Resize(size_t count) {
  const size_t kept = FSize;
  Resize(count, TUninitialised{});
  // kept is read before the resize, so growing from 4 to 10 pixels zeroes indices 4 to 9, and
  // shrinking zeroes nothing.
  if (count > kept) std::fill(FData + kept, FData + count, TColor32{0});
}

void TPixelBuffer::Resize(size_t count, TUninitialised) {
  if (count == FSize) return;
  // clear frees and nulls the block, so realloc never receives a size of 0.
  if (count == 0) return clear();
  if (count > SIZE_MAX / sizeof(TColor32)) throw std::bad_alloc();
  void* heap = std::realloc(FData, count * sizeof(TColor32));
  if (heap == nullptr) throw std::bad_alloc();  // realloc left the old block as it was
  FData = static_cast<TColor32*>(heap);
  FSize = count;
}

void TPixelBuffer::swap(TPixelBuffer& other) noexcept {
  std::swap(FData, other.FData);
  std::swap(FSize, other.FSize);
}

void TPixelBuffer::clear() noexcept {
  std::free(FData);
  Forget();
}
