// PNG through libpng: reading with its row-by-row API straight into the
// bitmap (16-bit files through one row of samples), writing with its
// simplified API (which reports errors by return value). The reader converts
// gamma itself by one formula at every bit depth: libpng's 8-bit gamma
// handling leaves samples alone when the conversion is within 5% of none, and
// its 16-bit tables keep only 11 bits and lose the dark tones. libpng reports
// a reading error by longjmp; that jump never crosses a C++ frame with a
// destructor (see Guarded below). A zlib error that libpng meets after the
// last row, of which it only warns, refuses the image as one before it does.
#include "graphics/bitmap32_io_png.h"

#include <png.h>

#include <array>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "graphics/bitmap32_io_internal.h"
#include "graphics/bitmap32_io_png_internal.h"

namespace {

struct TPngImage {
  png_image Image{};
  TPngImage() { Image.version = PNG_IMAGE_VERSION; }
  ~TPngImage() { png_image_free(&Image); }
  TPngImage(const TPngImage&) = delete;
  TPngImage& operator=(const TPngImage&) = delete;
};

std::string PngMessage(const png_image& image) { return image.message[0] ? image.message : "unknown error"; }

// The writer's failure: memory that libpng's simplified API could not get
// (its messages "Out of memory", "insufficient memory") is reported as the
// other encoders report theirs.
[[noreturn]] void FailPngEncode(const png_image& image) {
  const std::string message = PngMessage(image);
  std::string lower = message;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.find("memory") != std::string::npos) bitmap32_io::FailEncodeNoMemory("PNG");
  throw EBitmapIOError("Cannot encode PNG image: " + message);
}

// Deflate codes at most 258 bytes in 2 bits (a length and a distance code
// of one bit each), so n compressed bytes inflate to at most about 1032 n.
constexpr uint64_t kMaxDeflateRatio = 1032;

// libpng meets damaged image data while it decodes the rows, after the bitmap
// is allocated. Where the bitmap is large both in itself and against the
// file's image data (bitmap32_io::BitmapLargeForData), the data is inflated
// and checked first, so that damage costs the check and never the bitmap.

// sRGB's gamma as the gAMA chunk states it; the gamma of files without one.
constexpr png_fixed_point kSrgbGamma = 45455;

constexpr size_t kSignatureSize = 8;

bool HasPngSignature(std::span<const uint8_t> bytes) {
  return bytes.size() >= kSignatureSize && png_sig_cmp(bytes.data(), 0, kSignatureSize) == 0;
}

// What libpng's callbacks share: the encoded bytes and the last error. Plain
// data, as libpng's errors jump across the frames that use it.
struct TPngSource {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  size_t At = 0;
  char Error[200] = "unknown error";
  // Set when libpng's memory has been refused: the error libpng then raises
  // means memory ran out, not that the data is bad.
  bool MemoryRefused = false;
  // While the rows are read: the first warning of damage. Once the last row is
  // whole, libpng reads on to the end of the zlib stream but only warns of a
  // zlib error there (a bad checksum or code in a later IDAT chunk), where
  // the same error before the end of the rows is an error.
  bool ReadingRows = false;
  char DataWarning[200] = "";
};

// libpng's allocations, from malloc like its own, noting a refusal.
png_voidp AllocateForPng(png_structp png, png_alloc_size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) static_cast<TPngSource*>(png_get_mem_ptr(png))->MemoryRefused = true;
  return block;
}

void ReadFromSource(png_structp png, png_bytep out, size_t count) {
  TPngSource& source = *static_cast<TPngSource*>(png_get_io_ptr(png));
  if (count > source.Size - source.At) png_error(png, "the data ends early");
  std::memcpy(out, source.Data + source.At, count);
  source.At += count;
}

[[noreturn]] void RecordError(png_structp png, png_const_charp message) {
  TPngSource& source = *static_cast<TPngSource*>(png_get_error_ptr(png));
  std::snprintf(source.Error, sizeof source.Error, "%s", message);
  png_longjmp(png, 1);
}

