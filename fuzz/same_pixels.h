#pragma once
// Whether two bitmaps have the same size and the same pixels (for the fuzz
// targets' round trips). One memcmp over the pixels: a loop in the fuzz build
// traces two comparisons a pixel, which on the bitmap decoders' round trips
// of up to 2^18 pixels took about a quarter of that target's CI run.

#include <cstdint>
#include <cstring>

#include "graphics/bitmap32.h"

inline bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  const auto pixels = static_cast<size_t>(int64_t{a.Width()} * a.Height());
  return pixels == 0 || std::memcmp(a.Bits(), b.Bits(), pixels * sizeof(TColor32)) == 0;
}
