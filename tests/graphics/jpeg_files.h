#pragma once
// JPEG files made at test time with libjpeg, and libjpeg's own decode of a
// file to RGB: the reference the bitmap decoder's pixels are held to.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/bitmap32.h"

struct TJpegFileSpec {
  int Width = 16;
  int Height = 8;
  // 1 (grey), 3 (RGB, stored as YCbCr unless StoreRgb) or 4 (CMYK).
  int Components = 3;
  // The first component's sampling factors; the others' are 1 (2 x 2 is 4:2:0).
  int HorzSampling = 2;
  int VertSampling = 2;
  bool Progressive = false;
  bool Arithmetic = false;
  bool StoreRgb = false;
  // CMYK only: write Adobe's marker (samples then read as inverted CMYK);
  // store the samples as YCCK.
  bool AdobeMarker = true;
  bool Ycck = false;
  // When set, every pixel has these samples (one per component) instead of
  // a noisy pattern.
  std::vector<uint8_t> Flat = {};
  // When set, the frame's component ids (one per component), written as
  // given, repeated ones included.
  std::vector<uint8_t> ComponentIds = {};
  // Sequential only: one scan per component instead of one interleaved scan.
  bool ScanPerComponent = false;
};

std::vector<uint8_t> MakeJpegFile(const TJpegFileSpec& spec);

// libjpeg's encoding of the bitmap's colours (alpha dropped), handed over as
// RGB rows, with its defaults at `quality`: the reference the bitmap
// encoder's bytes are held to.
std::vector<uint8_t> LibjpegRgbEncode(const TBitmap32& bitmap, int quality);

// libjpeg's decode of a grey or colour JPEG to RGB, as opaque TColor32 pixels
// (its warnings go unprinted).
TBitmap32 LibjpegRgbDecode(const std::vector<uint8_t>& jpeg);

// `jpeg` with its frame header patched to declare width x height.
std::vector<uint8_t> JpegDeclaring(std::vector<uint8_t> jpeg, int width, int height);

// `jpeg` (a file as libjpeg writes it) without the scans that code DC
// coefficients: their headers and coded data.
std::vector<uint8_t> JpegWithoutDcScans(const std::vector<uint8_t>& jpeg);

// The offsets of the markers with this code in `jpeg` (a file as libjpeg
// writes it, or one with fewer segments), in order.
std::vector<size_t> JpegMarkerOffsets(const std::vector<uint8_t>& jpeg, uint8_t code);

// `jpeg` with `bytes` inserted at `offset`.
std::vector<uint8_t> JpegWithBytesAt(std::vector<uint8_t> jpeg, size_t offset, const std::vector<uint8_t>& bytes);
