/*
 * Turns a room's text into solid cells and marker positions, and finds the first character a
 * caller refuses. split cuts the text into rows; first_stray and scan each decode those rows for
 * themselves, so neither needs the other to have run. Every reading goes through next, so lengths,
 * columns and cells agree on what one character is.
 */
#include "game/levels/room_text.h"

#include <algorithm>
#include <cstdio>

namespace kelvo::room_text {

namespace {

constexpr char32_t SOLID = U'#';

// The smallest code point each length may carry; anything below is an overlong form.
constexpr char32_t MIN_OF_LENGTH[4] = {0, 0x80, 0x800, 0x10000};

// Reads one code point at `i`, advancing it; returns REPLACEMENT for any malformed sequence.
char32_t next(std::string_view s, size_t& i) {
    // Needs i < s.size(). At least this byte is always consumed, so the callers' loops end even on
    // malformed input.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0)
        extra = 1, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
        extra = 2, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
        extra = 3, c = b & 0x07;
    else
        return REPLACEMENT;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is left unread and starts the next character: 0xC3
        // followed by "A" gives REPLACEMENT, then "A".
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return REPLACEMENT;
        // Each continuation byte adds six low bits: C3 B1 starts at 3 and becomes 3 * 64 + 0x31 =
        // 0xF1, "ñ".
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // An overlong form would let "C0 A3" stand for "#" and slip past every check made on bytes.
    if (c < MIN_OF_LENGTH[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return REPLACEMENT;
    return c;
}

// An empty row counts as blank too, since all_of holds over nothing; split relies on that.
bool is_blank(std::string_view row) {
    return std::all_of(row.begin(), row.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; });
}

bool is_empty_cell(char32_t c) { return c == U'.' || c == U' '; }

}  // namespace

std::u32string decode(std::string_view row) {
    std::u32string out;
    // Bytes are an upper bound on code points, so the pushes below never reallocate.
    out.reserve(row.size());
    size_t i = 0;
    while (i < row.size()) out.push_back(next(row, i));
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int length(std::string_view row) {
    int n = 0;
    size_t i = 0;
    while (i < row.size()) {
        next(row, i);
        ++n;
    }
    return n;
}

RoomRows split(std::string_view text) {
    RoomRows rows;
    size_t start = 0;
    // The bound includes text.size(), so "ab\n" yields "ab" and then an empty row, which the
    // trailing trim removes; empty text ends as no rows the same way.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        rows.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    while (!rows.empty() && is_blank(rows.back())) rows.pop_back();
    return rows;
}

std::string first_stray(const RoomRows& rows, std::string_view source, const std::function<bool(char32_t)>& accepted) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::u32string cells = decode(rows[r]);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (accepted(cells[c])) continue;
            const std::string name = source.empty() ? std::string("(sala)") : std::string(source);
            const std::string ch = encode(cells[c]);
            char buf[512];
            std::snprintf(buf, sizeof buf, "%s: fila %d, columna %d: carácter desconocido «%s»", name.c_str(),
                          static_cast<int>(r + 1), static_cast<int>(c + 1), ch.c_str());
            return buf;
        }
    }
    return {};
}

CellSize scan(const RoomRows& rows, std::vector<SolidCell>& solids, MarkerTable& markers) {
    // All rows are decoded before the walk because the top-tile test looks at the row above by
    // character column, which byte offsets would not give.
    std::vector<std::u32string> decoded;
    decoded.reserve(rows.size());
    int cols = 0;
    for (const std::string& row : rows) {
        decoded.push_back(decode(row));
        cols = std::max(cols, static_cast<int>(decoded.back().size()));
    }
    solids.clear();
    // Only the lists are emptied here, keeping their buffers for markers that appear again.
    for (auto& [c, list] : markers) list.clear();
    const int row_count = static_cast<int>(rows.size());
    for (int y = 0; y < row_count; ++y) {
        const std::u32string& line = decoded[y];
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            const char32_t c = line[x];
            if (c == SOLID) {
                // Only the text decides: a shorter row above counts as open sky.
                const bool open_above = y == 0 || x >= static_cast<int>(decoded[y - 1].size()) || decoded[y - 1][x] != SOLID;
                solids.push_back(SolidCell{x, y, open_above});
            } else if (!is_empty_cell(c)) {
                // With 16-px tiles, column 2 of row 0 gives the centre (40, 8).
                markers[c].push_back(Vec2{x * units::TILE + units::TILE / 2.0f, y * units::TILE + units::TILE / 2.0f});
            }
        }
    }
    // Drops markers left over from an earlier scan that this room lacks, so every key present has
    // at least one position.
    std::erase_if(markers, [](const auto& kv) { return kv.second.empty(); });
    return CellSize{cols, row_count};
}

}  // namespace kelvo::room_text
