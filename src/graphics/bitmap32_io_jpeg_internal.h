#pragma once
// What the JPEG reader learns from a walk over the file's markers before
// libjpeg allocates the image's memory.

#include <cstdint>
#include <span>

namespace bitmap32_io {

// Raises EBitmapIOError ("Invalid JPEG image: ...") when the markers show
// that the data cannot hold the image its frame declares: a Huffman-coded
// scan with fewer bits than its blocks need at the least (2 a block in a
// sequential scan, 1 in a progressive DC scan; a scan cut off by the end of
// the data has only the bytes it holds), or a component whose DC
// coefficients no scan codes (its image data is missing). Where the data
// ends before the end marker, the reason is libjpeg's for that ("Premature
// end of JPEG file"), as for any file cut short. The markers are read as
// libjpeg reads them, scan selectors matched to components as libjpeg
// matches them (repeated component ids included), stray bytes and DNL
// segments stepped over, up to where libjpeg stops reading: the end marker,
// the end of the data, or a marker libjpeg refuses. So each refusal is of a
// file libjpeg itself fails or warns on, but for a component that no scan
// codes at all, which libjpeg would show grey without a word. Answers
// without a verdict when there is no frame the walk follows (libjpeg refuses
// those before allocating anything for the image).
void CheckJpegScans(std::span<const uint8_t> bytes);

}  // namespace bitmap32_io
