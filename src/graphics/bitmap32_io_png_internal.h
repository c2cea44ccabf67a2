#pragma once
// Checks of a PNG's chunks and image data that the PNG reader makes before it
// allocates the image, so that damaged data costs no more than the check, and
// of the IDAT chunks that libpng reaches only after the rows.

#include <cstddef>
#include <cstdint>
#include <span>

namespace bitmap32_io {

// Where the image data lies: the first run of consecutive IDAT chunks, the
// only image data libpng reads.
struct TPngImageData {
  size_t FirstChunk = 0;  // byte offset of the run's first chunk; 0 when none
  uint64_t Bytes = 0;     // data bytes of the run, without headers and CRCs
};

// Walks the chunks from the signature to IEND. Every chunk whose header is
// whole must have its declared data and CRC within the bytes: one that
// declares more raises EBitmapIOError naming the chunk (libpng allocates the
// declared length of some chunks before reading them). An ancillary chunk
// that libpng knows but is told to skip (text, profile and the like) before
// IHDR raises EBitmapIOError "Invalid PNG image: <type>: missing IHDR", as
// libpng's own reading of it would. The walk ends at IEND, whose CRC and
// whatever follows are never read, or where too few bytes remain for a chunk
// header. `bytes` starts with the PNG signature.
TPngImageData FindPngImageData(std::span<const uint8_t> bytes);

// The header fields that fix the size of the inflated image data.
struct TPngRowLayout {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t BitsPerPixel = 0;  // bit depth times samples per pixel
  bool Adam7 = false;
};

// The bytes the image data must inflate to: every row of every interlace pass
// (passes without pixels have no rows) with its filter-type byte.
uint64_t PngInflatedSize(const TPngRowLayout& layout);

// Inflates the image data once without keeping it, the rows and as far past
// them as libpng reads (on to the stream's end, unless the first piece of data
// after the rows gives no bytes), and raises EBitmapIOError where libpng or
// zlib would meet damage: a CRC error in any IDAT chunk of the run, a zlib
// error (libpng only warns of one after the rows), a filter type above 4, or
// data that ends (or whose zlib stream ends) before the rows are whole, or
// ends before a stream that outlasts the rows. Bytes after the stream's end or
// beyond the rows are no damage (libpng warns). zlib gets the data in libpng's
// pieces and the window the stream's header states, so a distance beyond it
// is found as libpng finds it. Uses a fixed buffer: memory does not grow with
// the image.
void CheckPngImageData(std::span<const uint8_t> bytes, const TPngImageData& data, const TPngRowLayout& layout);

// Checks the CRC of every IDAT chunk from the chunk at byte `from` to the
// first chunk of another type, as libpng does when it reads the end of the
// file, and raises EBitmapIOError at a CRC error.
void CheckPngIdatCrcs(std::span<const uint8_t> bytes, size_t from);

}  // namespace bitmap32_io
