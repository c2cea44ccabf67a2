// Reading a 12-megapixel JPEG: libjpeg's header read alone (the floor), the
// bitmap decoder's walk over the markers, the PDF writer's TJpegImage (also
// of the same picture arithmetic-coded, which it recodes with Huffman coding),
// the bitmap decoder beside a bare libjpeg-turbo decode to BGRA (also in turn
// with it at 1, 4, 12 and 48 megapixels, the last a flat file whose bitmap
// grows as rows arrive), the decoder's peak memory, and the writer in turn
// with libjpeg-turbo encoding the same pixels.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_pictures.h"
#include "side_by_side.h"
#include "graphics/bitmap32.h"
#include "graphics/bitmap32_io.h"
#include "graphics/bitmap32_io_jpeg_internal.h"
#include "pdf/jpeg_image.h"

namespace {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;

// The picture at quality 90.
const std::vector<uint8_t>& Jpeg12MP() {
  static const std::vector<uint8_t> jpeg = SaveBitmap32ToJpeg(NoisyGradient12MP(false), 90);
  return jpeg;
}

// Width x height rows of `components` samples in `colorSpace`, encoded one
// by one at `quality`: `configure` adjusts the coder after its defaults,
// `row` gives row y's samples.
template <typename Configure, typename Row>
std::vector<uint8_t> EncodeRows(int width, int height, int components, J_COLOR_SPACE colorSpace, int quality,
                                Configure configure, Row row) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = colorSpace;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  configure(info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row(static_cast<int>(info.next_scanline))};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// Width x height RGB rows encoded one by one at quality 90 (no bitmap of
// their size is needed): `configure` adjusts the coder after its defaults,
// `fill` writes row y's samples.
template <typename Configure, typename Fill>
std::vector<uint8_t> EncodeRgbRows(int width, int height, Configure configure, Fill fill) {
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  return EncodeRows(width, height, 3, JCS_RGB, 90, configure, [&](int y) {
    fill(y, row.data());
    return row.data();
  });
}

// The same picture arithmetic-coded, as cjpeg -arithmetic writes it.
const std::vector<uint8_t>& ArithmeticJpeg12MP() {
  static const std::vector<uint8_t> jpeg = [] {
    const TBitmap32 picture = LoadBitmap32FromJpeg(Jpeg12MP());
    return EncodeRgbRows(
        kWidth, kHeight, [](jpeg_compress_struct& info) { info.arith_code = TRUE; },
        [&picture](int y, JSAMPLE* row) {
          const TColor32* pixels = picture.ScanLine(y);
          for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<JSAMPLE>(RedComponent(pixels[x]));
            row[3 * x + 1] = static_cast<JSAMPLE>(GreenComponent(pixels[x]));
            row[3 * x + 2] = static_cast<JSAMPLE>(BlueComponent(pixels[x]));
          }
        });
  }();
  return jpeg;
}

// libjpeg reading `jpeg` from memory, its header read; destroyed with it.
struct TBenchDecoder {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Error;

  explicit TBenchDecoder(const std::vector<uint8_t>& jpeg) {
    Info.err = jpeg_std_error(&Error);
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&Info, TRUE);
  }
  TBenchDecoder(const TBenchDecoder&) = delete;
  TBenchDecoder& operator=(const TBenchDecoder&) = delete;
  ~TBenchDecoder() { jpeg_destroy_decompress(&Info); }
};

// The header read that a header-only check costs: create, read, destroy.
void BM_JpegReadHeader12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Jpeg12MP();
  for (auto _ : state) {
    const TBenchDecoder decoder(jpeg);
    benchmark::DoNotOptimize(decoder.Info.image_width);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(jpeg.size()));
}
BENCHMARK(BM_JpegReadHeader12MP)->Unit(benchmark::kMicrosecond);

// The bitmap decoder's walk over the markers and the length of each scan's
// coded data, beside the header read above and the decode below.
void BM_JpegScanWalk12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Jpeg12MP();
  for (auto _ : state) bitmap32_io::CheckJpegScans(jpeg);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(jpeg.size()));
}
BENCHMARK(BM_JpegScanWalk12MP)->Unit(benchmark::kMicrosecond);

