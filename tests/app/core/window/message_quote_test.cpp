// Quoting input in messages: the head of a long text, cut between UTF-8
// characters, bytes that are no UTF-8 as U+FFFD; and the typed-number
// messages, which quote through it.
#include "app/core/window/message_quote.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/window/typed_numbers.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD
const std::string kE2 = "\xC3\xA9";       // é, two bytes
const std::string kE3 = "\xE2\x82\xAC";   // €, three bytes
const std::string kE4 = "\xF0\x9F\x98\x80";  // U+1F600, four bytes

std::string Times(std::size_t n, const std::string& s) {
  std::string out;
  for (std::size_t k = 0; k < n; ++k) out += s;
  return out;
}

const std::string k39 = std::string(39, 'a');
const std::string k40 = std::string(40, 'a');

}  // namespace

TEST(MessageQuote, KeepsShortTextsAndCutsLongOnesBetweenCharacters) {
  struct TCase {
    std::string Text;
    std::string Quote;
  };
  const TCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {k40, k40},
      {k40 + "b", k40 + kEllipsis},
      // Characters count, not bytes: 40 of each size are kept whole.
      {Times(40, kE2), Times(40, kE2)},
      {Times(40, kE4), Times(40, kE4)},
      {Times(41, kE3), Times(40, kE3) + kEllipsis},
      // The 40th character is a multi-byte one: the cut falls after it.
      {k39 + kE2 + "b", k39 + kE2 + kEllipsis},
      {k39 + kE3 + kE3, k39 + kE3 + kEllipsis},
      {k39 + kE4 + "b", k39 + kE4 + kEllipsis},
      // The 41st character is a multi-byte one: none of its bytes is kept.
      {k40 + kE4, k40 + kEllipsis},
      // Bytes that are no UTF-8 character: each lone byte, and each start of
      // a character that breaks off, is one U+FFFD.
      {"\xFF", kBad},
      {"a\x80" "b", "a" + kBad + "b"},
      {"\xE2\x82", kBad},
      {"\xE2\x82x", kBad + "x"},
      {"\xF0\x9F\x98" "b", kBad + "b"},
      {"\xC0\x80", kBad + kBad},                 // overlong form of U+0000
      {"\xE0\x80\x80", kBad + kBad + kBad},      // overlong three-byte form
      {"\xED\xA0\x80", kBad + kBad + kBad},      // a surrogate
      {"\xF4\x90\x80\x80", Times(4, kBad)},      // beyond U+10FFFF
      {"\xF5\x80", kBad + kBad},
      {std::string(1000, '\xFE'), Times(40, kBad) + kEllipsis},
      {std::string(39, '\x80') + kE3 + "x", Times(39, kBad) + kE3 + kEllipsis},
      // The highest code point and the edges of the surrogate gap are kept.
      {"\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80", "\xF4\x8F\xBF\xBF\xED\x9F\xBF\xEE\x80\x80"},
      // A NUL byte is a character like any other.
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 60));
    EXPECT_EQ(MessageQuote(c.Text), c.Quote);
  }
}

TEST(MessageQuote, AMillionCharactersGiveAShortQuote) {
  const std::string digits(1'000'000, '7');
  EXPECT_EQ(MessageQuote(digits), std::string(40, '7') + kEllipsis);
  EXPECT_LE(MessageQuote(Times(250'000, kE4)).size(), 4 * kMessageQuoteChars + 3);
}

TEST(MessageQuote, TypedNumberMessagesQuoteTheHeadOfTheText) {
  struct TCase {
    std::string Text;
    std::string Quoted;
  };
  const TCase cases[] = {
      {"abc", "abc"},
      {std::string(1'000'000, '1') + "x", std::string(40, '1') + kEllipsis},
      {"1" + std::string(500, '\xFF'), "1" + Times(39, kBad) + kEllipsis},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Quoted);
    try {
      (void)StrToFloat(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.Quoted + "' is not a valid floating point value");
    }
    try {
      (void)StrToInt(c.Text);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.Quoted + "' is not a valid integer value");
    }
  }
}
