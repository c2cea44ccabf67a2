// The walk over a JPEG's markers: frame, scan headers and the length of each
// scan's entropy-coded data, found with memchr (a fraction of a percent of a
// decode). libjpeg allocates a progressive file's coefficients for the
// declared size before it reads a scan, and a few bytes can declare 2^28
// pixels; the walk refuses, first, what could never fill them.
#include "graphics/bitmap32_io_jpeg_internal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "graphics/bitmap32_io_error.h"

namespace {

struct TComponent {
  uint8_t Id = 0;
  uint32_t Horz = 1;  // sampling factors, 1..4
  uint32_t Vert = 1;
  bool DcCoded = false;
};

struct TFrame {
  bool Found = false;
  bool Huffman = true;
  bool Progressive = false;
  uint32_t Width = 0;
  uint32_t Height = 0;
  int Count = 0;
  std::array<TComponent, 4> Components{};
  uint32_t MaxHorz = 1;
  uint32_t MaxVert = 1;

  // The component's blocks in a scan of it alone (an interleaved scan codes
  // at least as many).
  uint64_t Blocks(const TComponent& c) const {
    const uint64_t across = (uint64_t{Width} * c.Horz + 8 * MaxHorz - 1) / (8 * MaxHorz);
    const uint64_t down = (uint64_t{Height} * c.Vert + 8 * MaxVert - 1) / (8 * MaxVert);
    return across * down;
  }
};

uint32_t Word(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }

[[noreturn]] void FailScans(const std::string& reason) { throw EBitmapIOError("Invalid JPEG image: " + reason); }

// Reads a frame header (the segment's bytes after its length); false for one
// the walk does not follow.
bool ReadFrame(const uint8_t* p, uint32_t length, uint8_t marker, TFrame& frame) {
  if (frame.Found || length < 6) return false;
  const int count = p[5];
  if (count < 1 || count > 4 || length != 6 + 3u * count) return false;
  frame.Found = true;
  frame.Huffman = marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
  frame.Progressive = marker == 0xC2 || marker == 0xCA;
  frame.Height = Word(p + 1);
  frame.Width = Word(p + 3);
  frame.Count = count;
  for (int i = 0; i < count; ++i) {
    TComponent& c = frame.Components[i];
    c.Id = p[6 + 3 * i];
    c.Horz = p[7 + 3 * i] >> 4;
    c.Vert = p[7 + 3 * i] & 15;
    if (c.Horz < 1 || c.Horz > 4 || c.Vert < 1 || c.Vert > 4) return false;
    frame.MaxHorz = std::max(frame.MaxHorz, c.Horz);
    frame.MaxVert = std::max(frame.MaxVert, c.Vert);
  }
  return frame.Width > 0 && frame.Height > 0;
}

// The bytes of entropy-coded data from `from` up to the next marker other
// than a restart (0xFF 0x00 is a coded 0xFF, fill bytes 0xFF may precede a
// marker); `next` is set to that marker's 0xFF, or to `size` when the data
// ends first.
size_t EntropyBytes(const uint8_t* data, size_t size, size_t from, size_t& next) {
  size_t at = from;
  while (at < size) {
    const void* hit = std::memchr(data + at, 0xFF, size - at);
    if (hit == nullptr) break;
    const size_t ff = static_cast<size_t>(static_cast<const uint8_t*>(hit) - data);
    size_t after = ff + 1;
    while (after < size && data[after] == 0xFF) ++after;
    if (after >= size) break;
    const uint8_t code = data[after];
    if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) {
      at = after + 1;
      continue;
    }
    next = ff;
    return ff - from;
  }
  next = size;
  return size - from;
}

// Reads a scan header and checks its coded data against its blocks; false
// for a header the walk does not follow.
bool CheckScan(const uint8_t* p, uint32_t length, TFrame& frame, size_t codedBytes) {
  if (!frame.Found || length < 4) return false;
  const int count = p[0];
  if (count < 1 || count > 4 || length != 4 + 2u * count) return false;
  const uint8_t spectralStart = p[1 + 2 * count];
  // Bits each block needs at the least: a Huffman code is at least 1 bit; a
  // sequential block codes its DC and then at least an end of block, a
  // progressive DC scan one code (or, refining, one bit) a block, and an AC
  // scan can end a whole band of blocks in a few bits.
  const uint64_t bitsPerBlock = !frame.Huffman ? 0 : !frame.Progressive ? 2 : spectralStart == 0 ? 1 : 0;
  uint64_t leastBits = 0;
  for (int i = 0; i < count; ++i) {
    TComponent* component = nullptr;
    for (int k = 0; k < frame.Count; ++k)
      if (frame.Components[k].Id == p[1 + 2 * i]) component = &frame.Components[k];
    if (component == nullptr) return false;
    // libjpeg decodes every sequential scan as whole blocks, whatever its
    // spectral selection says (some files have 0 there).
    if (!frame.Progressive || spectralStart == 0) component->DcCoded = true;
    leastBits += bitsPerBlock * frame.Blocks(*component);
  }
  if (leastBits > 8 * uint64_t{codedBytes})
    FailScans("too little coded data for " + std::to_string(frame.Width) + " x " + std::to_string(frame.Height) +
              " pixels");
  return true;
}

}  // namespace

namespace bitmap32_io {

void CheckJpegScans(std::span<const uint8_t> bytes) {
  const uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return;
  TFrame frame;
  bool ended = false;
  size_t at = 2;
  while (at < size) {
    if (data[at] != 0xFF) return;
    while (at < size && data[at] == 0xFF) ++at;
    if (at >= size) return;
    const uint8_t marker = data[at++];
    if (marker == 0xD9) {  // end of image
      ended = true;
      break;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
    if (marker == 0xD8 || size - at < 2) return;
    const uint32_t length = Word(data + at);
    if (length < 2 || length > size - at) return;
    const uint8_t* segment = data + at + 2;
    at += length;
    switch (marker) {
      case 0xC0: case 0xC1: case 0xC2: case 0xC9: case 0xCA:
        if (!ReadFrame(segment, length - 2, marker, frame)) return;
        break;
      case 0xC3: case 0xC5: case 0xC6: case 0xC7: case 0xCB: case 0xCD: case 0xCE: case 0xCF:
      case 0xDC: case 0xDE: case 0xDF:  // lossless or hierarchical coding, DNL, DHP, EXP
        return;
      case 0xDA: {
        size_t next = size;
        const size_t coded = EntropyBytes(data, size, at, next);
        // A scan cut off by the end of the data is libjpeg's to report.
        if (next == size) return;
        if (!CheckScan(segment, length - 2, frame, coded)) return;
        at = next;
        break;
      }
      default: break;  // tables, restart interval, application data, comments
    }
  }
  if (!ended || !frame.Found) return;
  for (int k = 0; k < frame.Count; ++k)
    if (!frame.Components[k].DcCoded)
      FailScans("no scan codes the DC coefficients of component " + std::to_string(frame.Components[k].Id));
}

}  // namespace bitmap32_io
