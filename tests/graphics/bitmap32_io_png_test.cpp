#include "graphics/bitmap32_io.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "graphics/load_in_child.h"
#include "graphics/png_chunks.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes DataFile(const std::string& name) { return ReadImageFileBytes(std::string(TEST_DATA_DIR) + "/" + name); }

// The largest difference of any channel between `image` and `rgba` (R G B A
// bytes per pixel, rows from the top), and how many pixels differ at all.
struct TDifference {
  int Worst = 0;
  int PixelsOff = 0;
};

TDifference Compare(const TBitmap32& image, const TBytes& rgba) {
  TDifference d;
  const TColor32* p = image.Bits();
  for (size_t i = 0; i + 3 < rgba.size(); i += 4, ++p) {
    const int off = std::max({std::abs(RedComponent(*p) - rgba[i]), std::abs(GreenComponent(*p) - rgba[i + 1]),
                              std::abs(BlueComponent(*p) - rgba[i + 2]), std::abs(AlphaComponent(*p) - rgba[i + 3])});
    d.Worst = std::max(d.Worst, off);
    d.PixelsOff += off != 0;
  }
  return d;
}

// The fixtures `base`_plain.png and `base`_adam7.png, 13 x 11 pixels, load
// with no channel further than `tolerance` from the RGBA bytes of `base`.rgba.
void ExpectFixtureLoads(const std::string& base, int tolerance) {
  constexpr int kWidth = 13, kHeight = 11;
  const TBytes want = DataFile(base + ".rgba");
  ASSERT_EQ(want.size(), size_t{4} * kWidth * kHeight) << base;
  for (const char* layout : {"plain", "adam7"}) {
    const std::string name = base + "_" + layout + ".png";
    SCOPED_TRACE(name);
    const TBitmap32 image = LoadBitmap32FromPng(DataFile(name));
    ASSERT_EQ(image.Width(), kWidth);
    ASSERT_EQ(image.Height(), kHeight);
    const TDifference d = Compare(image, want);
    EXPECT_LE(d.Worst, tolerance) << d.PixelsOff << " of " << kWidth * kHeight << " pixels off, the worst by "
                                  << d.Worst;
  }
}

// 16-bit files of every colour type, untagged or tagged gAMA 1/2.2, sRGB or
// with a colour key, plain and Adam7, load as ImageMagick reduces them to 8
// bits (made by data/make_png_fixtures.py). The samples are the stored ones:
// no tag changes them. The reader rounds v * 255 / 65535 to the nearest;
// ImageMagick 6 truncates it, so they may differ by 1.
TEST(Bitmap32IoPng, SixteenBitFilesLoadAsImageMagickReducesThem) {
  for (const char* kind : {"grey", "greyalpha", "rgb", "rgba"})
    for (const char* tag : {"none", "gama", "srgb", "trns"}) {
      if (std::string(tag) == "trns" && (std::string(kind) == "greyalpha" || std::string(kind) == "rgba")) continue;
      ExpectFixtureLoads(std::string("png16_") + kind + "_" + tag, 1);
    }
}

// Every other colour type and bit depth, plain and Adam7, loads as
// ImageMagick decodes it (data/make_png_fixtures.py): 1, 2, 4 and 8-bit grey
// (8-bit with a colour key), 4 and 8-bit palettes with alpha, 8-bit
// grey+alpha, RGB and RGBA.
TEST(Bitmap32IoPng, EightBitAndSmallerFilesLoadAsImageMagickDecodesThem) {
  for (const char* kind : {"grey1", "grey2", "grey4", "grey8", "palette4", "palette8", "greyalpha", "rgb", "rgba"})
    ExpectFixtureLoads(std::string("png8_") + kind, 0);
}

// Files tagged with a gamma other than sRGB's (gAMA 1.0 and 0.7) of every
// colour type, 8 and 16 bits, plain and Adam7, load converted to sRGB's gamma
// exactly as the formula gives them (data/make_png_gamma_fixtures.py computes
// it): a reader that ignores gAMA, or loses the dark tones of 16-bit samples,
// fails. Alpha stays linear.
TEST(Bitmap32IoPng, GammaOtherThanSrgbsIsConvertedToSrgbs) {
  for (const char* gamma : {"gama1", "gama07"})
    for (const char* kind : {"png16_grey", "png16_greyalpha", "png16_rgb", "png16_rgba", "png16_rgb_trns", "png8_grey",
                             "png8_greyalpha", "png8_rgb", "png8_rgba", "png8_palette"})
      ExpectFixtureLoads(std::string(kind) + "_" + gamma, 0);
}

