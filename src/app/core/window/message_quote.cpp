#include "app/core/window/message_quote.h"

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The bytes of the UTF-8 character at the front of Text (not empty), and
// whether they are one: a well-formed character, or the longest start of one
// that breaks off (at least one byte), as Unicode's well-formed byte
// sequences define them (no overlong forms, surrogates or code points beyond
// U+10FFFF).
struct TCharBytes {
  std::size_t Size;
  bool Valid;
};

TCharBytes FrontChar(std::string_view Text) noexcept {
  const auto lead = static_cast<unsigned char>(Text.front());
  if (lead < 0x80) return {1, true};
  std::size_t size = 0;
  // The range of the first continuation byte; later ones are 80..BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t k = 1; k < size; ++k) {
    if (k >= Text.size()) return {k, false};
    const auto byte = static_cast<unsigned char>(Text[k]);
    if (byte < low || byte > high) return {k, false};
    low = 0x80;
    high = 0xBF;
  }
  return {size, true};
}

}  // namespace

std::string MessageQuote(std::string_view Text) {
  std::string quote;
  for (std::size_t chars = 0; !Text.empty(); ++chars) {
    if (chars == kMessageQuoteChars) {
      quote += kEllipsis;
      break;
    }
    const TCharBytes c = FrontChar(Text);
    quote += c.Valid ? Text.substr(0, c.Size) : kReplacement;
    Text.remove_prefix(c.Size);
  }
  return quote;
}
