/*
 * Checks color parsing, printing, mixing and conversion against values worked out by hand.
 * Comparisons of computed channels allow a small tolerance, while hex text must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/color.h"

using namespace kelvo;

TEST(Color, ParsesHexForms) {
    struct Case {
        const char* text;
        bool ok;
        Color want;
    };
    // Short forms double each digit, so the 8 in "#f80" is 0x88 = 136, while 80 in the long form
    // is 128. Four digits are refused, not read as short RGBA.
    const Case cases[] = {
        {"#ff8000", true, Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"ff8000", true, Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#FF800080", true, Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}},
        {"#f80", true, Color{1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"#ff80", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto got = Color::parse_hex(c.text);
        // An assert, so that a failed parse stops the test before got is dereferenced below.
        ASSERT_EQ(got.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(got->is_equal_approx(c.want)) << c.text;
        }
    }
    // Unlike parse_hex, from_hex reports no failure: bad text yields the second argument.
    EXPECT_EQ(Color::from_hex("nope", Color::black()), Color::black());
}

TEST(Color, HexRoundTripAndMixing) {
    Color c = Color::from_hex("#3a7bd5");
    EXPECT_EQ(c.to_hex(), "#3a7bd5");
    // Alpha is printed only when the color is not opaque. 0.5 * 255 = 127.5 has to round up to
    // 0x80.
    EXPECT_EQ(Color(1, 0, 0, 0.5f).to_hex(), "#ff000080");
    EXPECT_TRUE(Color::black().lerp(Color::white(), 0.5f).is_equal_approx(Color{0.5f, 0.5f, 0.5f, 1}));
    // The amount is the share of the way to white or black: 0.5 + (1 - 0.5) * 0.5 = 0.75.
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f).lightened(0.5f).is_equal_approx(Color{0.75f, 0.75f, 0.75f}));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f).darkened(0.5f).is_equal_approx(Color{0.25f, 0.25f, 0.25f}));
}

TEST(Color, HsvRoundTrip) {
    // Hue is a fraction of a turn. The list stops short of 1, which is the same red as 0 and could
    // not come back as itself.
    const float hues[] = {0.0f, 0.1f, 0.33f, 0.5f, 0.75f, 0.95f};
    for (float h : hues) {
        Color c = Color::from_hsv(h, 0.8f, 0.6f);
        EXPECT_NEAR(c.hue(), h, 1e-4f) << h;
        EXPECT_NEAR(c.saturation(), 0.8f, 1e-4f);
        EXPECT_NEAR(c.value(), 0.6f, 1e-4f);
    }
}

TEST(Color, LinearAndLuma) {
    // The sRGB curve: ((0.5 + 0.055) / 1.055)^2.4 is about 0.214.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).srgb_to_linear().r, 0.214f, 1e-3f);
    EXPECT_NEAR(Color(0.214f, 0, 0).linear_to_srgb().r, 0.5f, 2e-3f);
    EXPECT_NEAR(Color::white().luma(), 1.0f, 1e-5f);
    EXPECT_GT(Color(0, 1, 0).luma(), Color(1, 0, 0).luma());
}
