#pragma once
// A libjpeg compressor's destination writing into bytes it owns, for the
// image writers above it (the bitmap writer, the PDF writer's JPEG recoding).
//
// libjpeg's memory destination frees its buffer and allocates a larger one as
// the output grows, and tells the caller only when compression finishes, so
// after a failure in between the caller would hold a freed buffer and the
// live one would be lost. Here the bytes are the only owner on every path, a
// jump out of libjpeg included. Memory refused for them stops libjpeg with
// its own JERR_OUT_OF_MEMORY, through the compressor's error_exit.

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <vector>

#include <jpeglib.h>

struct TJpegByteDestination {
  jpeg_destination_mgr Public;  // first member: libjpeg sees a jpeg_destination_mgr*
  // Once compression has finished, exactly the bytes written. They grow by
  // doubling from 4 KB, so shrink them if they are to be kept.
  std::vector<uint8_t> Bytes;
};

// Points the compressor at `destination`, which must outlive its use.
void SetJpegByteDestination(jpeg_compress_struct& info, TJpegByteDestination& destination);
