/*
 * Implements TBitmap32's storage. Every size change goes through CheckedPixels before a
 * TPixelBuffer is built, and every change of size or height ends with ResetClipRect. Pixels are
 * addressed row-major at index y * Width + x. The plain accessors test against BoundsRect and the
 * S variants test against FClipRect, which SetClipRect keeps inside the bounds, so neither kind
 * indexes outside FBits.
 */
#include "graphics/bitmap32.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Width x Height pixels; raises std::length_error past kMaxBitmap32Pixels.
size_t CheckedPixels(int width, int height) {
  // The product is formed in 64 bits, so 65536 x 65536 gives 2^32 instead of overflowing int.
  // Every caller clamps negatives to 0 first, so the value cast to size_t is never negative.
  const int64_t pixels = int64_t{width} * height;
  if (pixels > kMaxBitmap32Pixels) throw std::length_error("TBitmap32: bitmap size too large");
  return static_cast<size_t>(pixels);
}

}  // namespace

TBitmap32::TBitmap32(int width, int height) { SetSize(width, height); }

TBitmap32 TBitmap32::Uninitialised(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  TBitmap32 bitmap;
  bitmap.FBits = TPixelBuffer(CheckedPixels(width, height), TPixelBuffer::TUninitialised{});
  bitmap.FWidth = width;
  bitmap.FHeight = height;
  // This must come after the size fields are set, because ResetClipRect copies BoundsRect from
  // FWidth and FHeight.
  bitmap.ResetClipRect();
  return bitmap;
}

TBitmap32::TBitmap32(TBitmap32&& other) noexcept
    : FWidth(std::exchange(other.FWidth, 0)),
      FHeight(std::exchange(other.FHeight, 0)),
      FBits(std::move(other.FBits)),
      FClipRect(std::exchange(other.FClipRect, TRect{})),
      FOuterColor(other.FOuterColor),
      FDrawMode(other.FDrawMode),
      FMasterAlpha(other.FMasterAlpha) {
  // Clearing makes the source's pixels agree with its zeroed Width and Height, whatever the move
  // left in the buffer.
  other.FBits.clear();
}

TBitmap32& TBitmap32::operator=(const TBitmap32& other) {
  // Copy first, then move: member-wise assignment would change the size
  // before the pixel copy could fail, leaving a size its pixels do not have.
  if (this != &other) *this = TBitmap32(other);
  return *this;
}

TBitmap32& TBitmap32::operator=(TBitmap32&& other) noexcept {
  if (this != &other) {
    FWidth = std::exchange(other.FWidth, 0);
    FHeight = std::exchange(other.FHeight, 0);
    FBits = std::move(other.FBits);
    other.FBits.clear();
    FClipRect = std::exchange(other.FClipRect, TRect{});
    FOuterColor = other.FOuterColor;
    FDrawMode = other.FDrawMode;
    FMasterAlpha = other.FMasterAlpha;
  }
  return *this;
}

void TBitmap32::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An equal size returns before allocating, so pixels and ClipRect survive. For example,
  // SetSize(-3, 5) on a 0 x 5 bitmap does nothing.
  if (width == FWidth && height == FHeight) return;
  // A zero dimension makes an empty bitmap; keep the other one so Width and
  // Height read back what was asked for.
  TPixelBuffer bits(CheckedPixels(width, height));
  // The buffer is allocated before the swap, so a failed allocation leaves the size and pixels
  // untouched.
  FBits.swap(bits);
  FWidth = width;
  FHeight = height;
  ResetClipRect();
}

template <typename... TFill>
void TBitmap32::ResizeRows(int height, TFill... fill) {
  height = std::max(height, 0);
  if (height == FHeight) return;
  // Rows are contiguous from the top, so the pixels the resize keeps are the top rows. FHeight
  // changes only after the resize succeeds.
  FBits.Resize(CheckedPixels(FWidth, height), fill...);
  FHeight = height;
  ResetClipRect();
}

void TBitmap32::SetHeightKeepingRows(int height) { ResizeRows(height); }

void TBitmap32::SetHeightKeepingRowsUninitialised(int height) { ResizeRows(height, TPixelBuffer::TUninitialised{}); }

TColor32* TBitmap32::ScanLine(int y) {
  if (y < 0 || y >= FHeight) throw std::out_of_range("TBitmap32::ScanLine: row out of range");
  return FBits.data() + static_cast<ptrdiff_t>(y) * FWidth;
}

const TColor32* TBitmap32::ScanLine(int y) const {
  if (y < 0 || y >= FHeight) throw std::out_of_range("TBitmap32::ScanLine: row out of range");
  return FBits.data() + static_cast<ptrdiff_t>(y) * FWidth;
}

void TBitmap32::SetClipRect(const TRect& rect) { FClipRect = IntersectRect(rect, BoundsRect()); }

void TBitmap32::Clear(TColor32 color) { std::fill(FBits.begin(), FBits.end(), color); }

TColor32 TBitmap32::Pixel(int x, int y) const {
  if (!BoundsRect().Contains(x, y)) return FOuterColor;
  return FBits[static_cast<size_t>(y) * FWidth + x];
}

TColor32 TBitmap32::PixelS(int x, int y) const {
  if (!FClipRect.Contains(x, y)) return FOuterColor;
  return FBits[static_cast<size_t>(y) * FWidth + x];
}

void TBitmap32::SetPixel(int x, int y, TColor32 color) {
  if (BoundsRect().Contains(x, y)) FBits[static_cast<size_t>(y) * FWidth + x] = color;
}

void TBitmap32::SetPixelS(int x, int y, TColor32 color) {
  // FClipRect always lies inside BoundsRect, so passing this test also keeps the index within
  // FBits.
  if (FClipRect.Contains(x, y)) FBits[static_cast<size_t>(y) * FWidth + x] = color;
}

void TBitmap32::SetPixelT(int x, int y, TColor32 color) {
  if (!BoundsRect().Contains(x, y)) return;
  TColor32& p = FBits[static_cast<size_t>(y) * FWidth + x];
  p = BlendColor32(color, p);
}

void TBitmap32::SetPixelTS(int x, int y, TColor32 color) {
  if (!FClipRect.Contains(x, y)) return;
  TColor32& p = FBits[static_cast<size_t>(y) * FWidth + x];
  p = BlendColor32(color, p);
}
