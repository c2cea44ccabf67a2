#pragma once
// Input text quoted in a message to the user. A message box lays out all the
// text it is given, so a quote of a long field or a pasted text would keep
// the box from appearing for seconds and run off its edge; a message quotes
// only the head of such a text.

#include <cstddef>
#include <string>
#include <string_view>

// The most characters of a text that a message quotes.
inline constexpr std::size_t kMessageQuoteChars = 40;

// Text as a message quotes it: whole when it has at most kMessageQuoteChars
// characters, else its first kMessageQuoteChars followed by "…". Characters
// are those of UTF-8 and the cut falls between two of them; each stretch of
// bytes that is no UTF-8 character (the longest start of one, or a single
// byte) counts as one character and is quoted as U+FFFD, so the quote is
// valid UTF-8 of at most 4 * kMessageQuoteChars + 3 bytes.
std::string MessageQuote(std::string_view Text);
