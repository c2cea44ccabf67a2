#pragma once
// TPixelBuffer: the owned pixel array behind TBitmap32, on the C heap.
//
// It stands in for std::vector<TColor32> (hence the vector-like names) so that
// an array can change its length with realloc, which the C library may do
// without holding an old and a new copy at once (glibc remaps the large
// blocks it keeps in memory maps of their own), and so that a decoder about
// to write every pixel can skip zeroing them.

#include <cstddef>
#include <cstdint>

#include "graphics/color_types.h"

class TPixelBuffer {
 public:
  // Asks for pixels whose values are undefined until written.
  struct TUninitialised {};

  TPixelBuffer() = default;
  // Count pixels, every one 0; raises std::bad_alloc when the memory is refused.
  explicit TPixelBuffer(size_t count);
  // Count pixels left as the heap gives them, for a caller that writes every
  // one before reading any; raises std::bad_alloc when the memory is refused.
  TPixelBuffer(size_t count, TUninitialised);
  TPixelBuffer(const TPixelBuffer& other);
  TPixelBuffer& operator=(const TPixelBuffer& other);
  TPixelBuffer(TPixelBuffer&& other) noexcept : FData(other.FData), FSize(other.FSize) { other.Forget(); }
  TPixelBuffer& operator=(TPixelBuffer&& other) noexcept;
  ~TPixelBuffer();

  TColor32* data() { return FData; }
  const TColor32* data() const { return FData; }
  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  TColor32& operator[](size_t i) { return FData[i]; }
  const TColor32& operator[](size_t i) const { return FData[i]; }
  TColor32* begin() { return FData; }
  TColor32* end() { return FData + FSize; }

  // Keeps the first min(size(), count) pixels; pixels past them are 0. On
  // std::bad_alloc the buffer is unchanged.
  void Resize(size_t count);
  // As Resize, but pixels past the kept ones are undefined until written.
  void Resize(size_t count, TUninitialised);
  void swap(TPixelBuffer& other) noexcept;
  void clear() noexcept;

 private:
  static TColor32* Allocate(size_t count, bool zeroed);
  void Forget() noexcept { FData = nullptr, FSize = 0; }

  TColor32* FData = nullptr;
  size_t FSize = 0;
};