// libpng's warnings while the rows are read: all but those of bytes after the
// zlib stream's end or beyond the rows are zlib errors (the rest of libpng's
// warnings come from chunks before the image data, and are ignored).
void RecordWarning(png_structp png, png_const_charp message) {
  TPngSource& source = *static_cast<TPngSource*>(png_get_error_ptr(png));
  if (!source.ReadingRows || source.DataWarning[0] != 0 || std::strstr(message, "Extra compressed data") ||
      std::strstr(message, "Too much image data"))
    return;
  std::snprintf(source.DataWarning, sizeof source.DataWarning, "%s", message);
}

// The decoded layout, as libpng reports it once the header is read.
struct TPngHeader {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int BitDepth = 0;
  int ColourType = 0;
  int Channels = 0;  // samples per pixel in the file
  bool Adam7 = false;
  int Passes = 1;
  size_t RowBytes = 0;  // bytes per decoded row
  // 16-bit files decode to 16-bit R G B A samples in native byte order, which
  // the reader converts to the bitmap through a table. Others decode to
  // TColor32 directly, their colour converted in place where the gamma is not
  // sRGB's (a palette's colours once, in the palette). libpng converts no
  // gamma.
  bool Wide = false;
  png_fixed_point Gamma = kSrgbGamma;  // the file's, from sRGB or else gAMA
  bool PaletteConverted = false;       // the palette's colours are in sRGB's gamma
};

// Steps that libpng's errors may leave by longjmp: C-style code, no object
// with a destructor in their frames.
using TPngStep = void (*)(png_structp png, png_infop info, void* context);

// Runs `step` and answers false when libpng raised an error in it (the
// message is in the TPngSource). The jump lands here, so only the step's
// frames and libpng's are left; the caller's objects are untouched.
bool Guarded(TPngStep step, png_structp png, png_infop info, void* context) {
  if (setjmp(png_jmpbuf(png))) return false;
  step(png, info, context);
  return true;
}

// The gamma rule of every bit depth: the 8-bit value of each colour sample v
// of a table with one entry per level is round(255 x^e) for x = v / (levels -
// 1), where e = sRGB's gamma / the file's converts from the file's gamma to
// sRGB's. An 8-bit sample v and its 16-bit copy v * 257 give the same x, so
// they load alike. Built once per load.
void FillColourTable(std::span<uint8_t> table, png_fixed_point fileGamma) {
  const uint32_t top = static_cast<uint32_t>(table.size() - 1);
  if (fileGamma == kSrgbGamma) {
    for (uint32_t v = 0; v <= top; ++v) table[v] = static_cast<uint8_t>((v * 255 + top / 2) / top);
    return;
  }
  const double exponent = static_cast<double>(kSrgbGamma) / fileGamma;
  for (uint32_t v = 0; v <= top; ++v)
    table[v] = static_cast<uint8_t>(std::lround(255 * std::pow(v / static_cast<double>(top), exponent)));
}

using TNarrowColourTable = std::array<uint8_t, 256>;

bool KeepsEverySample(const TNarrowColourTable& table) {
  for (size_t v = 0; v < table.size(); ++v)
    if (table[v] != v) return false;
  return true;
}

// Converts the colours of the file's palette from `gamma` to sRGB's, once,
// so that the pixels expanded from it need no conversion. Their alpha (tRNS)
// stays linear.
void ConvertPalette(png_structp png, png_infop info, png_fixed_point gamma) {
  TNarrowColourTable table;
  FillColourTable(table, gamma);
  png_colorp entries = nullptr;
  int count = 0;
  if (KeepsEverySample(table) || !png_get_PLTE(png, info, &entries, &count)) return;
  png_color converted[PNG_MAX_PALETTE_LENGTH];
  for (int i = 0; i < count; ++i)
    converted[i] = {table[entries[i].red], table[entries[i].green], table[entries[i].blue]};
  png_set_PLTE(png, info, converted, count);  // libpng expands from its copy
}

