/*
 * Checks measuring, wrapping, eliding and aligning text with the default font. Expected values are
 * relations, such as fitting a width or doubling with the size, rather than fixed pixel counts, so
 * they do not depend on one font's exact metrics.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/text/text_layout.h"

namespace kelvo {
namespace {

class Layout : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference font
    // without checking it.
    void SetUp() override {
        font = Font::default_font();
        ASSERT_TRUE(font);
    }
    float width(std::string_view s, float size = 16) { return measure_text(*font, s, size).x; }
    std::shared_ptr<Font> font;
};

// Splits on any whitespace, so two texts compare equal whatever the spacing or line breaks between
// their words.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

TEST_F(Layout, MeasureScalesWithSizeAndLines) {
    Vec2 one = measure_text(*font, "Pintura", 16);
    Vec2 two = measure_text(*font, "Pintura", 32);
    EXPECT_GT(one.x, 30.0f);
    EXPECT_NEAR(two.x, one.x * 2.0f, 0.5f);
    Vec2 lines = measure_text(*font, "Pintura\nal óleo", 16);
    EXPECT_NEAR(lines.y, 2.0f * font->line_height(16), 0.01f);
    // The width of several lines is that of the widest, here the first.
    EXPECT_FLOAT_EQ(lines.x, one.x);
    EXPECT_EQ(measure_text(*font, "", 16).x, 0.0f);
}

TEST_F(Layout, WrapKeepsEveryWordAndEveryLineFits) {
    const std::string text = "El héroe restaura los ocho cuadros del Gran Lienzo, uno por uno, con su pincel.";
    for (float w : {60.0f, 120.0f, 250.0f}) {
        auto lines = wrap_text(*font, text, 16, w);
        std::string joined;
        for (auto& l : lines) {
            EXPECT_LE(width(l), w + 0.01f) << "«" << l << "» at " << w;
            EXPECT_FALSE(l.empty());
            EXPECT_NE(l.back(), ' ');
            // Puts back a separator, since lines do not keep the space they were broken at.
            joined += l + " ";
        }
        EXPECT_EQ(words(joined), words(text)) << w;
    }
}

TEST_F(Layout, WordLongerThanTheWidthIsBrokenInsideAndNewlinesAreKept) {
    auto lines = wrap_text(*font, "Supercalifragilístico", 16, 40);
    EXPECT_GT(lines.size(), 2u);
    std::string joined;
    for (auto& l : lines) {
        EXPECT_LE(width(l), 40.01f);
        // No separator this time: the pieces come from one word and must rebuild it exactly, with
        // no hyphen added and no accented letter split or lost.
        joined += l;
    }
    EXPECT_EQ(joined, "Supercalifragilístico");
    EXPECT_EQ(wrap_text(*font, "uno\n\ndos", 16, 300), (std::vector<std::string>{"uno", "", "dos"}));
}

TEST_F(Layout, EllipsisOnlyWhenItMustCut) {
    EXPECT_EQ(elide_text(*font, "Salir", 16, 200), "Salir");
    std::string cut = elide_text(*font, "Plataformas pintadas al óleo", 16, 100);
    EXPECT_LT(cut.size(), std::string("Plataformas pintadas al óleo").size());
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the string are that one
    // character.
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    EXPECT_LE(width(cut), 100.01f);
    EXPECT_EQ(cut.find("  "), std::string::npos);
    // Too narrow even for one letter: just the ellipsis, never a crash.
    EXPECT_EQ(elide_text(*font, "Hola", 16, 1), "…");
}

TEST_F(Layout, MaxLinesEndsTheLastLineWithAnEllipsis) {
    TextLayout out;
    TextLayoutOptions opt{.size = 16, .max_width = 120, .wrap = true, .ellipsis = true, .max_lines = 2};
    layout_text(*font, "Una frase bastante larga que no cabe en dos líneas de este ancho tan corto", opt, out);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[1].text.substr(out.lines[1].text.size() - 3), "…");
    // The ellipsis counts towards the width: text is cut back until both fit.
    EXPECT_LE(out.lines[1].width, 120.01f);
}

TEST_F(Layout, AlignmentShiftsLinesInsideTheBox) {
    struct Case {
        TextAlign align;
        float expected_left;  // of the line's first glyph quad, relative to the left-aligned one
    };
    TextLayout left, out;
    layout_text(*font, "Pausa", TextLayoutOptions{.size = 20, .max_width = 200}, left);
    float w = left.lines[0].width;
    // The slack is 200 - w: half goes to the left when centred, all of it when right-aligned. A
    // width of 60 would shift the text by 70 or 140.
    for (Case c : {Case{TextAlign::Center, (200 - w) / 2}, Case{TextAlign::Right, 200 - w}}) {
        layout_text(*font, "Pausa", TextLayoutOptions{.size = 20, .max_width = 200, .align = c.align}, out);
        // Taking the difference from the left-aligned layout cancels the glyph's own offset from
        // the line start.
        EXPECT_NEAR(out.glyphs[0].position.x - left.glyphs[0].position.x, c.expected_left, 0.01f);
    }
}

}  // namespace
}  // namespace kelvo