void BM_TJpegImageFromBytes12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Jpeg12MP();
  for (auto _ : state) {
    const TJpegImage image = TJpegImage::FromBytes(jpeg);
    benchmark::DoNotOptimize(image.Width());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(jpeg.size()));
}
BENCHMARK(BM_TJpegImageFromBytes12MP)->Unit(benchmark::kMillisecond);

// The check, the recoding and the check of the recoding.
void BM_TJpegImageFromArithmetic12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = ArithmeticJpeg12MP();
  for (auto _ : state) {
    const TJpegImage image = TJpegImage::FromBytes(jpeg);
    benchmark::DoNotOptimize(image.Bytes().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(jpeg.size()));
}
BENCHMARK(BM_TJpegImageFromArithmetic12MP)->Unit(benchmark::kMillisecond);

void BM_LoadBitmap32FromJpeg12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Jpeg12MP();
  for (auto _ : state) {
    const TBitmap32 bitmap = LoadBitmap32FromJpeg(jpeg);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_LoadBitmap32FromJpeg12MP)->Unit(benchmark::kMillisecond);

// libjpeg-turbo decoding `jpeg` straight to BGRA into a fresh buffer of the
// image's size, 16 rows a call: what a host writes by hand, and so the floor
// for the bitmap decoder.
void BareLibjpegDecodeToBgra(const std::vector<uint8_t>& jpeg) {
  TBenchDecoder decoder(jpeg);
  jpeg_decompress_struct& info = decoder.Info;
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{info.output_width} * 4;
  const std::unique_ptr<JSAMPLE[]> pixels(new JSAMPLE[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
    JSAMPROW rows[16];
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels.get() + stride * (info.output_scanline + i);
    jpeg_read_scanlines(&info, rows, count);
  }
  jpeg_finish_decompress(&info);
  benchmark::DoNotOptimize(pixels.get());
}

void BM_BareLibjpegDecodeToBgra12MP(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = Jpeg12MP();
  for (auto _ : state) BareLibjpegDecodeToBgra(jpeg);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BareLibjpegDecodeToBgra12MP)->Unit(benchmark::kMillisecond);

// A photo-like picture of any size encoded row by row (no bitmap of its
// size is held): baseline 4:2:0 as the writer's defaults, or progressive with
// full-resolution chroma (4:4:4); or, when `flat`, one colour throughout,
// which codes in a few bits a block.
std::vector<uint8_t> EncodedPicture(int width, int height, bool progressive444, bool flat = false) {
  std::uint32_t noise = 12345;
  return EncodeRgbRows(
      width, height,
      [progressive444](jpeg_compress_struct& info) {
        if (!progressive444) return;
        jpeg_simple_progression(&info);
        for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
      },
      [&noise, width, height, flat](int y, JSAMPLE* row) {
        if (flat) {
          for (int x = 0; x < 3 * width; ++x) row[x] = static_cast<JSAMPLE>(90 + 30 * (x % 3));
          return;
        }
        for (int x = 0; x < width; ++x) {
          noise = noise * 1664525u + 1013904223u;
          const int n = static_cast<int>(noise >> 29);
          row[3 * x] = static_cast<JSAMPLE>((x * 255 / width + n) & 0xFF);
          row[3 * x + 1] = static_cast<JSAMPLE>((y * 255 / height + n) & 0xFF);
          row[3 * x + 2] = static_cast<JSAMPLE>(((x + y) / 28 + n) & 0xFF);
        }
      });
}

// A "VmRSS:"-style field of /proc/self/status, in bytes.
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) * 1024;
  return 0;
}