// Reads the chunks before the image data and sets the transformations that
// give rows of 4 samples a pixel: 8-bit ones in TColor32's memory order, or
// 16-bit R G B A. Grey below 8 bits and tRNS are expanded before the reader
// converts the gamma, so the conversion sees each pixel's own colour samples
// and its alpha is kept apart; a palette is converted before it is expanded.
void ReadHeader(png_structp png, png_infop info, void* context) {
  TPngHeader& header = *static_cast<TPngHeader*>(context);
  // Only what shapes the pixels is read: the text, profile and other
  // ancillary chunks are skipped unread (a compressed one could cost far more
  // to inflate than its size), gAMA and sRGB are read again below.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  static constexpr png_byte kColourChunks[] = "gAMA\0sRGB";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kColourChunks, 2);
  png_read_info(png, info);
  header.Width = png_get_image_width(png, info);
  header.Height = png_get_image_height(png, info);
  header.BitDepth = png_get_bit_depth(png, info);
  header.ColourType = png_get_color_type(png, info);
  header.Channels = png_get_channels(png, info);
  header.Adam7 = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;

  // An sRGB chunk overrides gAMA whichever comes first (libpng keeps a gAMA
  // within 5% of sRGB's that follows it). Otherwise what libpng read stands:
  // gAMA or sRGB after PLTE or the image data is not read, of two gAMA chunks
  // the first counts, and one out of range counts as none.
  png_fixed_point gamma = 0;
  if (!png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA_fixed(png, info, &gamma) && gamma > 0)
    header.Gamma = gamma;
  header.Wide = header.BitDepth == 16;
  if (header.ColourType == PNG_COLOR_TYPE_PALETTE && header.Gamma != kSrgbGamma) {
    ConvertPalette(png, info, header.Gamma);
    header.PaletteConverted = true;
  }

  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_gray_to_rgb(png);
  if (header.Wide) {
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);  // opaque where the file has no alpha
    if constexpr (std::endian::native == std::endian::little) png_set_swap(png);
  } else {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // TColor32 is A<<24 | R<<16 | G<<8 | B: bytes B G R A in little-endian
    // memory, A R G B in big-endian.
    if constexpr (std::endian::native == std::endian::little)
      png_set_bgr(png);
    else
      png_set_swap_alpha(png);
  }
  header.Passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  header.RowBytes = png_get_rowbytes(png, info);
  const int depth = header.Wide ? 16 : 8;
  if (png_get_bit_depth(png, info) != depth || png_get_channels(png, info) != 4 ||
      header.RowBytes != size_t{4} * (depth / 8) * header.Width)
    png_error(png, "unexpected decoded row layout");
}

// Where a pixel's colour bytes start in memory: TColor32 is B G R A in
// little-endian memory, A R G B in big-endian.
constexpr size_t kFirstColourByte = std::endian::native == std::endian::little ? 0 : 1;

// Converts the colour bytes of the pixels x0, x0 + dx, ... of a row through
// the table and keeps their alpha. Byte by byte, as that is quicker than
// taking the pixels apart and putting them together again.
void ConvertColour(TColor32* row, png_uint_32 width, png_uint_32 x0, png_uint_32 dx, const TNarrowColourTable& table) {
  uint8_t* colour = reinterpret_cast<uint8_t*>(row) + kFirstColourByte;
  const size_t step = size_t{4} * dx;
  for (size_t at = size_t{4} * x0; at < size_t{4} * width; at += step) {
    colour[at] = table[colour[at]];
    colour[at + 1] = table[colour[at + 1]];
    colour[at + 2] = table[colour[at + 2]];
  }
}

struct TPngRows {
  TColor32* First = nullptr;
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int Passes = 1;
  const TNarrowColourTable* Colour = nullptr;  // null where the gamma is sRGB's
};

// Decodes every row of every pass in place: a pass fills its own pixels of a
// row and leaves those of the earlier passes. With a table, the colour of the
// pixels this pass gave the row is converted (alpha kept), so every pixel is
// converted once, while its row is in the cache.
void ReadRows(png_structp png, png_infop, void* context) {
  const TPngRows& rows = *static_cast<const TPngRows*>(context);
  const bool adam7 = rows.Passes > 1;
  for (int pass = 0; pass < rows.Passes; ++pass) {
    const png_uint_32 x0 = adam7 ? PNG_PASS_START_COL(pass) : 0;
    const png_uint_32 dx = adam7 ? png_uint_32{1} << PNG_PASS_COL_SHIFT(pass) : 1;
    for (png_uint_32 y = 0; y < rows.Height; ++y) {
      TColor32* row = rows.First + size_t{y} * rows.Width;
      png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
      if (rows.Colour && (!adam7 || PNG_ROW_IN_INTERLACE_PASS(y, pass)))
        ConvertColour(row, rows.Width, x0, dx, *rows.Colour);
    }
  }
}

