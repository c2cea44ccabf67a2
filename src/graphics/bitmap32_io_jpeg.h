#pragma once
// JPEG load and save (libjpeg); bitmap32_io.h says what every load and save
// promises, and what a JPEG's load may cost.

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/bitmap32.h"
#include "graphics/bitmap32_io_error.h"

TBitmap32 LoadBitmap32FromJpeg(std::span<const uint8_t> bytes);
// Quality 1..100; the alpha is dropped. A save needs a non-empty bitmap;
// memory that runs out while encoding raises EBitmapIOError "Cannot encode
// JPEG image: out of memory".
std::vector<uint8_t> SaveBitmap32ToJpeg(const TBitmap32& bitmap, int quality = 90);
