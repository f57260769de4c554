/*
 * Checks glyph lookup, the growing distance-field atlas and the handling of unknown characters and
 * unusable font data. Tests use either the shared default font or one loaded for themselves when
 * the atlas state matters.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"

namespace kelvo {
namespace {

TEST(Font, ShippedFontHasEveryCharacterTheGameShows) {
    auto font = Font::default_font();
    ASSERT_TRUE(font);
    std::string needed = "ÁÉÍÓÚÜÑáéíóúüñ¿¡«»—…·×←→↑↓◂▸";
    // No increment here: utf8::next moves i past all the bytes of one character.
    for (size_t i = 0; i < needed.size();) {
        char32_t cp = utf8::next(needed, i);
        EXPECT_TRUE(font->has_glyph(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
        const Glyph& g = font->glyph(cp);
        EXPECT_GT(g.width, 0);
        EXPECT_GT(g.advance, 0.0f);
    }
}

TEST(Font, GlyphsBakedLaterGrowTheAtlasWithoutMovingEarlierOnes) {
    // A font of its own: the shared default one may already hold glyphs other tests asked for.
    auto font = Font::load(paths::packaged("assets/fonts/DejaVuSans.ttf"));
    ASSERT_TRUE(font);
    // A copy, not a reference, so the checks below compare against the values from before the
    // atlas grew.
    const Glyph a = font->glyph('a');
    uint32_t v = font->atlas_version();
    const Glyph& arrow = font->glyph(0x2190);
    font->glyph(0x2190);
    // The second request for the arrow finds it already baked, so the version rises once at most,
    // and not at all for a glyph without pixels.
    EXPECT_EQ(font->atlas_version(), v + (arrow.width > 0 ? 1u : 0u));
    EXPECT_EQ(font->glyph('a').atlas_x, a.atlas_x);
    EXPECT_EQ(font->glyph('a').atlas_y, a.atlas_y);
    // The field has inside (above the edge value) and outside texels.
    const auto& atlas = font->atlas();
    int inside = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            inside += atlas[static_cast<size_t>(a.atlas_y + y) * font->atlas_size() + a.atlas_x + x] > Font::SDF_ON_EDGE;
    EXPECT_GT(inside, 20);
    EXPECT_LT(inside, a.width * a.height / 2);
}

TEST(Font, UnknownCodePointGivesTheMissingBox) {
    auto font = Font::default_font();
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->has_glyph(0x10FFFD));
    EXPECT_EQ(font->glyph(0x10FFFD).index, 0);
    // Comparing addresses shows that unknown code points share one glyph instead of each adding an
    // entry.
    EXPECT_EQ(&font->glyph(0x10FFFD), &font->glyph(0x10FFFC));
}

TEST(Font, MissingOrBrokenFilesLogAndGiveNothing) {
    std::vector<std::string> lines;
    LogSink old = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(Font::load("no/existe/fuente.ttf"), nullptr);
    EXPECT_EQ(Font::from_bytes(std::string(400, 'x'), "basura.ttf"), nullptr);
    EXPECT_EQ(Font::from_bytes("", "vacia.ttf"), nullptr);
    // Restored before the ASSERT below, which returns at once on failure and would leave the sink
    // holding a reference to the dead local lines.
    set_log_sink(old);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("fuente.ttf"), std::string::npos);
    EXPECT_NE(lines[1].find("basura.ttf"), std::string::npos);
}

}  // namespace
}  // namespace kelvo
