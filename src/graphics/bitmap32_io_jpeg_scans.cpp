// The walk over a JPEG's markers: frame, scan headers and the length of each
// scan's entropy-coded data, found with memchr (a fraction of a percent of a
// decode). libjpeg allocates a progressive file's coefficients for the
// declared size before it reads a scan, and a few bytes can declare 2^28
// pixels; the walk refuses, first, what could never fill them. It reads the
// markers as libjpeg's marker reader does (jdmarker.c), up to where libjpeg
// stops reading: the end marker, the end of the data, or a marker libjpeg
// refuses. What it steps over, libjpeg steps over; where the two could part,
// libjpeg warns or fails on the file itself.
#include "graphics/bitmap32_io_jpeg_internal.h"

#include <algorithm>
#include <array>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstring>
#include <string>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the message used below.
#include <jerror.h>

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
// the walk does not follow. libjpeg refuses each of those before it
// allocates coefficients: a bad length, sampling factor or size in its
// header read, and more than 4 components when it sets up the colour
// conversion (as it does 2, which the walk follows).
bool ReadFrame(const uint8_t* p, uint32_t length, uint8_t marker, TFrame& frame) {
  if (length < 6) return false;
  const int count = p[5];
  if (count < 1 || count > 4 || length != 6 + 3u * count) return false;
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
  frame.Found = frame.Width > 0 && frame.Height > 0;
  return frame.Found;
}

