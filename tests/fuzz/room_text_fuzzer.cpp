// Feeds arbitrary bytes to the room text reader as a room file: split into rows, checked for stray
// characters and scanned into solids and markers, as every room of a level is. Beyond "never
// crash", the pieces must agree with one another: a character that decodes cleanly encodes back to
// the very bytes it came from (so no byte sequence passes for a character it does not spell), the
// scan accounts for every cell of the decoded rows, and the stray check names the first refused one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/levels/room_text.h"

using namespace kelvo;

namespace {

// A legend of our own: the property under test is the reporting, not the game's alphabet.
bool accepted(char32_t c) { return c == U'.' || c == U' ' || c == U'#' || (c >= U'A' && c <= U'Z') || c == U'ñ'; }

void check_row(const std::string& row, const std::u32string& cells) {
    if (row.find('\n') != std::string::npos) std::abort();
    if (static_cast<int>(cells.size()) != room_text::length(row)) std::abort();
    std::string back;
    bool clean = true;
    for (char32_t c : cells) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
        clean = clean && c != room_text::REPLACEMENT;
        back += room_text::encode(c);
    }
    if (clean && back != row) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RoomRows rows = room_text::split(text);
    if (rows.size() > text.size() + 1) std::abort();

    std::vector<std::u32string> decoded;
    int cols = 0, cells = 0, solid_cells = 0, empty_cells = 0;
    for (const std::string& row : rows) {
        decoded.push_back(room_text::decode(row));
        check_row(row, decoded.back());
        cols = std::max(cols, static_cast<int>(decoded.back().size()));
        for (char32_t c : decoded.back()) {
            ++cells;
            solid_cells += c == U'#';
            empty_cells += c == U'.' || c == U' ';
        }
    }

    std::vector<SolidCell> solids;
    MarkerTable markers;
    const CellSize grid = room_text::scan(rows, solids, markers);
    if (grid.rows != static_cast<int>(rows.size()) || grid.cols != cols) std::abort();
    if (static_cast<int>(solids.size()) != solid_cells) std::abort();
    for (const SolidCell& s : solids) {
        if (decoded[s.row][s.col] != U'#') std::abort();
        const bool open_above =
            s.row == 0 || s.col >= static_cast<int>(decoded[s.row - 1].size()) || decoded[s.row - 1][s.col] != U'#';
        if (s.top != open_above) std::abort();
    }
    int marked = 0;
    for (const auto& [c, centres] : markers) {
        if (c == U'#' || c == U'.' || c == U' ' || centres.empty()) std::abort();
        for (const Vec2& p : centres) {
            const int col = static_cast<int>(p.x) / units::TILE, row = static_cast<int>(p.y) / units::TILE;
            if (row >= grid.rows || col >= static_cast<int>(decoded[row].size()) || decoded[row][col] != c) std::abort();
            ++marked;
        }
    }
    if (marked + solid_cells + empty_cells != cells) std::abort();

    const std::string stray = room_text::first_stray(rows, "f", accepted);
    int first_row = 0, first_col = 0;
    for (size_t r = 0; r < decoded.size() && !first_row; ++r)
        for (size_t c = 0; c < decoded[r].size(); ++c)
            if (!accepted(decoded[r][c])) {
                first_row = static_cast<int>(r) + 1;
                first_col = static_cast<int>(c) + 1;
                break;
            }
    int said_row = 0, said_col = 0;
    if (!stray.empty() && std::sscanf(stray.c_str(), "f: fila %d, columna %d:", &said_row, &said_col) != 2) std::abort();
    if (said_row != first_row || said_col != first_col) std::abort();
    return 0;
}