// A PNG of width x height with `chunks` between IHDR and IEND.
TBytes Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, bool adam7,
           const std::vector<TBytes>& chunks) {
  TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TBytes header;
  PutBigEndian32(header, width);
  PutBigEndian32(header, height);
  header.insert(header.end(), {depth, colourType, 0, 0, static_cast<uint8_t>(adam7 ? 1 : 0)});
  const TBytes ihdr = PngChunk("IHDR", header);
  png.insert(png.end(), ihdr.begin(), ihdr.end());
  for (const TBytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
  const TBytes iend = PngChunk("IEND", {});
  png.insert(png.end(), iend.begin(), iend.end());
  return png;
}

// A 1-bit grey PNG.
TBytes GreyPng(uint32_t width, uint32_t height, bool adam7, const std::vector<TBytes>& chunks) {
  return Png(width, height, 1, 0, adam7, chunks);
}

TBytes Deflate(const TBytes& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  TBytes out(length);
  EXPECT_EQ(compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
  out.resize(length);
  return out;
}

// Adam7's passes (the first column and row of each and the steps between
// them), and the one pass of a file without interlacing.
struct TPass {
  uint32_t X0, Y0, Dx, Dy;
};
constexpr TPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr TPass kWhole[] = {{0, 0, 1, 1}};

std::span<const TPass> PassesOf(bool adam7) {
  return adam7 ? std::span<const TPass>(kAdam7) : std::span<const TPass>(kWhole);
}

// The inflated image data of a black 1-bit image: every row of every pass a
// filter byte 0 and zero bits.
TBytes BlackRows(uint32_t width, uint32_t height, bool adam7) {
  size_t size = 0;
  for (const TPass& p : PassesOf(adam7)) {
    const size_t columns = width > p.X0 ? (width - p.X0 + p.Dx - 1) / p.Dx : 0;
    const size_t rows = height > p.Y0 ? (height - p.Y0 + p.Dy - 1) / p.Dy : 0;
    if (columns > 0) size += rows * (1 + (columns + 7) / 8);
  }
  return TBytes(size, 0);
}

constexpr uint32_t kHuge = 16384;  // 16384 x 16384 pixels: a 1 GiB bitmap
constexpr size_t kRowBytes = 1 + kHuge / 8;

// Damaged image data of a file declaring a 1 GiB image is found before the
// bitmap is allocated: every case is refused within 100 MB of address space,
// with a reason that names the damage. Each file's data could fill the image
// (about 32 KB of deflate data for 32 MiB of rows), so the size check alone
// passes them; allocating the bitmap first (1 GiB) would fail under this
// limit.
TEST(Bitmap32IoPng, DamagedImageDataIsRefusedBeforeTheImageIsAllocated) {
  TBytes rows = BlackRows(kHuge, kHuge, false);
  const TBytes good = Deflate(rows);
  rows[100 * kRowBytes] = 5;
  const TBytes badFilter = Deflate(rows);
  rows.resize(rows.size() / 2);
  rows[100 * kRowBytes] = 0;
  const TBytes half = Deflate(rows);
  TBytes badCrc = PngChunk("IDAT", good);
  badCrc.back() ^= 1;
  // The same deflate data behind a zlib header asking for a preset dictionary.
  TBytes dictionary = {0x78, 0x20, 1, 2, 3, 4};
  dictionary.insert(dictionary.end(), good.begin() + 2, good.end());
  // Rows 1 to 6 repeat row 0 (distances of a row, 2049 bytes, all within the
  // first 16 KiB of rows), but the zlib header states a window of 256 bytes:
  // libpng, inflating a row at a time, finds the distances too far back.
  TBytes repeated = BlackRows(kHuge, kHuge, false);
  for (size_t i = 1; i < kRowBytes; ++i) repeated[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  for (size_t row = 1; row < 7; ++row)
    std::copy_n(repeated.begin(), kRowBytes, repeated.begin() + static_cast<std::ptrdiff_t>(row * kRowBytes));
  TBytes smallWindow = Deflate(repeated);
  smallWindow[0] = 0x08;  // deflate, a 256-byte window
  smallWindow[1] = static_cast<uint8_t>((smallWindow[1] & 0xE0) + 31 - (0x08 * 256 + (smallWindow[1] & 0xE0)) % 31);
  const struct {
    const char* Name;
    TBytes Png;
    const char* Reason;
  } kCases[] = {
      {"distances beyond the window the zlib header states",
       GreyPng(kHuge, kHuge, false, {PngChunk("IDAT", smallWindow)}), "invalid distance too far back"},
      {"invalid deflate block type at the first byte (data/damaged_16384x16384_grey1.png)",
       DataFile("damaged_16384x16384_grey1.png"),
       "damaged image data after 0 of the 33570816 bytes its rows need (invalid block type)"},
      {"filter type 5 in row 100", GreyPng(kHuge, kHuge, false, {PngChunk("IDAT", badFilter)}),
       "row 100 of the image data has filter type 5"},
      {"CRC error", GreyPng(kHuge, kHuge, false, {badCrc}), "CRC error in the IDAT chunk at byte 33"},
      {"zlib stream of half the rows, then more data",
       GreyPng(kHuge, kHuge, false, {PngChunk("IDAT", half), PngChunk("IDAT", good)}),
       "the image data inflates to 16785408 of the 33570816 bytes its rows need"},
      {"rows continued after another chunk",
       GreyPng(kHuge, kHuge, false,
               {PngChunk("IDAT", TBytes(good.begin(), good.begin() + good.size() / 2)), PngChunk("tEXt", good),
                PngChunk("IDAT", TBytes(good.begin() + good.size() / 2, good.end()))}),
       "too little image data for 16384 x 16384 pixels"},
      {"preset dictionary", GreyPng(kHuge, kHuge, false, {PngChunk("IDAT", dictionary)}),
       "the image data asks for a preset dictionary"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TChildLoad result = LoadInChild(LoadBitmap32FromPng, c.Png, size_t{100} << 20);
    EXPECT_EQ(result.Outcome, TChildOutcome::Refused);
    EXPECT_EQ(result.Reason.rfind("Invalid PNG image: ", 0), 0u) << result.Reason;
    EXPECT_NE(result.Reason.find(c.Reason), std::string::npos) << result.Reason;
  }
}

// Every 16-bit value, as grey with alpha in a 256 x 256 image (grey v at
// pixel v, alpha 65535 - v), converts at full precision from the file's gamma
// to sRGB's: grey within 1 of round(255 (v / 65535) ^ (0.45455 / gamma)) for
// gAMA 1.0, 0.7, sRGB's own and 2.2, alpha within 1 of round(255 a / 65535).
// The dark ramp of a linear file keeps its steps.
TEST(Bitmap32IoPng, SixteenBitSamplesConvertAtFullPrecision) {
  TBytes rows;
  for (uint32_t y = 0; y < 256; ++y) {
    rows.push_back(0);
    for (uint32_t x = 0; x < 256; ++x) {
      const uint32_t v = y * 256 + x;
      rows.insert(rows.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), static_cast<uint8_t>(~v >> 8),
                               static_cast<uint8_t>(~v)});
    }
  }
  const TBytes idat = PngChunk("IDAT", Deflate(rows));
  for (const uint32_t gamma : {100000u, 70000u, 45455u, 220000u}) {
    SCOPED_TRACE(gamma);
    TBytes gama;
    PutBigEndian32(gama, gamma);
    const TBitmap32 image = LoadBitmap32FromPng(Png(256, 256, 16, 4, false, {PngChunk("gAMA", gama), idat}));
    ASSERT_EQ(image.Width(), 256);
    const double exponent = 45455.0 / gamma;
    TDifference worst;
    for (uint32_t v = 0; v < 65536; ++v) {
      const TColor32 got = image.Bits()[v];
      const int grey = static_cast<int>(std::lround(255 * std::pow(v / 65535.0, exponent)));
      const int alpha = static_cast<int>(std::lround(255 * (65535 - v) / 65535.0));
      const int off = std::max({std::abs(RedComponent(got) - grey), std::abs(GreenComponent(got) - grey),
                                std::abs(BlueComponent(got) - grey), std::abs(AlphaComponent(got) - alpha)});
      worst.Worst = std::max(worst.Worst, off);
      worst.PixelsOff += off != 0;
    }
    EXPECT_LE(worst.Worst, 1) << worst.PixelsOff << " values off";
  }

  // A linear grey ramp, against the formula's values.
  const struct {
    uint32_t Sample;
    int Grey;
  } kRamp[] = {{20, 6}, {31, 8}, {40, 9}, {64, 11}, {100, 13}, {160, 17}};
  TBytes ramp = {0};
  for (const auto& r : kRamp)
    ramp.insert(ramp.end(), {static_cast<uint8_t>(r.Sample >> 8), static_cast<uint8_t>(r.Sample)});
  TBytes linear;
  PutBigEndian32(linear, 100000);
  const TBitmap32 image = LoadBitmap32FromPng(
      Png(std::size(kRamp), 1, 16, 0, false, {PngChunk("gAMA", linear), PngChunk("IDAT", Deflate(ramp))}));
  for (size_t i = 0; i < std::size(kRamp); ++i)
    EXPECT_NEAR(RedComponent(image.Bits()[i]), kRamp[i].Grey, 1) << "sample " << kRamp[i].Sample;
}

// The inflated image data of an image whose pixels are whole bytes
// (`pixelBytes` each, row by row in `pixels`): every row of every pass behind
// filter byte 0.
TBytes ImageRows(uint32_t width, uint32_t height, size_t pixelBytes, bool adam7, const TBytes& pixels) {
  TBytes rows;
  for (const TPass& p : PassesOf(adam7)) {
    if (width <= p.X0) continue;
    for (uint32_t y = p.Y0; y < height; y += p.Dy) {
      rows.push_back(0);
      for (uint32_t x = p.X0; x < width; x += p.Dx) {
        const auto pixel = pixels.begin() + static_cast<std::ptrdiff_t>((size_t{y} * width + x) * pixelBytes);
        rows.insert(rows.end(), pixel, pixel + static_cast<std::ptrdiff_t>(pixelBytes));
      }
    }
  }
  return rows;
}

TBytes GamaChunk(uint32_t gamma) {
  TBytes data;
  PutBigEndian32(data, gamma);
  return PngChunk("gAMA", data);
}

// The R G B A bytes of every pixel of `image`, rows from the top.
TBytes RgbaOf(const TBitmap32& image) {
  TBytes rgba;
  const TColor32* p = image.Bits();
  for (size_t i = 0; i < size_t{4} * image.Width() * image.Height(); i += 4, ++p)
    rgba.insert(rgba.end(), {RedComponent(*p), GreenComponent(*p), BlueComponent(*p), AlphaComponent(*p)});
  return rgba;
}

// An 8-bit colour sample converted from `gamma` (as gAMA states it) to sRGB's.
uint8_t ToSrgb(uint8_t v, uint32_t gamma) {
  return static_cast<uint8_t>(std::lround(255 * std::pow(v / 255.0, 45455.0 / gamma)));
}

// One picture at 8 and 16 bits (16-bit samples v * 257, so both stand for the
// same value) loads alike, converted from the file's gamma to sRGB's by one
// rule: gAMA values inside the 5% window where libpng's 8-bit gamma handling
// converts nothing (0.432 to 0.478), sRGB's own (and 1/2.2 rounded down, whose
// conversion changes no sample), and values far from it. The 8-bit and 16-bit
// loads are within 1 of each other on every pixel, and every load within 1 of
// round(255 (v / 255) ^ (0.45455 / gamma)), alpha kept: plain and Adam7 RGBA
// files (converting an Adam7 row after each pass converts the earlier passes'
// pixels again) and a palette of the same colours with tRNS alphas, expanded
// before it is converted.
TEST(Bitmap32IoPng, EveryBitDepthConvertsGammaByOneRule) {
  // 32 x 16 pixels: all 256 grey levels, then 256 colours whose red, green and
  // blue each run through all 256 levels; alpha varies throughout.
  constexpr uint32_t kWidth = 32, kHeight = 16, kColourRows = 8;
  TBytes picture;
  for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    const uint8_t alpha = static_cast<uint8_t>(i * 29 + 200);
    if (i < 256)
      picture.insert(picture.end(), {v, v, v, alpha});
    else
      picture.insert(picture.end(), {v, static_cast<uint8_t>(v * 73 + 41), static_cast<uint8_t>(v * 151 + 7), alpha});
  }
  TBytes wide;  // 16-bit big-endian v * 257: both bytes v
  for (const uint8_t v : picture) wide.insert(wide.end(), {v, v});
  // The colour half as a palette of 256 entries, pixel i showing entry i.
  const TBytes colours(picture.begin() + 4 * 256, picture.end());
  TBytes plte, trns, indices;
  for (size_t i = 0; i < 256; ++i) {
    plte.insert(plte.end(), colours.begin() + static_cast<std::ptrdiff_t>(4 * i),
                colours.begin() + static_cast<std::ptrdiff_t>(4 * i + 3));
    trns.push_back(colours[4 * i + 3]);
    indices.push_back(static_cast<uint8_t>(i));
  }
  const TBytes plteChunk = PngChunk("PLTE", plte);
  const TBytes trnsChunk = PngChunk("tRNS", trns);
  const TBytes idat8 = PngChunk("IDAT", Deflate(ImageRows(kWidth, kHeight, 4, false, picture)));
  const TBytes idat8Adam7 = PngChunk("IDAT", Deflate(ImageRows(kWidth, kHeight, 4, true, picture)));
  const TBytes idat16 = PngChunk("IDAT", Deflate(ImageRows(kWidth, kHeight, 8, false, wide)));
  const TBytes idat16Adam7 = PngChunk("IDAT", Deflate(ImageRows(kWidth, kHeight, 8, true, wide)));
  const TBytes idatPalette = PngChunk("IDAT", Deflate(ImageRows(kWidth, kColourRows, 1, false, indices)));

  for (const uint32_t gamma : {43200u, 45000u, 47000u, 47500u, 47811u, 45455u, 45454u, 100000u, 70000u, 30000u}) {
    SCOPED_TRACE("gAMA " + std::to_string(gamma));
    const TBytes gama = GamaChunk(gamma);
    TBytes want = picture;
    for (size_t i = 0; i < want.size(); ++i)
      if (i % 4 != 3) want[i] = ToSrgb(want[i], gamma);
    const TBytes wantColours(want.begin() + 4 * 256, want.end());
    const TBitmap32 eight = LoadBitmap32FromPng(Png(kWidth, kHeight, 8, 6, false, {gama, idat8}));
    const TBitmap32 sixteen = LoadBitmap32FromPng(Png(kWidth, kHeight, 16, 6, false, {gama, idat16}));
    const struct {
      const char* Name;
      TBitmap32 Image;
      const TBytes& Want;
    } kLoads[] = {
        {"8-bit", eight, want},
        {"16-bit", sixteen, want},
        {"8-bit Adam7", LoadBitmap32FromPng(Png(kWidth, kHeight, 8, 6, true, {gama, idat8Adam7})), want},
        {"16-bit Adam7", LoadBitmap32FromPng(Png(kWidth, kHeight, 16, 6, true, {gama, idat16Adam7})), want},
        {"8-bit palette",
         LoadBitmap32FromPng(Png(kWidth, kColourRows, 8, 3, false, {gama, plteChunk, trnsChunk, idatPalette})),
         wantColours},
    };
    for (const auto& load : kLoads) {
      ASSERT_EQ(load.Image.Width() * load.Image.Height() * 4, static_cast<int>(load.Want.size())) << load.Name;
      const TDifference d = Compare(load.Image, load.Want);
      EXPECT_LE(d.Worst, 1) << load.Name << " against the formula: " << d.PixelsOff << " pixels off, the worst by "
                            << d.Worst;
    }
    const TDifference d = Compare(eight, RgbaOf(sixteen));
    EXPECT_LE(d.Worst, 1) << "8-bit against 16-bit: " << d.PixelsOff << " pixels off, the worst by " << d.Worst;
  }
}

// A grey 91 tagged gAMA 0.47811 (inside libpng's 5% window) loads as 96 at 8
// and at 16 bits (91 * 257): the exact conversion is 95.7.
TEST(Bitmap32IoPng, GreyNearSrgbsGammaIsConvertedAtEveryBitDepth) {
  const struct {
    uint8_t Depth;
    TBytes Row;  // filter byte, then the sample
  } kCases[] = {{8, {0, 91}}, {16, {0, 91, 91}}};
  for (const auto& c : kCases) {
    const TBitmap32 image =
        LoadBitmap32FromPng(Png(1, 1, c.Depth, 0, false, {GamaChunk(47811), PngChunk("IDAT", Deflate(c.Row))}));
    const TColor32 got = image.Bits()[0];
    EXPECT_EQ(got, Color32(96, 96, 96)) << int{c.Depth} << "-bit: R G B A " << int{RedComponent(got)} << " "
                                        << int{GreenComponent(got)} << " " << int{BlueComponent(got)} << " "
                                        << int{AlphaComponent(got)};
  }
}

// A small file (a bitmap of 4 MiB) is decoded without a check first: the
// damage libpng meets while decoding refuses it with the reader's error naming
// it, and nothing is returned. Its rows are pseudo-random, so the deflate data
// is about as long as the rows and each case passes the size check.
TEST(Bitmap32IoPng, DamageMetWhileDecodingRefusesTheFile) {
  constexpr uint32_t kSide = 1024;
  constexpr size_t kSmallRowBytes = 1 + kSide / 8;
  TBytes rows(kSmallRowBytes * kSide);
  uint32_t state = 12345;
  for (size_t i = 0; i < rows.size(); ++i) {
    state = state * 1103515245u + 12345u;
    rows[i] = i % kSmallRowBytes == 0 ? 0 : static_cast<uint8_t>(state >> 24);
  }
  const TBytes good = Deflate(rows);
  const TBytes goodIdat = PngChunk("IDAT", good);
  TBytes badFilter = rows;
  badFilter[100 * kSmallRowBytes] = 5;
  TBytes badCrc = goodIdat;
  badCrc.back() ^= 1;
  TBytes badBlock = good;
  badBlock[2] = 0x07;  // an invalid deflate block type
  TBytes dictionary = {0x78, 0x20, 1, 2, 3, 4};
  dictionary.insert(dictionary.end(), good.begin() + 2, good.end());
  const TBytes half = Deflate(TBytes(rows.begin(), rows.begin() + rows.size() / 2));
  const size_t split = good.size() / 2;
  TBytes firstHalfBadCrc = PngChunk("IDAT", TBytes(good.begin(), good.begin() + split));
  firstHalfBadCrc.back() ^= 1;
  const TBytes secondHalf = PngChunk("IDAT", TBytes(good.begin() + split, good.end()));
  const struct {
    const char* Name;
    std::vector<TBytes> Chunks;
    const char* Reason;
  } kCases[] = {
      {"invalid deflate block type", {PngChunk("IDAT", badBlock)}, "invalid block type"},
      {"filter type 5 in row 100", {PngChunk("IDAT", Deflate(badFilter))}, "bad adaptive filter value"},
      {"CRC error in the last IDAT chunk", {badCrc}, "CRC error"},
      {"CRC error in the first of two IDAT chunks", {firstHalfBadCrc, secondHalf}, "CRC error"},
      {"zlib stream of half the rows, then more data", {PngChunk("IDAT", half), goodIdat}, "Not enough image data"},
      {"rows continued after another chunk",
       {PngChunk("IDAT", TBytes(good.begin(), good.begin() + split)), PngChunk("tEXt", good), secondHalf},
       "Not enough image data"},
      {"preset dictionary", {PngChunk("IDAT", dictionary)}, "dictionary"},
  };
  ASSERT_EQ(LoadBitmap32FromPng(GreyPng(kSide, kSide, false, {goodIdat})).Width(), int{kSide});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    try {
      (void)LoadBitmap32FromPng(GreyPng(kSide, kSide, false, c.Chunks));
      ADD_FAILURE() << "loaded";
    } catch (const EBitmapIOError& e) {
      const std::string reason = e.what();
      EXPECT_EQ(reason.rfind("Invalid PNG image: ", 0), 0u) << reason;
      EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
    }
  }
}

