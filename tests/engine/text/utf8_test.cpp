/*
 * Checks UTF-8 decoding of well-formed and malformed input, then encoding and character counting.
 */
#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace kelvo {
namespace {

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        size_t before = i;
        out.push_back(utf8::next(s, i));
        // Every call must consume at least one byte, or this loop would not end on bad input.
        EXPECT_GT(i, before);
    }
    return out;
}

TEST(Utf8, DecodesValidAndReplacesMalformedSequences) {
    const char32_t R = utf8::REPLACEMENT;
    struct Case {
        const char* name;
        std::string in;
        std::u32string out;
    };
    // Malformed input yields one replacement per rejected byte: E2 80 before "a" gives two, then
    // the letter. Some literals are split because a hex escape would take a following "a" or "b"
    // as another digit.
    std::vector<Case> cases = {
        {"ascii", "Hola", U"Hola"},
        {"two bytes", "año ¿¡«»", U"año ¿¡«»"},
        {"three bytes", "—…·×←→↑↓◂▸", U"—…·×←→↑↓◂▸"},
        {"four bytes", "\xF0\x9F\x8E\xA8", U"\U0001F3A8"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"truncated at end", "a\xC3", {U'a', R}},
        {"truncated before ascii",
         "\xE2\x80"
         "a",
         {R, R, U'a'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.in), c.out) << c.name;
}

TEST(Utf8, EncodesBackAndCounts) {
    std::string s;
    for (char32_t cp : std::u32string(U"¿Qué? ñ … ▸ \U0001F3A8")) utf8::append(s, cp);
    EXPECT_EQ(s, "¿Qué? ñ … ▸ \xF0\x9F\x8E\xA8");
    // Counts code points, not bytes: 5 for the word with its marks, 4 spaces and 4 single symbols.
    EXPECT_EQ(utf8::length(s), 13u);
    std::string bad;
    // A lone surrogate is not a character, so U+FFFD is written instead.
    utf8::append(bad, 0xD800);
    EXPECT_EQ(bad, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kelvo
