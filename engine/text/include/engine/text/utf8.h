#pragma once
// UTF-8 decoding for text drawing. Malformed input (stray continuation bytes, overlong or truncated
// sequences, surrogates) decodes to U+FFFD one byte at a time, so bad data never stalls a loop.

#include <string>
#include <string_view>

namespace kelvo::utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at `i` and advances `i` past it (by at least one byte).
char32_t next(std::string_view text, size_t& i);
// Appends the UTF-8 form of `cp` (invalid code points become U+FFFD).
void append(std::string& out, char32_t cp);
// Number of code points.
size_t length(std::string_view text);

}  // namespace kelvo::utf8