// A valid file decodes straight into the bitmap: plain and Adam7, it loads
// within the bitmap's size plus 16 MiB, where a second full-size copy would
// not fit, and with less room than the bitmap needs it is refused with the
// reader's own error naming the size (not std::bad_alloc). Under the
// sanitizers the files load without a limit.
TEST(Bitmap32IoPng, ValidFilesNeedTheBitmapAndAFewRows) {
  constexpr uint32_t kSide = 8192;
  constexpr size_t kBitmapBytes = size_t{4} * kSide * kSide;
  for (const bool adam7 : {false, true}) {
    SCOPED_TRACE(adam7 ? "adam7" : "plain");
    const TBytes png = GreyPng(kSide, kSide, adam7, {PngChunk("IDAT", Deflate(BlackRows(kSide, kSide, adam7)))});
    const TChildLoad fits = LoadInChild(LoadBitmap32FromPng, png, kBitmapBytes + (size_t{16} << 20));
    EXPECT_EQ(fits.Outcome, TChildOutcome::Loaded) << fits.Reason;
    if (!kAddressSpaceLimited) continue;
    const TChildLoad tooSmall = LoadInChild(LoadBitmap32FromPng, png, kBitmapBytes / 2);
    EXPECT_EQ(tooSmall.Outcome, TChildOutcome::Refused);
    EXPECT_EQ(tooSmall.Reason, "Not enough memory for a PNG image of 8192 x 8192 pixels (268435456 bytes)");
  }
}

}  // namespace

