#pragma once
// libjpeg's errors and warnings as the JPEG readers and writers above take
// them (the bitmap reader and writer, the PDF writer's check and recoding).
//
// libjpeg reports a fatal error through error_exit, which by default ends the
// process; here it jumps back to the caller's setjmp on Return with the
// message in Message. libjpeg goes on past damaged data with a warning,
// filling what is missing with grey; here the warnings of damage (a premature
// end, a marker inside the data, bad Huffman or arithmetic codes, lost
// restart markers) are fatal errors too, so nothing damaged is taken whole.
// Other warnings (extraneous bytes between markers, a bad ICC profile,
// unknown JFIF or Adobe versions) leave the image whole and are ignored;
// trace messages are never printed. The jump must cross no frame with
// something to destroy.

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

struct TJpegErrorManager {
  jpeg_error_mgr Public;  // first member: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf Return;
  char Message[JMSG_LENGTH_MAX];
};

// Readies `manager` as above, with no message yet, and returns what the
// decompressor's or compressor's `err` is set to; the caller still sets the
// jump target. A caller may then put an error_exit of its own in
// manager.Public that ends in JpegFail.
jpeg_error_mgr* InstallJpegErrorManager(TJpegErrorManager& manager);

// Formats libjpeg's current message into the manager's Message and jumps to
// its Return.
[[noreturn]] void JpegFail(j_common_ptr info);
