#pragma once
// Room rows as authored: UTF-8 text, one character per 16-px cell. Columns count code points, so an
// accented letter or a «» in a room file is one cell, never two.

#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

using RoomRows = std::vector<std::string>;

namespace room_text {

// Decodes one row into code points; a malformed byte becomes U+FFFD so it is reported, not skipped.
std::u32string decode(std::string_view row);
// One code point back to UTF-8 (for messages and marker names).
std::string encode(char32_t c);
// Length of a row in code points.
int length(std::string_view row);

}  // namespace room_text
}  // namespace kelvo
