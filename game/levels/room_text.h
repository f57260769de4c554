#pragma once
// Room rows as authored: UTF-8 text, one character per 16-px cell. Columns count code points, so an
// accented letter or a «» in a room file is one cell, never two. Everything here is plain text work
// (no nodes, no drawing): the level builder turns its results into a room, and the checks and the
// fuzzers read rooms through the very same functions.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/units.h"

namespace kelvo {

using RoomRows = std::vector<std::string>;

// Marker character -> cell centres in room-local pixels, each list in reading order.
using MarkerTable = std::map<char32_t, std::vector<Vec2>>;

// A room's size in cells.
struct CellSize {
    int cols = 0;
    int rows = 0;
    bool operator==(const CellSize&) const = default;
};

// A solid cell of the text, and whether it takes the top tile (open above) or the body tile.
struct SolidCell {
    int col = 0;
    int row = 0;
    bool top = false;
    bool operator==(const SolidCell&) const = default;
};

namespace room_text {

// What a malformed byte decodes to.
inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one row into code points. Every malformed sequence (a stray or missing continuation
// byte, an overlong form such as C0 A3 for "#", a surrogate, a value past U+10FFFF) becomes
// REPLACEMENT, so it is reported, never skipped nor read as another character.
std::u32string decode(std::string_view row);
// One code point back to UTF-8 (for messages and marker names).
std::string encode(char32_t c);
// Length of a row in code points.
int length(std::string_view row);

// The rows of a room text: LF-split, one trailing CR per line dropped, trailing blank rows dropped
// (blank rows at the top or in the middle stay).
RoomRows split(std::string_view text);
// Empty when `accepted` takes every character; else the message for the first one it refuses in
// reading order, naming the source ("(sala)" when empty), row and column from 1 (in characters).
std::string first_stray(const RoomRows& rows, std::string_view source, const std::function<bool(char32_t)>& accepted);
// Reads the grid in reading order: every "#" goes to `solids` (a top tile in row 0, past the end of
// the row above, or under any other character; else a body tile); every other character but "."
// and " " appends its cell centre to `markers`. Both are cleared first (the buffers are kept).
// Returns the size: the longest row in characters by the number of rows.
CellSize scan(const RoomRows& rows, std::vector<SolidCell>& solids, MarkerTable& markers);

}  // namespace room_text
}  // namespace kelvo
