#pragma once
// Loading and saving TBitmap32 images: PNG (libpng), JPEG (libjpeg) and
// Windows bitmap files.
//
// The decoders take the encoded bytes and give a new bitmap; the file
// functions are thin wrappers that read or write the whole file. Every
// failure (unreadable file, malformed or unsupported data, an image larger
// than kMaxBitmap32Pixels) raises EBitmapIOError; nothing is half-loaded.
// A file whose memory runs out, the bitmap's or libpng's or libjpeg's own, is
// refused as "Not enough memory for a <format> image of W x H pixels (N
// bytes)" (as "Cannot read <format> image: out of memory" before the header
// gives the size), never as invalid data.
// Truncated or corrupt data is such a failure: a BMP whose rows are shorter
// than its header declares or whose RLE codes run out before the
// end-of-bitmap code with rows left to paint, a PNG whose image data is missing,
// damaged (a CRC or zlib error in its IDAT chunks, a filter type above 4) or
// too short to inflate to the declared size or one with a chunk before IEND
// that declares more bytes than follow it, a JPEG whose data
// ends early or is corrupt (libjpeg's warnings of a premature end, a marker
// inside the data, bad Huffman or arithmetic codes and lost restart markers)
// or delivers fewer rows than declared. Harmless JPEG warnings (extraneous
// bytes, unknown JFIF or Adobe versions) do not refuse the image.
//
// Memory: what damaged or short data can cost is bounded as follows. A
// decoder allocates a bitmap before its data is known to fill it only where
// the bitmap is at most 64 MiB or 64 times the data's bytes
// (bitmap32_io::BitmapLargeForData), so damaged data costs at most a bitmap
// of the larger of those sizes. BMP and PNG check the declared size against
// the data before allocating (PNG also every chunk's declared length, before
// libpng reads any). Where a PNG's bitmap is larger, its image data is first
// inflated once without keeping it, so damaged data is refused before the
// bitmap exists; any other PNG's damage is met while decoding. A PNG decodes
// straight into its bitmap, so a valid file peaks at the bitmap plus a few
// rows (and a 64 KB table for 16-bit samples); a bitmap that cannot be
// allocated is refused naming its size. RLE codes can leave pixels
// unpainted, so a BMP's codes are walked to their end before the image is
// allocated, and they may stand for at most 1024 pixels per byte.
//
// A JPEG header bounds nothing (a few bytes can declare 2^28 pixels), so its
// markers are walked first, before libjpeg allocates the image's memory: a component
// whose DC coefficients no scan codes, or a Huffman-coded scan with fewer
// bits than its blocks need at the least (2 a block in a sequential scan, 1
// in a progressive DC scan), is refused. A larger bitmap than the bounds
// above grows as rows arrive (at most four times the rows delivered; growing
// reallocates, which glibc does by remapping rather than copying).
// libjpeg decodes straight into the bitmap: a valid baseline file peaks at
// its bitmap. A progressive or other multi-scan file is read whole into
// libjpeg's coefficients, 2 bytes a sample (1.5 times the bitmap at 4:4:4,
// twice it for CMYK), before its bitmap is allocated, and peaks at 2.5 times
// its bitmap at 4:4:4 and 3 times for CMYK. What a small file can cost: a
// Huffman-coded one that the walk passes can make libjpeg hold about 1024
// times its size in coefficients (128 bytes a block, and every block's DC
// takes at least a bit) before its damage is found. Arithmetic coding can
// code a block in far less than a bit, so the walk bounds nothing there: a
// valid arithmetic-coded file of about a hundred bytes can fill 2^28 pixels,
// and costs its 1 GiB bitmap and, with several scans, up to 2 GiB of
// coefficients first.
//
// Pixels map to TColor32 as A<<24 | R<<16 | G<<8 | B, not premultiplied. PNG:
// a colour sample v of n bits (a palette entry's of 8) loads as round(255 (v /
// (2^n - 1))^(0.45455 / g)), converted from the file's gamma g (the sRGB
// chunk's 0.45455, which overrides gAMA, else gAMA's; a file with neither
// counts as sRGB) to sRGB's, and alpha, linear, as round(255 a / (2^n - 1)):
// one rule at every bit depth, so an 8-bit file and its 16-bit copy (samples
// v * 257) load alike. Colour profiles (iCCP, cHRM) are not applied; chunks
// after the image data are not read. JPEG images load opaque; JPEG files
// store no alpha.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/bitmap32.h"
#include "graphics/bitmap32_io_bmp.h"
#include "graphics/bitmap32_io_error.h"
#include "graphics/bitmap32_io_jpeg.h"
#include "graphics/bitmap32_io_png.h"

// Each format's own load and save, LoadBitmap32FromPng, SaveBitmap32ToPng and
// the JPEG and BMP ones, are declared in its header (bitmap32_io_png.h,
// bitmap32_io_jpeg.h, bitmap32_io_bmp.h), included above. A save needs a
// non-empty bitmap; memory that runs out while encoding raises
// EBitmapIOError "Cannot encode <format> image: out of memory", and the file
// functions below pass it on.

enum class TImageFileType : uint8_t { iftUnknown, iftPng, iftJpeg, iftBmp };

// The type named by the file's extension, letter case ignored (".png";
// ".jpg", ".jpeg", ".jpe", ".jfif"; ".bmp", ".dib").
TImageFileType ImageFileTypeFromName(const std::string& fileName);
// The type recognised from the first bytes of encoded data.
TImageFileType ImageFileTypeFromSignature(std::span<const uint8_t> bytes);

// By the signature of the data.
TBitmap32 LoadBitmap32(std::span<const uint8_t> bytes);

// By the file's extension; a file with another extension is decoded by its
// signature.
TBitmap32 LoadBitmap32FromFile(const std::string& fileName);
// By the file's extension; any other extension writes a bitmap file.
void SaveBitmap32ToFile(const TBitmap32& bitmap, const std::string& fileName);
// Always a bitmap file, whatever the extension.
void SaveBitmap32ToBmpFile(const TBitmap32& bitmap, const std::string& fileName);

// A file whose bytes do not fit in memory raises EBitmapIOError "Cannot read
// image file "<name>": out of memory".
std::vector<uint8_t> ReadImageFileBytes(const std::string& fileName);
void WriteImageFileBytes(const std::string& fileName, std::span<const uint8_t> bytes);