// The decoder's peak memory as a multiple of the bitmap it gives: the peak
// resident size during the load (VmHWM, reset just before it) less the
// resident size before it, which holds the process and the encoded file.
// Freed heap is handed back first, so the load cannot hide in it.
void BM_LoadBitmap32FromJpegPeakMemory(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::vector<uint8_t> jpeg = EncodedPicture(width, height, state.range(2) != 0);
  double worst = 0;
  for (auto _ : state) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // VmHWM := VmRSS
    const double before = StatusBytes("VmRSS:");
    {
      const TBitmap32 bitmap = LoadBitmap32FromJpeg(jpeg);
      benchmark::DoNotOptimize(bitmap.Bits());
    }
    worst = std::max(worst, (StatusBytes("VmHWM:") - before) / (4.0 * width * height));
  }
  state.counters["peak_x_bitmap"] = worst;
  state.counters["file_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(BM_LoadBitmap32FromJpegPeakMemory)
    ->ArgNames({"width", "height", "progressive444"})
    ->Args({4000, 4097, 0})
    ->Args({8000, 6000, 0})
    ->Args({8000, 6000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The sizes users open most, baseline 4:2:0 as the writer's defaults, a
// progressive 4:4:4 file, and a flat 48-megapixel file of about 1.15 MB,
// whose 192 MB bitmap is large for the file (over 64 MiB and 64 times the
// file's bytes), so the decoder grows it as rows arrive.
struct TJpegCase {
  const char* Name;
  int Width;
  int Height;
  bool Progressive444;
  bool Flat;
};
constexpr TJpegCase kJpegCases[] = {
    {"1MP baseline", 1280, 800, false, false},
    {"4MP baseline", 2448, 1632, false, false},
    {"12MP baseline", 4000, 3000, false, false},
    {"12MP progressive 4:4:4", 4000, 3000, true, false},
    {"48MP flat baseline, grown", 8000, 6000, false, true},
};

const std::vector<uint8_t>& JpegCaseFile(int index) {
  static std::vector<uint8_t> files[std::size(kJpegCases)];
  const TJpegCase& c = kJpegCases[index];
  if (files[index].empty()) files[index] = EncodedPicture(c.Width, c.Height, c.Progressive444, c.Flat);
  return files[index];
}

// The bitmap decoder and the bare decode in turn on the same file (see
// RunSideBySide).
void BM_JpegLoadBesideLibjpeg(benchmark::State& state) {
  const TJpegCase& c = kJpegCases[state.range(0)];
  const std::vector<uint8_t>& jpeg = JpegCaseFile(static_cast<int>(state.range(0)));
  RunSideBySide(
      state, "libjpeg",
      [&jpeg] {
        const TBitmap32 bitmap = LoadBitmap32FromJpeg(jpeg);
        benchmark::DoNotOptimize(bitmap.Bits());
      },
      [&jpeg](std::string&) {
        BareLibjpegDecodeToBgra(jpeg);
        return true;
      });
  state.SetLabel(c.Name);
}
BENCHMARK(BM_JpegLoadBesideLibjpeg)
    ->DenseRange(0, static_cast<int>(std::size(kJpegCases)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// libjpeg-turbo encoding `bitmap` as SaveBitmap32ToJpeg does (its defaults at
// `quality`), from the bitmap's rows as they lie in memory (BGRA on a
// little-endian machine): what a host writes by hand, and so the floor for
// the writer. The bytes come out identical to the writer's.
std::vector<uint8_t> BareLibjpegEncodeBgra(const TBitmap32& bitmap, int quality) {
  return EncodeRows(bitmap.Width(), bitmap.Height(), 4, JCS_EXT_BGRA, quality, [](jpeg_compress_struct&) {},
                    [&bitmap](int y) { return reinterpret_cast<JSAMPROW>(const_cast<TColor32*>(bitmap.ScanLine(y))); });
}

// The writer and the bare encode in turn on the 12-megapixel picture at
// quality 90; the benchmark fails unless both give the same bytes.
void BM_JpegSaveBesideLibjpeg12MP(benchmark::State& state) {
  const TBitmap32 picture = NoisyGradient12MP(false);
  if (SaveBitmap32ToJpeg(picture, 90) != BareLibjpegEncodeBgra(picture, 90)) {
    state.SkipWithError("the writer's bytes differ from libjpeg-turbo's");
    return;
  }
  RunSideBySide(
      state, "libjpeg",
      [&picture] {
        const std::vector<uint8_t> bytes = SaveBitmap32ToJpeg(picture, 90);
        benchmark::DoNotOptimize(bytes.data());
      },
      [&picture](std::string&) {
        const std::vector<uint8_t> bytes = BareLibjpegEncodeBgra(picture, 90);
        benchmark::DoNotOptimize(bytes.data());
        return true;
      });
}
BENCHMARK(BM_JpegSaveBesideLibjpeg12MP)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
