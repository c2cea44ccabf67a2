#pragma once
// What libjpeg alone says of a JPEG file read from memory: whether it fails
// or warns on it, and otherwise whether a frame component is coded by no
// scan at all. The file is read to its end in buffered-image mode, scan by
// scan into libjpeg's coefficients (no output pass: it adds no warning), the
// components of each scan taken as libjpeg matched them. libjpeg's memory is
// capped: a file needing more is answered as such, not read.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <span>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the errors checked below.
#include <jerror.h>

enum class TLibjpegVerdict { Clean, FailsOrWarns, ComponentUncoded, OutOfMemory };

namespace libjpeg_verdict_detail {

struct TErrors {
  jpeg_error_mgr Public;  // first member: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf Return;
  bool Warned = false;
};

[[noreturn]] inline void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<TErrors*>(info->err)->Return, 1); }

inline void Message(j_common_ptr info, int level) {
  if (level < 0) reinterpret_cast<TErrors*>(info->err)->Warned = true;
}

// Marks the components of the scan libjpeg has just reached.
inline void MarkScan(const jpeg_decompress_struct& info, uint32_t& coded) {
  for (int i = 0; i < info.comps_in_scan; ++i) coded |= uint32_t{1} << info.cur_comp_info[i]->component_index;
}

// Reads the file as the header says; false with `code` set when libjpeg fails.
// Only libjpeg's frames are crossed by the jump.
inline bool Read(jpeg_decompress_struct& info, TErrors& errors, std::span<const uint8_t> bytes, long maxMemory,
                 uint32_t& coded, int& code) {
  if (setjmp(errors.Return) != 0) {
    code = errors.Public.msg_code;
    return false;
  }
  info.mem->max_memory_to_use = maxMemory;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  MarkScan(info, coded);
  info.buffered_image = TRUE;
  jpeg_start_decompress(&info);
  for (;;) {
    const int reached = jpeg_consume_input(&info);
    if (reached == JPEG_REACHED_EOI || reached == JPEG_SUSPENDED) break;
    if (reached == JPEG_REACHED_SOS) MarkScan(info, coded);
  }
  return true;
}

}  // namespace libjpeg_verdict_detail

// libjpeg's verdict on `bytes` with at most `maxMemory` bytes for its
// coefficients.
inline TLibjpegVerdict LibjpegVerdict(std::span<const uint8_t> bytes, long maxMemory) {
  using namespace libjpeg_verdict_detail;
  TErrors errors;
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.Public);
  errors.Public.error_exit = Fail;
  errors.Public.emit_message = Message;
  jpeg_create_decompress(&info);
  uint32_t coded = 0;
  int code = 0;
  const bool read = Read(info, errors, bytes, maxMemory, coded, code);
  const int components = info.num_components;
  jpeg_destroy_decompress(&info);
  if (errors.Warned) return TLibjpegVerdict::FailsOrWarns;
  if (!read)
    return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? TLibjpegVerdict::OutOfMemory
                                                                       : TLibjpegVerdict::FailsOrWarns;
  return coded == (uint32_t{1} << components) - 1 ? TLibjpegVerdict::Clean : TLibjpegVerdict::ComponentUncoded;
}