struct TWideRows {
  TColor32* First = nullptr;
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  int Passes = 1;
  uint16_t* Samples = nullptr;  // one decoded row: R G B A per pixel
  const uint8_t* Colour = nullptr;  // FillColourTable's, 65536 entries
};

// Decodes every row of every pass into the row of samples and converts the
// pixels this pass gave it (at their places in the whole row) into the
// bitmap: colour through the table, alpha (linear) rounded to 8 bits.
void ReadWideRows(png_structp png, png_infop, void* context) {
  const TWideRows& rows = *static_cast<const TWideRows*>(context);
  const bool adam7 = rows.Passes > 1;
  for (int pass = 0; pass < rows.Passes; ++pass) {
    const png_uint_32 x0 = adam7 ? PNG_PASS_START_COL(pass) : 0;
    const png_uint_32 dx = adam7 ? png_uint_32{1} << PNG_PASS_COL_SHIFT(pass) : 1;
    for (png_uint_32 y = 0; y < rows.Height; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(rows.Samples), nullptr);
      if (adam7 && !PNG_ROW_IN_INTERLACE_PASS(y, pass)) continue;
      TColor32* out = rows.First + size_t{y} * rows.Width;
      for (png_uint_32 x = x0; x < rows.Width; x += dx) {
        const uint16_t* s = rows.Samples + size_t{4} * x;
        out[x] = Color32(rows.Colour[s[0]], rows.Colour[s[1]], rows.Colour[s[2]], (s[3] * 255u + 32767) / 65535);
      }
    }
  }
}

// libpng's read and info structures, destroyed with the reader.
class TPngReader {
 public:
  explicit TPngReader(TPngSource& source) {
    FPng = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, RecordError, RecordWarning, &source,
                                    AllocateForPng, nullptr);
    if (FPng) FInfo = png_create_info_struct(FPng);
    if (!FPng || !FInfo) {
      png_destroy_read_struct(FPng ? &FPng : nullptr, nullptr, nullptr);
      throw EBitmapIOError("Cannot read PNG image: out of memory");
    }
    png_set_read_fn(FPng, &source, ReadFromSource);
  }
  ~TPngReader() { png_destroy_read_struct(&FPng, &FInfo, nullptr); }
  TPngReader(const TPngReader&) = delete;
  TPngReader& operator=(const TPngReader&) = delete;

  // Raises EBitmapIOError with libpng's message when the step fails, or the
  // reader's memory refusal when libpng's memory ran out.
  void Run(TPngStep step, void* context, const TPngSource& source) {
    if (Guarded(step, FPng, FInfo, context)) return;
    if (source.MemoryRefused) FailOutOfMemory();
    throw EBitmapIOError(std::string("Invalid PNG image: ") + source.Error);
  }

 private:
  // The image's size is known once libpng has read the header.
  [[noreturn]] void FailOutOfMemory() const {
    const png_uint_32 width = png_get_image_width(FPng, FInfo);
    const png_uint_32 height = png_get_image_height(FPng, FInfo);
    if (width == 0 || height == 0) throw EBitmapIOError("Cannot read PNG image: out of memory");
    bitmap32_io::CheckImageSize(width, height, "PNG");
    bitmap32_io::FailNoMemory(width, height, "PNG");
  }

  png_structp FPng = nullptr;
  png_infop FInfo = nullptr;
};

// Once the rows are read: a zlib error libpng met after them refuses the
// image, as the same error before their end does; and the IDAT chunks libpng
// has not reached (after the end of the zlib stream) must have good CRCs, as
// libpng checks when it reads the end of the file.
void CheckImageDataEnd(std::span<const uint8_t> bytes, const TPngSource& source) {
  if (source.DataWarning[0] != 0) throw EBitmapIOError(std::string("Invalid PNG image: ") + source.DataWarning);
  bitmap32_io::CheckPngIdatCrcs(bytes, source.At);
}

}  // namespace

