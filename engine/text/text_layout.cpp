/*
 * Lays out text in two stages per paragraph: characters are measured and split into index ranges,
 * then each range is cut if needed and placed as glyph quads. Kerning and advances are scaled
 * once, up front, so wrapping, eliding and placing work from the same numbers. Alignment comes
 * last because without a width limit the box is the widest line, known only at the end.
 * measure_text(), wrap_text() and elide_text() are thin calls to layout_text() with different
 * options. Placed glyphs point into the font, so a layout must not outlive it.
 */
#include "engine/text/text_layout.h"

#include "engine/text/utf8.h"

namespace kelvo {

namespace {

constexpr char32_t ELLIPSIS = 0x2026;

struct Char {
    char32_t cp;
    const Glyph* glyph;
    float kern;  // adjustment against the previous character of the paragraph
    float advance;
};

bool is_space(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0; }

// Skips the kerning of the first character, which refers to a character before the range.
// Placement does the same, so the measured and drawn widths agree.
float range_width(const std::vector<Char>& chars, size_t b, size_t e) {
    float w = 0.0f;
    for (size_t i = b; i < e; ++i) w += chars[i].advance + (i > b ? chars[i].kern : 0.0f);
    return w;
}

// A half-open span of chars that becomes one line; elide asks for an ellipsis after it.
struct Range {
    size_t begin, end;
    bool elide;
};

}  // namespace

void layout_text(Font& font, std::string_view text, const TextLayoutOptions& opt, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = {};
    const float s = opt.size / Font::BASE_SIZE;
    const float line_h = font.line_height(opt.size) * opt.line_spacing;
    const Glyph& ellipsis = font.glyph(ELLIPSIS);
    const float ellipsis_w = ellipsis.advance * s;
    const bool limited = opt.max_width > 0.0f;

    std::vector<Char> chars;
    std::vector<Range> ranges;
    bool stop = false;
    size_t pos = 0;
    // The <= lets empty text give one empty line and "a\n" give a second one; a text with no
    // newline left sets pos past the size to end the loop.
    while (!stop && pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;

        chars.clear();
        const Glyph* prev = nullptr;
        for (size_t i = 0; i < para.size();) {
            char32_t cp = utf8::next(para, i);
            if (cp == '\r') continue;
            const Glyph& g = font.glyph(cp);
            float kern = prev ? font.kerning(*prev, g) * s : 0.0f;
            chars.push_back({cp, &g, kern, g.advance * s});
            prev = &g;
        }
        // Break the paragraph into line ranges.
        ranges.clear();
        size_t b = 0;
        if (opt.wrap && limited) {
            while (b < chars.size()) {
                float w = 0.0f;
                size_t e = b, last_space = SIZE_MAX;
                for (; e < chars.size(); ++e) {
                    // Kerning does not count for the first character of a line.
                    float add = chars[e].advance + (e > b ? chars[e].kern : 0.0f);
                    // Spaces never force a break, so they may hang past the width. The e > b test
                    // below puts at least one character on each line, so a glyph wider than the
                    // box cannot stall the loop.
                    if (is_space(chars[e].cp))
                        last_space = e;
                    else if (w + add > opt.max_width && e > b)
                        break;
                    w += add;
                }
                size_t next = e;
                if (e < chars.size()) {
                    // Go back to the last space, if there is one, else split the word here. With
                    // advances of 10 and a width of 40, "ab cd" overflows at 'd' (index 4); the
                    // space at 2 ends the line and the next starts at 3.
                    if (last_space != SIZE_MAX && last_space > b) {
                        e = last_space;
                        next = last_space + 1;
                    }
                }
                while (e > b && is_space(chars[e - 1].cp)) --e;  // trailing spaces take no room
                ranges.push_back({b, e, false});
                b = next;
                while (b < chars.size() && is_space(chars[b].cp)) ++b;
            }
            // An empty paragraph still takes up a line.
            if (chars.empty()) ranges.push_back({0, 0, false});
        } else {
            ranges.push_back({0, chars.size(), false});
        }

        for (size_t ri = 0; ri < ranges.size(); ++ri) {
            Range r = ranges[ri];
            bool last_allowed = opt.max_lines > 0 && static_cast<int>(out.lines.size()) + 1 >= opt.max_lines;
            bool more_after = ri + 1 < ranges.size() || pos <= text.size();
            // Take the rest of the paragraph back into this line, so the cut below fills the width
            // instead of stopping at the wrap point.
            if (last_allowed && more_after && opt.ellipsis) r.elide = true, r.end = chars.size();
            float w = range_width(chars, r.begin, r.end);
            if (opt.ellipsis && limited && (r.elide || w > opt.max_width)) {
                // Drop characters until the rest and the ellipsis fit, then drop spaces so the
                // ellipsis follows a visible character. In a box narrower than the ellipsis, the
                // ellipsis alone remains.
                r.elide = true;
                while (r.end > r.begin && range_width(chars, r.begin, r.end) + ellipsis_w > opt.max_width) --r.end;
                while (r.end > r.begin && is_space(chars[r.end - 1].cp)) --r.end;
                w = range_width(chars, r.begin, r.end) + ellipsis_w;
            }
            TextLine line;
            line.first_glyph = out.glyphs.size();
            line.width = w;
            // Line numbers run on across paragraphs because out.lines holds all earlier lines.
            line.baseline = font.ascent() * s + line_h * static_cast<float>(out.lines.size());
            float x = 0.0f;
            auto place = [&](const Glyph& g) {
                // Blank glyphs get no quad but still move the pen, so glyph_count can be less than
                // the number of characters.
                if (g.width > 0) {
                    out.glyphs.push_back(
                        {&g, Vec2{x + g.x_offset * s, line.baseline + g.y_offset * s}, Vec2{g.width * s, g.height * s}});
                }
            };
            for (size_t i = r.begin; i < r.end; ++i) {
                if (i > r.begin) x += chars[i].kern;
                place(*chars[i].glyph);
                utf8::append(line.text, chars[i].cp);
                x += chars[i].advance;
            }
            if (r.elide) {
                place(ellipsis);
                utf8::append(line.text, ELLIPSIS);
            }
            line.glyph_count = out.glyphs.size() - line.first_glyph;
            out.size.x = std::max(out.size.x, w);
            out.lines.push_back(std::move(line));
            if (last_allowed) {
                // Ends the paragraph loop as well; the break leaves only the range loop.
                stop = true;
                break;
            }
        }
    }
    out.size.y = line_h * static_cast<float>(out.lines.size());

    // Alignment shifts whole lines inside the box (the given width, else the widest line).
    float box = limited ? opt.max_width : out.size.x;
    if (opt.align != TextAlign::Left) {
        for (auto& line : out.lines) {
            float dx = box - line.width;
            if (opt.align == TextAlign::Center) dx *= 0.5f;
            for (size_t i = 0; i < line.glyph_count; ++i) out.glyphs[line.first_glyph + i].position.x += dx;
        }
    }
}

Vec2 measure_text(Font& font, std::string_view text, float size) {
    TextLayout l;
    layout_text(font, text, TextLayoutOptions{.size = size}, l);
    return l.size;
}

std::vector<std::string> wrap_text(Font& font, std::string_view text, float size, float width) {
    TextLayout l;
    layout_text(font, text, TextLayoutOptions{.size = size, .max_width = width, .wrap = true}, l);
    std::vector<std::string> lines;
    for (auto& line : l.lines) lines.push_back(line.text);
    return lines;
}

std::string elide_text(Font& font, std::string_view text, float size, float width) {
    TextLayout l;
    layout_text(font, text, TextLayoutOptions{.size = size, .max_width = width, .ellipsis = true}, l);
    // Only the first line is returned, so text after a '\n' is dropped. A width of 0 or less means
    // no limit and leaves the line uncut.
    return l.lines.empty() ? std::string{} : l.lines.front().text;
}

}  // namespace kelvo
