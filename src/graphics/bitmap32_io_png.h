#pragma once
// PNG load and save (libpng); bitmap32_io.h says what every load and save
// promises, and how a PNG's samples map to pixels.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bitmap32.h"
#include "graphics/bitmap32_io_error.h"

TBitmap32 LoadBitmap32FromPng(std::span<const uint8_t> bytes);
// 8-bit RGBA. A save needs a non-empty bitmap; memory that runs out while
// encoding raises EBitmapIOError "Cannot encode PNG image: out of memory".
std::vector<uint8_t> SaveBitmap32ToPng(const TBitmap32& bitmap);