// The position of the next marker's code from `at` on, or `size` when the
// data ends first. As libjpeg between segments: bytes other than 0xFF, and
// 0xFF 0x00 pairs, are skipped (libjpeg warns of extraneous data and goes
// on), and so are 0xFF fill bytes before the code.
size_t NextMarker(const uint8_t* data, size_t size, size_t at) {
  while (at < size) {
    const void* hit = std::memchr(data + at, 0xFF, size - at);
    if (hit == nullptr) break;
    at = static_cast<size_t>(static_cast<const uint8_t*>(hit) - data) + 1;
    while (at < size && data[at] == 0xFF) ++at;
    if (at < size && data[at] != 0x00) return at;
    ++at;
  }
  return size;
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

// The frame components a scan header names, as libjpeg matches them (frames
// that repeat an id exist): the selector in place i names the first component
// with its id from the i-th on, and a selector naming none, or a component
// named twice, is libjpeg's error. So with ids 1, 1, 1 an interleaved scan
// codes all three and a scan of one component always the first. Where
// libjpeg refuses the header, the refusal (its message code and parameter).
struct TRefusal {
  int Code = 0;  // 0: none
  int Parameter = 0;
};
TRefusal ScanComponents(const uint8_t* p, uint32_t length, const TFrame& frame, std::array<int, 4>& named,
                        int& count) {
  count = length < 1 ? 0 : p[0];
  if (count < 1 || count > 4 || length != 4 + 2u * count) return {JERR_BAD_LENGTH};
  for (int i = 0; i < count; ++i) {
    const uint8_t id = p[1 + 2 * i];
    int k = i;
    while (k < frame.Count && frame.Components[k].Id != id) ++k;
    if (k == frame.Count || std::find(named.begin(), named.begin() + i, k) != named.begin() + i)
      return {JERR_BAD_COMPONENT_ID, id};
    named[i] = k;
  }
  return {};
}

// Whether a scan's coded data can hold its blocks; counts the components
// whose DC coefficients it codes.
bool EnoughBits(const uint8_t* p, const std::array<int, 4>& named, int count, TFrame& frame, size_t codedBytes) {
  const uint8_t spectralStart = p[1 + 2 * count];
  // Bits each block needs at the least: a Huffman code is at least 1 bit; a
  // sequential block codes its DC and then at least an end of block, a
  // progressive DC scan one code (or, refining, one bit) a block, and an AC
  // scan can end a whole band of blocks in a few bits.
  const uint64_t bitsPerBlock = !frame.Huffman ? 0 : !frame.Progressive ? 2 : spectralStart == 0 ? 1 : 0;
  uint64_t leastBits = 0;
  for (int i = 0; i < count; ++i) {
    TComponent& component = frame.Components[named[i]];
    // libjpeg decodes every sequential scan as whole blocks, whatever its
    // spectral selection says (some files have 0 there).
    if (!frame.Progressive || spectralStart == 0) component.DcCoded = true;
    leastBits += bitsPerBlock * frame.Blocks(component);
  }
  return leastBits <= 8 * uint64_t{codedBytes};
}

// The reason to refuse a frame with a component whose DC coefficients no scan
// codes, naming it by its id (and, where the id repeats, by its place); empty
// when there is none.
std::string UncodedComponent(const TFrame& frame) {
  for (int k = 0; k < frame.Count; ++k) {
    const TComponent& c = frame.Components[k];
    if (c.DcCoded) continue;
    std::string name = std::to_string(c.Id);
    const auto sameId = [&c](const TComponent& other) { return other.Id == c.Id; };
    if (std::count_if(frame.Components.begin(), frame.Components.begin() + frame.Count, sameId) > 1)
      name += " (the frame's component " + std::to_string(k + 1) + " of " + std::to_string(frame.Count) + ")";
    return "no scan codes the DC coefficients of component " + name;
  }
  return {};
}

// Frames libjpeg decodes: sequential and progressive, Huffman or arithmetic.
bool IsFrame(uint8_t marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

// Markers with a segment that libjpeg reads: frames it decodes, tables,
// restart interval, scans, DNL, application data and comments. libjpeg
// refuses every other marker but the end marker, restarts and TEM.
bool ReadSegment(uint8_t marker) {
  switch (marker) {
    case 0xC4: case 0xCC: case 0xDB: case 0xDD:              // DHT, DAC, DQT, DRI
    case 0xDA: case 0xDC: case 0xFE:                         // SOS, DNL, COM
      return true;
    default: return IsFrame(marker) || (marker >= 0xE0 && marker <= 0xEF);  // APPn
  }
}

// Segments libjpeg steps over by their length, reading a length below 2 as
// an empty segment.
bool Skipped(uint8_t marker) { return marker == 0xDC || marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF); }

// libjpeg's refusal of a marker without a segment it reads (not the end
// marker): a second SOI, a coding it does not decode, or a marker it does not
// know.
TRefusal RefusalOf(uint8_t marker) {
  if (marker == 0xD8) return {JERR_SOI_DUPLICATE};
  const bool unsupportedFrame = (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC9 &&
                                 marker != 0xCA && marker != 0xCC);
  return {unsupportedFrame ? JERR_SOF_UNSUPPORTED : JERR_UNKNOWN_MARKER, marker};
}

// The walk's place in the data and what it has read so far.
struct TWalk {
  TWalk(const uint8_t* data, size_t size) : Data(data), Size(size) {}

  const uint8_t* Data;
  size_t Size;
  size_t At = 2;
  TFrame Frame;
  // A scan whose coded data cannot hold its blocks.
  bool ShortScan = false;
  // The data ends before libjpeg stops reading otherwise (it then reports a
  // premature end).
  bool Cut = false;
  // The marker or segment libjpeg refuses, where the walk stopped at one.
  TRefusal Refusal;

  bool DataEnds() {
    Cut = true;
    return false;
  }
  bool Refuses(TRefusal refusal) {
    Refusal = refusal;
    return false;
  }

  // Reads the next marker and its segment, a scan's coded data included;
  // false where libjpeg stops reading (at the end marker, at the end of the
  // data, and at a marker or segment that libjpeg refuses) or at a short scan.
  bool ReadMarker() {
    At = NextMarker(Data, Size, At);
    if (At == Size) return DataEnds();
    const uint8_t marker = Data[At++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) return true;  // TEM, RSTn: no segment
    if (!ReadSegment(marker)) return marker != 0xD9 && Refuses(RefusalOf(marker));
    if (IsFrame(marker) && Frame.Found) return Refuses({JERR_SOF_DUPLICATE});
    if (Size - At < 2) return DataEnds();
    const uint32_t length = Word(Data + At);
    if (length < 2 && !Skipped(marker)) return Refuses({JERR_BAD_LENGTH});
    const uint32_t segmentLength = std::max<uint32_t>(length, 2) - 2;
    const uint8_t* segment = Data + At + 2;
    if (segmentLength > Size - At - 2) return DataEnds();
    At += 2 + segmentLength;
    switch (marker) {
      case 0xC0: case 0xC1: case 0xC2: case 0xC9: case 0xCA:
        return ReadFrame(segment, segmentLength, marker, Frame);
      case 0xDA: {
        std::array<int, 4> named{};
        int count = 0;
        if (!Frame.Found) return false;
        const TRefusal refusal = ScanComponents(segment, segmentLength, Frame, named, count);
        if (refusal.Code != 0) return Refuses(refusal);
        size_t next = Size;
        const size_t coded = EntropyBytes(Data, Size, At, next);
        At = next;
        Cut = At == Size;  // a scan cut off by the end of the data has only the bytes it holds
        ShortScan = !EnoughBits(segment, named, count, Frame, coded);
        return !ShortScan && !Cut;
      }
      default: return true;  // tables, restart interval, DNL, application data, comments
    }
  }
};

// libjpeg's own message for `refusal`.
std::string LibjpegMessage(TRefusal refusal) {
  jpeg_error_mgr messages;
  jpeg_common_struct common{};
  common.err = jpeg_std_error(&messages);
  messages.msg_code = refusal.Code;
  messages.msg_parm.i[0] = refusal.Parameter;
  char text[JMSG_LENGTH_MAX];
  messages.format_message(&common, text);
  return text;
}

}  // namespace

namespace bitmap32_io {

void CheckJpegScans(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return;
  TWalk walk(bytes.data(), bytes.size());
  while (walk.ReadMarker()) {
  }
  if (!walk.Frame.Found) return;
  const std::string reason =
      walk.ShortScan ? "too little coded data for " + std::to_string(walk.Frame.Width) + " x " +
                           std::to_string(walk.Frame.Height) + " pixels"
                     : UncodedComponent(walk.Frame);
  if (reason.empty()) return;
  // Data cut short, or a marker libjpeg refuses, gets libjpeg's reason for
  // it: libjpeg gives it for the file too, and a later scan could have coded
  // what the walk found missing.
  if (walk.Cut) FailScans(LibjpegMessage({JWRN_JPEG_EOF}));
  if (walk.Refusal.Code != 0) FailScans(LibjpegMessage(walk.Refusal));
  FailScans(reason);
}

}  // namespace bitmap32_io
