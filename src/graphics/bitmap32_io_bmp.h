#pragma once
// Windows bitmap file load and save; bitmap32_io.h says what every load and
// save promises.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bitmap32.h"
#include "graphics/bitmap32_io_error.h"

// Uncompressed 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel, 16- and 32-bit
// bit fields, RLE8 and RLE4; the Windows info headers of 40 bytes and more,
// and the OS/2 headers of 12 bytes and of 64 (read as the 40-byte one, with
// 3-byte colour table entries). Refused: JPEG, PNG and alpha bit-field
// compression, the OS/2 Huffman 1D and RLE24 compressions, 2 bits per pixel,
// other header sizes. RLE runs past their row are clipped to it; pixels that
// no RLE code paints take colour table entry 0.
// An image with an alpha mask whose alpha is 0 everywhere (no alpha stored)
// loads opaque.
TBitmap32 LoadBitmap32FromBmp(std::span<const uint8_t> bytes);
// 32 bits per pixel with alpha, rows from the bottom. A save needs a
// non-empty bitmap; memory that runs out while encoding raises
// EBitmapIOError "Cannot encode BMP image: out of memory".
std::vector<uint8_t> SaveBitmap32ToBmp(const TBitmap32& bitmap);
