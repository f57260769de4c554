#pragma once
// Lays text out in lines: measuring, wrapping at a width, alignment and clipping with an ellipsis.
// Positions are in pixels at the requested size, with (0, 0) the top-left of the text box and the
// first baseline at the font's ascent. '\n' always starts a new line.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font.h"

namespace kelvo {

// Horizontal placement of each line inside the text box.
enum class TextAlign { Left, Center, Right };

// How to lay a text out.
struct TextLayoutOptions {
    float size = 16.0f;      // pixel size (em height)
    float max_width = 0.0f;  // 0: no limit; otherwise the box width that wrap, ellipsis and align use
    bool wrap = false;       // break lines at spaces (or inside a word longer than the width)
    bool ellipsis = false;   // cut lines that still overflow and end them with "…"
    int max_lines = 0;       // 0: any; with wrap, the last allowed line takes the ellipsis
    TextAlign align = TextAlign::Left;
    float line_spacing = 1.0f;  // multiplies the font's line height
};

// One glyph quad of a laid-out text.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 position;  // top-left of the glyph's atlas quad
    Vec2 size;
};

// One line of a laid-out text.
struct TextLine {
    size_t first_glyph = 0;
    size_t glyph_count = 0;
    float width = 0.0f;
    float baseline = 0.0f;
    std::string text;  // the line's characters (after wrapping and ellipsis)
};

// The result of layout_text(); reused between calls.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size;  // widest line by the total line height
};

// Lays `text` out into `out`, reusing its storage.
void layout_text(Font& font, std::string_view text, const TextLayoutOptions& options, TextLayout& out);
// Size of the text on one line per '\n', without wrapping.
Vec2 measure_text(Font& font, std::string_view text, float size);
// The lines `text` wraps into at `width`.
std::vector<std::string> wrap_text(Font& font, std::string_view text, float size, float width);
// `text` cut to fit `width` on one line, ending in "…" when it had to be cut.
std::string elide_text(Font& font, std::string_view text, float size, float width);

}  // namespace kelvo
