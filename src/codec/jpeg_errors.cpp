/*
 * Turns libjpeg's fatal errors and its warnings of damaged data into a jump to the caller's setjmp
 * carrying the formatted message; other warnings and trace messages are dropped.
 */
#include "codec/jpeg_errors.h"

// jerror.h after jpeglib.h: it names the warnings checked below.
#include <jerror.h>

namespace {

void JpegErrorExit(j_common_ptr info) { JpegFail(info); }

void JpegEmitMessage(j_common_ptr info, int level) {
  // Negative levels are warnings; zero and above are trace messages, never printed.
  if (level >= 0) return;
  switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    // JpegFail never returns, so these cases never fall through to the default.
    case JWRN_ARITH_BAD_CODE: JpegFail(info);
    default: break;
  }
}

}  // namespace

void JpegFail(j_common_ptr info) {
  auto* manager = reinterpret_cast<TJpegErrorManager*>(info->err);
  manager->Public.format_message(info, manager->Message);
  std::longjmp(manager->Return, 1);
}

jpeg_error_mgr* InstallJpegErrorManager(TJpegErrorManager& manager) {
  jpeg_error_mgr* error = jpeg_std_error(&manager.Public);
  error->error_exit = JpegErrorExit;
  error->emit_message = JpegEmitMessage;
  manager.Message[0] = '\0';
  return error;
}
