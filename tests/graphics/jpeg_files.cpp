/*
 * Makes JPEG test files with libjpeg from a spec or a bitmap, decodes files with libjpeg as a
 * pixel reference, and edits coded files byte by byte. MakeJpegFile and LibjpegRgbEncode both go
 * through EncodeRows, handing it a lambda that adjusts the coder and one that fills each row; any
 * libjpeg error ends the process through AbortOnError. The byte editors step from segment to
 * segment with SegmentEnd, which expects markers to follow one another straight after SOI, as
 * libjpeg writes them.
 */
#include "graphics/jpeg_files.h"

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace {

// A test file must always code; a libjpeg error is a broken set-up.
[[noreturn]] void AbortOnError(j_common_ptr info) {
  // format_message writes libjpeg's text for the current error into this buffer; abort is needed
  // because libjpeg's error_exit handler must not return.
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  std::fprintf(stderr, "test JPEG: %s\n", message);
  std::abort();
}

uint8_t PatternSample(int x, int y, int c, uint32_t& noise) {
  // The noise state is shared through the reference across one whole file, so each call advances
  // it; its top 4 bits add 0 to 15 to a per-component ramp, and the cast wraps values past 255,
  // e.g. x = 100, c = 0 gives 300 + noise, stored mod 256.
  noise = noise * 1664525u + 1013904223u;
  const int ramps[4] = {x * 3, y * 5, (x + y) * 2, x ^ y};
  return static_cast<uint8_t>(ramps[c] + static_cast<int>(noise >> 28));
}

// The end of the segment whose marker is at `at`: a scan's coded data runs
// to the next marker other than a restart.
size_t SegmentEnd(const std::vector<uint8_t>& jpeg, size_t at) {
  // The two length bytes count themselves but not the marker, so a length of 17 at offset 20 ends
  // at 39. A scan then runs on past its coded data, where FF 00 is a stuffed byte and FF D0 to FF
  // D7 are restarts.
  size_t end = at + 2 + (size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
  if (jpeg[at + 1] == 0xDA)
    while (end + 1 < jpeg.size() &&
           !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] < 0xD0 || jpeg[end + 1] > 0xD7)))
      ++end;
  return end;
}