namespace {

// Which gamma a file's colour is converted from, whatever the order of its
// chunks. An sRGB chunk overrides gAMA before or after it, also a gAMA within
// 5% of sRGB's after it (which libpng itself keeps). Where the file breaks the
// rules the reader keeps what libpng reads: of two gAMA chunks the first, no
// sRGB or gAMA after PLTE or the image data, no sRGB chunk with a bad CRC. A
// colour profile is not applied, so gAMA beside one stands. A 256 x 1 grey
// ramp in RGB, and a palette of the same greys, load as the gamma that rules
// gives.
TEST(Bitmap32IoPng, SrgbOverridesGamaWhateverTheOrder) {
  const TBytes srgb = PngChunk("sRGB", {0});
  TBytes srgbBadCrc = srgb;
  srgbBadCrc.back() ^= 1;
  TBytes profile = {'I', 'C', 'C', 0, 0};
  const TBytes deflatedProfile = Deflate(TBytes(132, 0));
  profile.insert(profile.end(), deflatedProfile.begin(), deflatedProfile.end());
  const TBytes iccp = PngChunk("iCCP", profile);
  TBytes rgbRamp = {0}, indices = {0}, greys;
  for (int v = 0; v < 256; ++v) {
    const uint8_t grey = static_cast<uint8_t>(v);
    rgbRamp.insert(rgbRamp.end(), {grey, grey, grey});
    indices.push_back(grey);
    greys.insert(greys.end(), {grey, grey, grey});
  }
  const struct {
    const char* Name;
    std::vector<TBytes> Before;  // before PLTE and the image data
    std::vector<TBytes> AfterPlte;
    std::vector<TBytes> AfterData;
    uint32_t Gamma;  // the one that rules, as gAMA states it
  } kCases[] = {
      {"sRGB, gAMA 0.47", {srgb, GamaChunk(47000)}, {}, {}, 45455},
      {"sRGB, gAMA 0.44", {srgb, GamaChunk(44000)}, {}, {}, 45455},
      {"gAMA 0.47, sRGB", {GamaChunk(47000), srgb}, {}, {}, 45455},
      {"sRGB, gAMA 1.0", {srgb, GamaChunk(100000)}, {}, {}, 45455},
      {"gAMA 1.0, sRGB", {GamaChunk(100000), srgb}, {}, {}, 45455},
      {"gAMA 1.0, gAMA 0.7", {GamaChunk(100000), GamaChunk(70000)}, {}, {}, 100000},
      {"gAMA 1.0; sRGB after the image data", {GamaChunk(100000)}, {}, {srgb}, 100000},
      {"gAMA 1.0; sRGB after PLTE", {GamaChunk(100000)}, {srgb}, {}, 100000},
      {"sRGB; gAMA 1.0 after PLTE", {srgb}, {GamaChunk(100000)}, {}, 45455},
      {"sRGB with a bad CRC, gAMA 1.0", {srgbBadCrc, GamaChunk(100000)}, {}, {}, 100000},
      {"iCCP, gAMA 1.0", {iccp, GamaChunk(100000)}, {}, {}, 100000},
  };
  for (const auto& c : kCases) {
    TBytes want;
    for (int v = 0; v < 256; ++v) {
      const uint8_t grey = ToSrgb(static_cast<uint8_t>(v), c.Gamma);
      want.insert(want.end(), {grey, grey, grey, 255});
    }
    for (const bool palette : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (palette ? ", palette" : ", RGB"));
      std::vector<TBytes> chunks = c.Before;
      // The RGB file carries the palette as a suggested one: PLTE orders the
      // chunks alike.
      chunks.push_back(PngChunk("PLTE", greys));
      chunks.insert(chunks.end(), c.AfterPlte.begin(), c.AfterPlte.end());
      chunks.push_back(PngChunk("IDAT", Deflate(palette ? indices : rgbRamp)));
      chunks.insert(chunks.end(), c.AfterData.begin(), c.AfterData.end());
      const TBitmap32 image = LoadBitmap32FromPng(Png(256, 1, 8, palette ? 3 : 2, false, chunks));
      ASSERT_EQ(image.Width(), 256);
      const TDifference d = Compare(image, want);
      EXPECT_EQ(d.Worst, 0) << d.PixelsOff << " pixels off, the worst by " << d.Worst;
    }
  }
}

}  // namespace

