// JPEG through libjpeg. libjpeg's fatal errors and its warnings of damage
// jump back (codec/jpeg_errors.h) to the function that set the jump, which
// then answers false.
// Only libjpeg's own frames, the row loops and the output's callbacks
// (codec/jpeg_byte_destination.h; they hold nothing to destroy) are crossed by
// the jump, and everything the functions below fill lives in the caller's
// frame.
#include "graphics/bitmap32_io_jpeg.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the errors checked below.
#include <jerror.h>

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

#include "codec/jpeg_byte_destination.h"
#include "codec/jpeg_errors.h"
#include "graphics/bitmap32_io_internal.h"
#include "graphics/bitmap32_io_jpeg_internal.h"

namespace {

// The reader's refusal of a file libjpeg stopped at: when libjpeg's own
// memory ran out the file is not called invalid but refused as too large for
// memory, naming its size once the header has given it.
[[noreturn]] void FailLoad(const TJpegErrorManager& error, JDIMENSION width, JDIMENSION height) {
  if (error.Public.msg_code != JERR_OUT_OF_MEMORY)
    throw EBitmapIOError(std::string("Invalid JPEG image: ") + error.Message);
  if (width == 0 || height == 0) throw EBitmapIOError("Cannot read JPEG image: out of memory");
  bitmap32_io::FailNoMemory(width, height, "JPEG");
}

// The decoded rows, in a bitmap made for the whole image at once, or, where
// it would be large for the file (bitmap32_io::BitmapLargeForData: a JPEG
// header bounds nothing, a few bytes can declare 2^28 pixels), one whose
// height grows fourfold as rows arrive, so that memory follows the rows the
// data actually delivers: at most four times their size. The last step grows
// to the declared height: a whole image ends in a bitmap of exactly its size.
// Every row is written before the image is taken, so none is zeroed first.
class TGrowingImage {
 public:
  TGrowingImage(int width, int height) : FWidth(width), FHeight(height) {}

  int Rows() const { return FRows; }
  int Height() const { return FHeight; }
  // Makes room for the whole image at once, for data expected to fill it.
  void Reserve() {
    if (FBitmap.Height() < FHeight) Grow(FHeight);
  }
  // The next row to fill, growing the bitmap when it is full; Room rows
  // follow it. Call while Rows < Height; the pointer holds until the next call.
  TColor32* NextRows() {
    if (FRows == FBitmap.Height()) Grow(std::min(FHeight, std::max(kFirstRows, 4 * FBitmap.Height())));
    return FBitmap.ScanLine(FRows);
  }
  int Room() const { return FBitmap.Height() - FRows; }
  // Counts rows filled since NextRows (at most Room).
  void Filled(int count) { FRows += count; }
  // The finished image, once every declared row has arrived.
  TBitmap32 Take() { return std::move(FBitmap); }

 private:
  static constexpr int kFirstRows = 16;

  void Grow(int rows) {
    try {
      if (FBitmap.Empty()) {
        FBitmap = TBitmap32::Uninitialised(FWidth, rows);
      } else {
        FBitmap.SetHeightKeepingRowsUninitialised(rows);
      }
    } catch (const std::bad_alloc&) {
      bitmap32_io::FailNoMemory(FWidth, FHeight, "JPEG");
    }
  }

