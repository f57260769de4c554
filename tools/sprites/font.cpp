/*
 * Draws text by looking up a pattern of fifteen digits for each character and blending a square of
 * px by px image pixels for every '1'. A character takes four font pixels across, three of glyph
 * and one of gap. draw_label and label_width both rely on that step, so a change to one must be
 * made in the other or layouts will no longer match the drawing.
 */
#include "tools/sprites/font.h"

namespace kelvo::paint {

namespace {

// Each glyph is five rows of three bits, top row first.
const char* glyph(char ch) {
    // 'l' is "100 100 100 100 111" without the spaces: four rows with the left pixel set, then a
    // full bottom row. Each string needs all fifteen digits, because draw_label indexes it without
    // checking its length.
    switch (ch) {
        case 'a':
            return "010101111101101";
        case 'b':
            return "110101110101110";
        case 'c':
            return "011100100100011";
        case 'd':
            return "110101101101110";
        case 'e':
            return "111100110100111";
        case 'f':
            return "111100110100100";
        case 'g':
            return "011100101101011";
        case 'h':
            return "101101111101101";
        case 'i':
            return "111010010010111";
        case 'j':
            return "001001001101010";
        case 'k':
            return "101101110101101";
        case 'l':
            return "100100100100111";
        case 'm':
            return "101111111101101";
        case 'n':
            return "110101101101101";
        case 'o':
            return "010101101101010";
        case 'p':
            return "110101110100100";
        case 'q':
            return "010101101110011";
        case 'r':
            return "110101110101101";
        case 's':
            return "011100010001110";
        case 't':
            return "111010010010010";
        case 'u':
            return "101101101101111";
        case 'v':
            return "101101101101010";
        case 'w':
            return "101101111111101";
        case 'x':
            return "101101010101101";
        case 'y':
            return "101101010010010";
        case 'z':
            return "111001010100111";
        case '0':
            return "111101101101111";
        case '1':
            return "010110010010111";
        case '2':
            return "110001010100111";
        case '3':
            return "110001010001110";
        case '4':
            return "101101111001001";
        case '5':
            return "111100110001110";
        case '6':
            return "011100111101111";
        case '7':
            return "111001010010010";
        case '8':
            return "111101111101111";
        case '9':
            return "111101111001110";
        case '_':
            return "000000000000111";
        case '/':
            return "001001010100100";
        case '.':
            return "000000000000010";
        case '-':
            return "000000111000000";
        // Spaces, capitals and other characters without a pattern give an empty cell that still
        // takes its full width.
        default:
            return "000000000000000";
    }
}

}  // namespace

void draw_label(Canvas& c, int x, int y, const std::string& text, Col color, int px) {
    // The loop counts bytes, so a UTF-8 letter of two bytes leaves two empty cells. At px 2 the
    // third character starts 2 * 4 * 2 = 16 pixels after x.
    for (size_t i = 0; i < text.size(); ++i) {
        const char* g = glyph(text[i]);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (g[r * 3 + k] == '1')
                    for (int dy = 0; dy < px; ++dy)
                        for (int dx = 0; dx < px; ++dx)
                            c.blend(x + (static_cast<int>(i) * 4 + k) * px + dx, y + r * px + dy, color, 1.0f);
    }
}

// The gap after the last character is counted: "abc" at px 1 measures 12, though its glyphs cover
// 11.
int label_width(const std::string& text, int px) { return static_cast<int>(text.size()) * 4 * px; }

}  // namespace kelvo::paint
