// The arithmetic of the readability check on small pictures: what counts as the thing, and how its
// edge and body are weighed against what lay behind it.

#include <gtest/gtest.h>

#include "engine/io/image.h"
#include "game/devtools/readability/contrast.h"

namespace kelvo::legibility {
namespace {

Image filled(int w, int h, Color c) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set_pixel(x, y, c);
    return img;
}

// A square of `body` with a `ring` px border of `ink` drawn over `back`.
Image with_square(const Image& back, int x0, int y0, int side, Color body, Color ink, int ring) {
    Image img = back;
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x) {
            const bool edge = x < x0 + ring || y < y0 + ring || x >= x0 + side - ring || y >= y0 + side - ring;
            img.set_pixel(x, y, edge ? ink : body);
        }
    return img;
}

TEST(ReadabilityContrast, RatiosFollowTheLuminanceRule) {
    EXPECT_NEAR(contrast_ratio(relative_luminance(Color::white()), relative_luminance(Color::black())), 21.0f, 0.01f);
    EXPECT_FLOAT_EQ(contrast_ratio(0.3f, 0.3f), 1.0f);
    // Order does not matter.
    EXPECT_FLOAT_EQ(contrast_ratio(0.1f, 0.6f), contrast_ratio(0.6f, 0.1f));
    EXPECT_NEAR(delta_e76(Color::white(), Color::white()), 0.0f, 1e-4f);
    EXPECT_GT(delta_e76(Color{1, 0, 0}, Color{0, 0, 1}), 100.0f);
}

TEST(ReadabilityContrast, ReadsTheThingAgainstWhatLayBehindIt) {
    const Color pale{0.72f, 0.8f, 0.9f};
    const Color puddle{0.62f, 0.76f, 0.92f};
    const Color ink{0.05f, 0.04f, 0.16f};
    const Image back = filled(40, 40, pale);
    struct Case {
        const char* what;
        Color body;
        Color edge;
        int ring;
        bool reads;
    };
    const Case cases[] = {
        {"a light-blue puddle on a light-blue floor", puddle, puddle, 0, false},
        {"the same puddle edged in ink", puddle, ink, 2, true},
        {"a dark body without an edge", ink, ink, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image shown = with_square(back, 10, 10, 16, c.body, c.edge, c.ring);
        const ThingContrast t = measure_thing(shown, back);
        EXPECT_EQ(t.pixels, 16 * 16);
        EXPECT_NEAR(t.cx, 17.5f, 0.01f);
        EXPECT_EQ(t.ratio >= 3.0f, c.reads) << t.ratio;
        EXPECT_FLOAT_EQ(t.ratio, std::max(t.edge_ratio, t.body_ratio));
    }
}

TEST(ReadabilityContrast, NothingChangedOrOutsideTheBoxIsNotSeen) {
    const Image back = filled(30, 30, Color{0.5f, 0.5f, 0.5f});
    EXPECT_EQ(measure_thing(back, back).pixels, 0);
    const Image shown = with_square(back, 2, 2, 8, Color::black(), Color::black(), 0);
    // A box elsewhere leaves the thing out; a box over half of it sees that half.
    EXPECT_EQ(measure_thing(shown, back, PixelBox{15, 15, 10, 10}).pixels, 0);
    EXPECT_EQ(measure_thing(shown, back, PixelBox{0, 0, 6, 30}).pixels, 4 * 8);
    // Pictures of two sizes measure nothing rather than read out of bounds.
    EXPECT_EQ(measure_thing(shown, filled(10, 10, Color::white())).pixels, 0);
}

}  // namespace
}  // namespace kelvo::legibility