  int FWidth;
  int FHeight;
  int FRows = 0;
  TBitmap32 FBitmap;
};

// libjpeg's output whose bytes are TColor32 pixels as they lie in memory
// (B, G, R, A on a little-endian machine), with alpha 255.
constexpr J_COLOR_SPACE kColor32Space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The most rows one jpeg_read_scanlines call gives: an MCU row of a
// component sampled 4 times vertically.
constexpr int kMaxRowsPerRead = 4 * DCTSIZE;

// The buffer libjpeg decodes one CMYK row into, 4 bytes per pixel; the
// reader's own error when its memory is refused.
std::vector<uint8_t> NewRowBuffer(int width, int height) {
  try {
    return std::vector<uint8_t>(static_cast<size_t>(width) * 4);
  } catch (const std::bad_alloc&) {
    bitmap32_io::FailNoMemory(width, height, "JPEG");
  }
}

struct TJpegDecoder {
  jpeg_decompress_struct Info{};
  TJpegErrorManager Error{};
  bool Created = false;
  ~TJpegDecoder() {
    if (Created) jpeg_destroy_decompress(&Info);
  }
};

// Reads the header and chooses the output colour space: CMYK for
// four-component files, which libjpeg does not turn into RGB, and TColor32
// pixels for all others (libjpeg turns grey and YCbCr into them).
bool JpegStart(TJpegDecoder& decoder, const uint8_t* data, size_t size) {
  decoder.Info.err = InstallJpegErrorManager(decoder.Error);
  if (setjmp(decoder.Error.Return) != 0) return false;
  jpeg_create_decompress(&decoder.Info);
  decoder.Created = true;
  jpeg_mem_src(&decoder.Info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&decoder.Info, TRUE);
  const bool cmyk = decoder.Info.jpeg_color_space == JCS_CMYK || decoder.Info.jpeg_color_space == JCS_YCCK;
  decoder.Info.out_color_space = cmyk ? JCS_CMYK : kColor32Space;
  return true;
}

// The message for jpeg_read_scanlines giving no row, which the memory
// source only does when the data is exhausted.
bool RowsMissing(TJpegDecoder& decoder) {
  std::snprintf(decoder.Error.Message, sizeof decoder.Error.Message, "the data ends after %u of %u rows",
                decoder.Info.output_scanline, decoder.Info.output_height);
  return false;
}

// libjpeg writes the rows straight into the image.
bool ReadColor32Rows(TJpegDecoder& decoder, TGrowingImage& image, int width) {
  JSAMPROW rows[kMaxRowsPerRead];
  while (image.Rows() < image.Height()) {
    TColor32* first = image.NextRows();
    const int count = std::min(kMaxRowsPerRead, image.Room());
    for (int i = 0; i < count; ++i) rows[i] = reinterpret_cast<JSAMPROW>(first + static_cast<ptrdiff_t>(i) * width);
    const JDIMENSION read = jpeg_read_scanlines(&decoder.Info, rows, static_cast<JDIMENSION>(count));
    if (read == 0) return RowsMissing(decoder);
    image.Filled(static_cast<int>(read));
  }
  return true;
}

// CMYK rows through Row, 4 bytes per pixel. Adobe writes CMYK inverted
// (0 = full ink), which is what nearly all CMYK JPEGs are.
bool ReadCmykRows(TJpegDecoder& decoder, TGrowingImage& image, int width, std::vector<uint8_t>& row) {
  const bool inverted = decoder.Info.saw_Adobe_marker != 0;
  while (image.Rows() < image.Height()) {
    JSAMPROW rows[1] = {row.data()};
    if (jpeg_read_scanlines(&decoder.Info, rows, 1) != 1) return RowsMissing(decoder);
    TColor32* out = image.NextRows();
    const uint8_t* p = row.data();
    for (int x = 0; x < width; ++x, p += 4) {
      uint32_t c = p[0], m = p[1], ye = p[2], k = p[3];
      if (!inverted) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
      out[x] = Color32((c * k + 127) / 255, (m * k + 127) / 255, (ye * k + 127) / 255);
    }
    image.Filled(1);
  }
  return true;
}

// Decodes every row into Image, made whole at once when `whole` is set; Row
// holds a CMYK row. Answers false with the reason in the decoder's message on
// an error, a truncation or corruption warning, or fewer rows than the header
// declares.
bool JpegDecode(TJpegDecoder& decoder, TGrowingImage& image, bool whole, int width, std::vector<uint8_t>& row) {
  if (setjmp(decoder.Error.Return) != 0) return false;
  jpeg_start_decompress(&decoder.Info);
  // A file of several scans has been read whole into libjpeg's coefficients
  // by now, damage found included: its rows are sure to arrive.
  if (whole || jpeg_has_multiple_scans(&decoder.Info)) image.Reserve();
  const bool rowsRead = decoder.Info.out_color_space == JCS_CMYK ? ReadCmykRows(decoder, image, width, row)
                                                                   : ReadColor32Rows(decoder, image, width);
  if (!rowsRead) return false;
  jpeg_finish_decompress(&decoder.Info);
  return true;
}

struct TJpegEncoder {
  jpeg_compress_struct Info{};
  TJpegErrorManager Error{};
  TJpegByteDestination Output{};
  bool Created = false;
  ~TJpegEncoder() {
    if (Created) jpeg_destroy_compress(&Info);
  }
};

// The bitmap's rows go to libjpeg as they lie in memory (kColor32Space, its
// alpha byte ignored), which converts them to YCbCr exactly as it would RGB
// rows of the same colours: the same bytes come out, with no row copied.
bool JpegEncode(TJpegEncoder& encoder, const TBitmap32& bitmap, int quality) {
  encoder.Info.err = InstallJpegErrorManager(encoder.Error);
  if (setjmp(encoder.Error.Return) != 0) return false;
  jpeg_create_compress(&encoder.Info);
  encoder.Created = true;
  SetJpegByteDestination(encoder.Info, encoder.Output);
  encoder.Info.image_width = static_cast<JDIMENSION>(bitmap.Width());
  encoder.Info.image_height = static_cast<JDIMENSION>(bitmap.Height());
  encoder.Info.input_components = 4;
  encoder.Info.in_color_space = kColor32Space;
  jpeg_set_defaults(&encoder.Info);
  jpeg_set_quality(&encoder.Info, quality, TRUE);
  jpeg_start_compress(&encoder.Info, TRUE);
  const TColor32* pixels = bitmap.Bits();
  const ptrdiff_t width = bitmap.Width();
  // An MCU row of the default 4:2:0 sampling a call.
  constexpr JDIMENSION kRowsPerWrite = 2 * DCTSIZE;
  JSAMPROW rows[kRowsPerWrite];
  while (encoder.Info.next_scanline < encoder.Info.image_height) {
    const JDIMENSION first = encoder.Info.next_scanline;
    const int count = static_cast<int>(std::min(kRowsPerWrite, encoder.Info.image_height - first));
    // libjpeg only reads the rows; its row type is not const.
    for (int i = 0; i < count; ++i)
      rows[i] = reinterpret_cast<JSAMPROW>(const_cast<TColor32*>(pixels + (first + i) * width));
    jpeg_write_scanlines(&encoder.Info, rows, static_cast<JDIMENSION>(count));
  }
  jpeg_finish_compress(&encoder.Info);
  return true;
}

}  // namespace

