#pragma once
// What the JPEG reader learns from a walk over the file's markers before
// libjpeg allocates anything for it.

#include <cstdint>
#include <span>

namespace bitmap32_io {

// Raises EBitmapIOError ("Invalid JPEG image: ...") when the markers show
// that the data cannot hold the image its frame declares: a Huffman-coded
// scan with fewer bits than its blocks need at the least (2 a block in a
// sequential scan, 1 in a progressive DC scan), or, in a file that reaches
// its end marker, a component whose DC coefficients no scan codes (its image
// data is missing). Answers without a verdict wherever the walk meets
// anything it does not follow (libjpeg then decides): no frame, a coding
// other than sequential or progressive, bytes that are no marker, a segment
// running past the data.
void CheckJpegScans(std::span<const uint8_t> bytes);

}  // namespace bitmap32_io