namespace {

// A zlib stream of `rows` whose deflate blocks end with a sync flush: no
// final block and no checksum, so the caller says what follows.
TBytes FlushedDeflate(const TBytes& rows) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, 9), Z_OK);
  TBytes out(compressBound(static_cast<uLong>(rows.size())) + 16);
  z.next_in = const_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TBytes Joined(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What follows the last row's data is read as libpng reads it, on to the end
// of the zlib stream, and a zlib or CRC error there refuses the file just as
// the same bytes before the end of the rows do, wherever the chunks split the
// data: a 4 x 1 grey file loads 10, 20, 30, 40 or is refused, never loads as
// 10, 20, 99, 40 (a 99 whose checksum says 30). An 8192 x 8192 1-bit file (a
// 256 MiB bitmap for a few KB of data) has its data checked before the bitmap
// exists and takes the same verdict within 100 MiB. What libpng only warns of
// and is no zlib error (bytes after the stream's end, a stream longer than the
// rows, another IDAT chunk after the end) loads.
TEST(Bitmap32IoPng, DamageAfterTheLastRowRefusesTheFile) {
  const struct {
    const char* Name;
    const char* SmallReason;  // null: loads
    const char* LargeReason;
  } kCases[] = {
      {"wrong checksum in the rows' IDAT", "incorrect data check", "incorrect data check"},
      {"wrong checksum in a second IDAT", "incorrect data check", "incorrect data check"},
      {"invalid block type in a second IDAT", "invalid block type", "invalid block type"},
      {"another IDAT with a bad CRC after the stream's end", "CRC error", "CRC error"},
      {"checksum in a second IDAT with a bad CRC", "CRC error", "CRC error"},
      {"no checksum, then IEND", "Not enough image data", "ends before its zlib stream does"},
      {"checksum in a second IDAT", nullptr, nullptr},
      {"bytes after the stream's end", nullptr, nullptr},
      {"another IDAT after the stream's end", nullptr, nullptr},
      {"a stream longer than the rows", nullptr, nullptr},
  };
  // The stream of `rows` in the chunks of case `index`; `damaged` is `rows`
  // with one byte changed.
  const auto chunksOf = [](size_t index, const TBytes& rows, const TBytes& damaged) -> std::vector<TBytes> {
    const TBytes good = Deflate(rows);
    TBytes wrongSum = Deflate(damaged);
    std::copy(good.end() - 4, good.end(), wrongSum.end() - 4);
    const TBytes body(good.begin(), good.end() - 4), sum(good.end() - 4, good.end());
    TBytes badCrc = PngChunk("IDAT", {1, 2, 3});
    badCrc.back() ^= 1;
    TBytes sumBadCrc = PngChunk("IDAT", sum);
    sumBadCrc.back() ^= 1;
    switch (index) {
      case 0: return {PngChunk("IDAT", wrongSum)};
      case 1: return {PngChunk("IDAT", TBytes(wrongSum.begin(), wrongSum.end() - 4)),
                      PngChunk("IDAT", TBytes(wrongSum.end() - 4, wrongSum.end()))};
      case 2: return {PngChunk("IDAT", FlushedDeflate(rows)), PngChunk("IDAT", {0x07})};
      case 3: return {PngChunk("IDAT", good), badCrc};
      case 4: return {PngChunk("IDAT", body), sumBadCrc};
      case 5: return {PngChunk("IDAT", body)};
      case 6: return {PngChunk("IDAT", body), PngChunk("IDAT", sum)};
      case 7: return {PngChunk("IDAT", Joined(good, {1, 2, 3}))};
      case 8: return {PngChunk("IDAT", good), PngChunk("IDAT", {1, 2, 3})};
      default: return {PngChunk("IDAT", Deflate(Joined(rows, {1, 2, 3})))};
    }
  };
  const TBytes smallRows = {0, 10, 20, 30, 40};
  const TBytes smallDamaged = {0, 10, 20, 99, 40};
  constexpr uint32_t kSide = 8192;
  const TBytes largeRows = BlackRows(kSide, kSide, false);
  TBytes largeDamaged = largeRows;
  largeDamaged[largeDamaged.size() / 2 + 1] = 0x55;  // a pixel byte, not a filter type
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.Name);
    const TBytes small = Png(4, 1, 8, 0, false, chunksOf(i, smallRows, smallDamaged));
    if (c.SmallReason == nullptr) {
      const TBitmap32 image = LoadBitmap32FromPng(small);
      EXPECT_EQ(RgbaOf(image), TBytes({10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}));
    } else {
      try {
        const TBitmap32 image = LoadBitmap32FromPng(small);
        ADD_FAILURE() << "4 x 1 loaded as " << int{RedComponent(image.Bits()[2])} << " at x = 2";
      } catch (const EBitmapIOError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Invalid PNG image: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.SmallReason), std::string::npos) << e.what();
      }
    }
    const TBytes large = GreyPng(kSide, kSide, false, chunksOf(i, largeRows, largeDamaged));
    if (c.LargeReason == nullptr) {
      EXPECT_EQ(LoadBitmap32FromPng(large).Width(), int{kSide});
    } else {
      const TChildLoad result = LoadInChild(LoadBitmap32FromPng, large, size_t{100} << 20);
      EXPECT_EQ(result.Outcome, TChildOutcome::Refused);
      EXPECT_EQ(result.Reason.rfind("Invalid PNG image: ", 0), 0u) << result.Reason;
      EXPECT_NE(result.Reason.find(c.LargeReason), std::string::npos) << result.Reason;
    }
  }
}

