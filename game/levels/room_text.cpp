#include "game/levels/room_text.h"

namespace kelvo::room_text {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

// Reads one code point at `i`, advancing it; returns REPLACEMENT for any malformed sequence.
char32_t next(std::string_view s, size_t& i) {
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
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return REPLACEMENT;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}
}  // namespace

std::u32string decode(std::string_view row) {
    std::u32string out;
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

}  // namespace kelvo::room_text