TBitmap32 LoadBitmap32FromJpeg(std::span<const uint8_t> bytes) {
  // libjpeg treats an empty buffer as a fatal error of its own; say so plainly.
  if (bytes.empty()) throw EBitmapIOError("Invalid JPEG image: no data");
  TJpegDecoder decoder;
  if (!JpegStart(decoder, bytes.data(), bytes.size()))
    FailLoad(decoder.Error, decoder.Info.image_width, decoder.Info.image_height);
  bitmap32_io::CheckImageSize(decoder.Info.image_width, decoder.Info.image_height, "JPEG");
  bitmap32_io::CheckJpegScans(bytes);
  const int width = static_cast<int>(decoder.Info.image_width);
  TGrowingImage image(width, static_cast<int>(decoder.Info.image_height));
  const bool whole = !bitmap32_io::BitmapLargeForData(decoder.Info.image_width, decoder.Info.image_height, bytes.size());
  std::vector<uint8_t> row;
  if (decoder.Info.out_color_space == JCS_CMYK) row = NewRowBuffer(width, image.Height());
  if (!JpegDecode(decoder, image, whole, width, row))
    FailLoad(decoder.Error, decoder.Info.image_width, decoder.Info.image_height);
  return image.Take();
}

std::vector<uint8_t> SaveBitmap32ToJpeg(const TBitmap32& bitmap, int quality) {
  bitmap32_io::RequireImage(bitmap, "JPEG");
  if (quality < 1 || quality > 100) throw EBitmapIOError("JPEG quality must lie in 1..100");
  if (bitmap.Width() > JPEG_MAX_DIMENSION || bitmap.Height() > JPEG_MAX_DIMENSION)
    throw EBitmapIOError("Bitmap too large for a JPEG image");
  TJpegEncoder encoder;
  if (!JpegEncode(encoder, bitmap, quality)) {
    if (encoder.Error.Public.msg_code == JERR_OUT_OF_MEMORY) bitmap32_io::FailEncodeNoMemory("JPEG");
    throw EBitmapIOError(std::string("Cannot encode JPEG image: ") + encoder.Error.Message);
  }
  // The bytes grew by doubling: hand back only what they hold.
  encoder.Output.Bytes.shrink_to_fit();
  return std::move(encoder.Output.Bytes);
}