// Width x height rows of `components` samples in `colorSpace`, encoded one by
// one with libjpeg's defaults at `quality`: `configure` adjusts the coder
// after them, `fill` writes row y's samples.
template <typename Configure, typename Fill>
std::vector<uint8_t> EncodeRows(int width, int height, int components, J_COLOR_SPACE colorSpace, int quality,
                                Configure configure, Fill fill) {
  // The order matters: jpeg_set_defaults resets the tables, so quality comes after it, and
  // configure comes last so that neither overwrites its settings.
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  error.error_exit = AbortOnError;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  // jpeg_mem_dest allocates and grows this buffer itself; it is copied into the vector and then
  // released with std::free.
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
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * components);
  while (info.next_scanline < info.image_height) {
    fill(static_cast<int>(info.next_scanline), row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

}  // namespace

std::vector<uint8_t> MakeJpegFile(const TJpegFileSpec& spec) {
  // Any count other than 1 or 4 is treated as RGB.
  const J_COLOR_SPACE colorSpace = spec.Components == 1 ? JCS_GRAYSCALE : spec.Components == 4 ? JCS_CMYK : JCS_RGB;
  std::vector<jpeg_scan_info> scans;
  const auto configure = [&](jpeg_compress_struct& info) {
    // If both StoreRgb and Ycck are set, Ycck is applied last and wins.
    if (spec.StoreRgb) jpeg_set_colorspace(&info, JCS_RGB);
    if (spec.Ycck) jpeg_set_colorspace(&info, JCS_YCCK);
    if (spec.Components == 4) info.write_Adobe_marker = spec.AdobeMarker ? TRUE : FALSE;
    if (spec.Progressive) jpeg_simple_progression(&info);
    info.arith_code = spec.Arithmetic ? TRUE : FALSE;
    info.comp_info[0].h_samp_factor = spec.HorzSampling;
    info.comp_info[0].v_samp_factor = spec.VertSampling;
    for (int c = 1; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    for (size_t c = 0; c < spec.ComponentIds.size(); ++c) info.comp_info[c].component_id = spec.ComponentIds[c];
    if (spec.ScanPerComponent) {
      // Each entry is one component over the whole spectrum (Ss 0, Se 63) with no successive
      // approximation, so the file stays sequential; scans lives in MakeJpegFile, so scan_info
      // stays valid until EncodeRows returns.
      for (int c = 0; c < info.num_components; ++c) scans.push_back({1, {c}, 0, 63, 0, 0});
      info.scan_info = scans.data();
      info.num_scans = static_cast<int>(scans.size());
    }
  };
  // A fixed seed makes the same spec give the same bytes each time.
  uint32_t noise = 7;
  const auto fill = [&](int y, JSAMPLE* row) {
    for (int x = 0; x < spec.Width; ++x)
      for (int c = 0; c < spec.Components; ++c)
        row[static_cast<size_t>(x) * spec.Components + c] =
            spec.Flat.empty() ? PatternSample(x, y, c, noise) : spec.Flat[static_cast<size_t>(c)];
  };
  return EncodeRows(spec.Width, spec.Height, spec.Components, colorSpace, 90, configure, fill);
}

std::vector<uint8_t> LibjpegRgbEncode(const TBitmap32& bitmap, int quality) {
  const auto fill = [&bitmap](int y, JSAMPLE* row) {
    const TColor32* in = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      row[3 * static_cast<size_t>(x)] = RedComponent(in[x]);
      row[3 * static_cast<size_t>(x) + 1] = GreenComponent(in[x]);
      row[3 * static_cast<size_t>(x) + 2] = BlueComponent(in[x]);
    }
  };
  return EncodeRows(bitmap.Width(), bitmap.Height(), 3, JCS_RGB, quality, [](jpeg_compress_struct&) {}, fill);
}

TBitmap32 LibjpegRgbDecode(const std::vector<uint8_t>& jpeg) {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  error.error_exit = AbortOnError;
  // Only warnings are silenced; errors still abort.
  error.output_message = [](j_common_ptr) {};  // warnings (extraneous bytes) go unprinted
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  // Set between reading the header and starting, so libjpeg turns grey data into RGB as well.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  TBitmap32 image(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  std::vector<JSAMPLE> row(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    TColor32* out = image.ScanLine(static_cast<int>(info.output_scanline));
    JSAMPROW rows[] = {row.data()};
    EXPECT_EQ(jpeg_read_scanlines(&info, rows, 1), 1u);
    for (int x = 0; x < image.Width(); ++x) out[x] = Color32(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

std::vector<uint8_t> JpegDeclaring(std::vector<uint8_t> jpeg, int width, int height) {
  for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
    // Frame headers are FF C0 to FF CA except DHT (C4) and C8; after the marker come two length
    // bytes and the precision, so height sits at i+5 and width at i+7. Only the first match is
    // patched.
    if (jpeg[i] != 0xFF || (jpeg[i + 1] < 0xC0 || jpeg[i + 1] > 0xCA || jpeg[i + 1] == 0xC4 || jpeg[i + 1] == 0xC8)) continue;
    jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
    jpeg[i + 6] = static_cast<uint8_t>(height);
    jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
    jpeg[i + 8] = static_cast<uint8_t>(width);
    return jpeg;
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

std::vector<uint8_t> JpegWithoutDcScans(const std::vector<uint8_t>& jpeg) {
  // SOI is copied as it is, and EOI is added back at the end.
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    const uint8_t marker = jpeg[at + 1];
    if (marker == 0xD9) break;
    const size_t end = SegmentEnd(jpeg, at);
    // Byte at+4 holds the scan's component count, each component taking 2 bytes, so Ss sits at
    // at+5+2N (at+7 for one component); Ss 0 marks a DC scan, which every sequential scan is.
    const bool dc = marker == 0xDA && jpeg[at + 5 + 2 * size_t{jpeg[at + 4]}] == 0;  // Ss
    if (!dc) out.insert(out.end(), jpeg.begin() + static_cast<ptrdiff_t>(at), jpeg.begin() + static_cast<ptrdiff_t>(end));
    at = end;
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

std::vector<size_t> JpegMarkerOffsets(const std::vector<uint8_t>& jpeg, uint8_t code) {
  std::vector<size_t> offsets;
  size_t at = 2;
  while (at + 2 <= jpeg.size()) {
    const uint8_t marker = jpeg[at + 1];
    if (marker == code) offsets.push_back(at);
    // Stops at EOI, or when the length bytes would lie past the end.
    if (marker == 0xD9 || at + 4 > jpeg.size()) break;
    at = SegmentEnd(jpeg, at);
  }
  return offsets;
}

std::vector<uint8_t> JpegWithBytesAt(std::vector<uint8_t> jpeg, size_t offset, const std::vector<uint8_t>& bytes) {
  // offset may be at most jpeg.size().
  jpeg.insert(jpeg.begin() + static_cast<ptrdiff_t>(offset), bytes.begin(), bytes.end());
  return jpeg;
}
