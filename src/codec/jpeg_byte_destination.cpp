#include "codec/jpeg_byte_destination.h"

#include <cstddef>
#include <new>

// jerror.h after jpeglib.h: it names the error raised below.
#include <jerror.h>

namespace {

// libjpeg's own first buffer size; the buffer doubles when full.
constexpr std::size_t kFirstOutputSize = 4096;

TJpegByteDestination& ByteDestination(j_compress_ptr info) {
  return *reinterpret_cast<TJpegByteDestination*>(info->dest);
}

// Grows the bytes to `size`, or leaves them and returns false when memory
// runs out: libjpeg is told by a jump, which must not leave a catch block,
// and no exception may cross libjpeg's C frames.
bool Resized(std::vector<uint8_t>& bytes, std::size_t size) noexcept {
  try {
    bytes.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Offers libjpeg the bytes from `used` to the end.
void OfferFrom(TJpegByteDestination& destination, std::size_t used) {
  destination.Public.next_output_byte = destination.Bytes.data() + used;
  destination.Public.free_in_buffer = destination.Bytes.size() - used;
}

void InitByteDestination(j_compress_ptr info) {
  TJpegByteDestination& destination = ByteDestination(info);
  if (!Resized(destination.Bytes, kFirstOutputSize)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  OfferFrom(destination, 0);
}

// Called when libjpeg has filled every byte offered.
boolean GrowByteDestination(j_compress_ptr info) {
  TJpegByteDestination& destination = ByteDestination(info);
  const std::size_t used = destination.Bytes.size();
  if (!Resized(destination.Bytes, used * 2)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 1);
  OfferFrom(destination, used);
  return TRUE;
}

void TermByteDestination(j_compress_ptr info) {
  TJpegByteDestination& destination = ByteDestination(info);
  destination.Bytes.resize(destination.Bytes.size() - destination.Public.free_in_buffer);
}

}  // namespace

void SetJpegByteDestination(jpeg_compress_struct& info, TJpegByteDestination& destination) {
  destination.Public.init_destination = InitByteDestination;
  destination.Public.empty_output_buffer = GrowByteDestination;
  destination.Public.term_destination = TermByteDestination;
  info.dest = &destination.Public;
}