// A chunk before IHDR: libpng refuses every chunk it knows there ("missing
// IHDR"), the ones the reader has it skip unread (text, profiles) included,
// and skips one it does not know, as the reader does.
TEST(Bitmap32IoPng, KnownChunkBeforeHeaderIsRefusedAsLibpngRefusesIt) {
  const TBytes grey = Png(4, 1, 8, 0, false, {PngChunk("IDAT", Deflate({0, 10, 20, 30, 40}))});
  const struct {
    const char* Type;
    TBytes Data;
    const char* Reason;  // null: loads
  } kCases[] = {
      {"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'}, "Invalid PNG image: tEXt: missing IHDR"},
      {"iCCP", {'p', 0, 0, 1, 2}, "Invalid PNG image: iCCP: missing IHDR"},
      {"pHYs", {0, 0, 0, 1, 0, 0, 0, 1, 0}, "Invalid PNG image: pHYs: missing IHDR"},
      {"gAMA", {0, 0, 0xB1, 0x8F}, "Invalid PNG image: gAMA: missing IHDR"},
      {"prIv", {1, 2, 3}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Type);
    TBytes png = grey;
    const TBytes chunk = PngChunk(c.Type, c.Data);
    png.insert(png.begin() + 8, chunk.begin(), chunk.end());
    try {
      const TBitmap32 loaded = LoadBitmap32FromPng(png);
      EXPECT_EQ(c.Reason, nullptr) << "loaded";
      EXPECT_EQ(loaded.Pixel(2, 0), Color32(30, 30, 30));
    } catch (const EBitmapIOError& e) {
      EXPECT_STREQ(e.what(), c.Reason ? c.Reason : "(loads)");
    }
  }
}

}  // namespace