TBitmap32 LoadBitmap32FromPng(std::span<const uint8_t> bytes) {
  // Without the signature libpng refuses the bytes by itself.
  const bitmap32_io::TPngImageData imageData =
      HasPngSignature(bytes) ? bitmap32_io::FindPngImageData(bytes) : bitmap32_io::TPngImageData{};
  TPngSource source;
  source.Data = bytes.data();
  source.Size = bytes.size();
  TPngReader reader(source);
  TPngHeader header;
  reader.Run(ReadHeader, &header, source);

  // Before anything is allocated: could the image data fill the declared
  // size at all (a cheap bound), and, for a bitmap large for its data, does
  // the data inflate to the rows without damage?
  bitmap32_io::CheckImageSize(header.Width, header.Height, "PNG");
  const bitmap32_io::TPngRowLayout layout{header.Width, header.Height,
                                          static_cast<uint32_t>(header.BitDepth * header.Channels), header.Adam7};
  const uint64_t leastInflated = (uint64_t{header.Width} * header.Height * layout.BitsPerPixel + 7) / 8;
  if (leastInflated > kMaxDeflateRatio * (imageData.Bytes + 1))
    throw EBitmapIOError("Invalid PNG image: too little image data for " + std::to_string(header.Width) + " x " +
                         std::to_string(header.Height) + " pixels");
  if (bitmap32_io::BitmapLargeForData(header.Width, header.Height, imageData.Bytes))
    bitmap32_io::CheckPngImageData(bytes, imageData, layout);

  // libpng's errors while decoding (CRC, zlib, filter type, data ending
  // early) raise EBitmapIOError and drop the bitmap.
  TBitmap32 bitmap = bitmap32_io::NewImage(header.Width, header.Height, "PNG");
  if (header.Wide) {
    std::vector<uint8_t> colour;
    std::vector<uint16_t> samples;
    try {
      colour.resize(65536);
      samples.resize(size_t{4} * header.Width);
    } catch (const std::bad_alloc&) {
      bitmap32_io::FailNoMemory(header.Width, header.Height, "PNG");
    }
    FillColourTable(colour, header.Gamma);
    TWideRows rows{bitmap.Bits(), header.Width, header.Height, header.Passes, samples.data(), colour.data()};
    source.ReadingRows = true;
    reader.Run(ReadWideRows, &rows, source);
    CheckImageDataEnd(bytes, source);
    return bitmap;
  }
  // A file in sRGB's gamma keeps its samples: no table, no pass over them; nor
  // does one whose gamma is so near sRGB's (as 45454 for 1/2.2) that the
  // table changes no sample.
  TNarrowColourTable colour;
  bool convert = false;
  if (header.Gamma != kSrgbGamma && !header.PaletteConverted) {
    FillColourTable(colour, header.Gamma);
    convert = !KeepsEverySample(colour);
  }
  TPngRows rows{bitmap.Bits(), header.Width, header.Height, header.Passes, convert ? &colour : nullptr};
  source.ReadingRows = true;
  reader.Run(ReadRows, &rows, source);
  CheckImageDataEnd(bytes, source);
  return bitmap;
}

std::vector<uint8_t> SaveBitmap32ToPng(const TBitmap32& bitmap) {
  bitmap32_io::RequireImage(bitmap, "PNG");
  const size_t count = static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height());
  std::vector<uint8_t> rgba = bitmap32_io::NewEncoderBuffer(count * 4, "PNG");
  const TColor32* in = bitmap.Bits();
  for (size_t i = 0; i < count; ++i) {
    rgba[4 * i] = RedComponent(in[i]);
    rgba[4 * i + 1] = GreenComponent(in[i]);
    rgba[4 * i + 2] = BlueComponent(in[i]);
    rgba[4 * i + 3] = AlphaComponent(in[i]);
  }
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(bitmap.Width());
  png.Image.height = static_cast<png_uint_32>(bitmap.Height());
  png.Image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, rgba.data(), 0, nullptr)) FailPngEncode(png.Image);
  std::vector<uint8_t> out = bitmap32_io::NewEncoderBuffer(size, "PNG");
  if (!png_image_write_to_memory(&png.Image, out.data(), &size, 0, rgba.data(), 0, nullptr)) FailPngEncode(png.Image);
  out.resize(size);
  return out;
}
