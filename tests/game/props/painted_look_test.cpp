// Painted fills, painted props and the suit's pigment colours.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/fx/painted_fill.h"
#include "game/fx/painted_prop.h"
#include "game/levels/level_builder.h"
#include "game/records/pigment_colors.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using PaintedLookTest = test::PropTest;

// Checks what is painted without comparing pictures: the vertices a fill puts in a draw list, the
// sprite key and offset of a prop, and the colours a pigment table gives. Fills and props come
// from their own factories and share the fixture's materials and services, while the colour tests
// fill small tables by hand over the game's pigment records. The vertex count comes from drawing
// into a fresh list, so calls do not add up.
size_t drawn_vertices(PaintedFill& fill) {
    DrawList list;
    Canvas canvas(list);
    fill.draw(canvas);
    return list.vertices.size();
}

TEST_F(PaintedLookTest, FillsDrawOnlyRealPolygonsAndShareOneMaterialPerPaintingAndLift) {
    // Two points enclose no area, so the fill must draw nothing and not a degenerate triangle.
    auto* fill = world->add_child(PaintedFill::make(&game->materials(), "taller", {Vec2{0, 0}, Vec2{16, 0}}, 0.45f));
    EXPECT_EQ(drawn_vertices(*fill), 0u);
    fill->set_polygon({Vec2{0, 0}, Vec2{16, 0}, Vec2{8, -10}});
    EXPECT_GE(drawn_vertices(*fill), 3u);
    EXPECT_TRUE(fill->show_behind_parent());

    // These two stay outside the tree: a fill has its material as soon as it is made.
    auto other = PaintedFill::make(&game->materials(), "taller", {}, 0.45f);
    auto flat = PaintedFill::make(&game->materials(), "taller", {}, 0.0f);
    ASSERT_NE(fill->fill_material(), nullptr);
    // Compares pointers, so it proves one shared material and not two equal ones.
    EXPECT_EQ(other->fill_material(), fill->fill_material());
    EXPECT_NE(flat->fill_material(), fill->fill_material());
    const ShaderParam* lift = flat->fill_material()->param("lift");
    ASSERT_NE(lift, nullptr);
    EXPECT_FLOAT_EQ(lift->v[0], 0.0f);
}

TEST_F(PaintedLookTest, PaintedPropsRemakeTheirSpriteOnlyWhenThePictureChangesAndBobUnlessMotionIsReduced) {
    // Painted props follow the choice through the level's services.
    auto with_services = [this](std::unique_ptr<PaintedProp> prop) {
        // Set before add_child, so the prop has its services when it enters the tree.
        prop->services = level_services;
        return prop;
    };
    auto* easel = world->add_child(with_services(PaintedProp::easel()));
    EXPECT_EQ(easel->sprite_key(), PaintedProp::EASEL_FULL);
    // The easel is already full, so setting it again must not remake the sprite; the count below
    // stays at 1 through 30 frames.
    easel->set_full(true);
    for (int i = 0; i < 30; ++i) tree.step_frame(1.0 / 60.0);
    EXPECT_EQ(easel->sprite_makes(), 1);
    EXPECT_EQ(easel->sprite()->position(), (Vec2{0, 0}));  // easels stand still
    easel->set_full(false);
    EXPECT_EQ(easel->sprite_key(), PaintedProp::EASEL_EMPTY);
    EXPECT_EQ(easel->sprite_makes(), 2);

    auto* boots = world->add_child(with_services(PaintedProp::cape_boots()));
    auto* sketch = world->add_child(with_services(PaintedProp::sketch()));
    EXPECT_EQ(boots->sprite_key(), PaintedProp::BOOTS);
    EXPECT_EQ(sketch->sprite_key(), PaintedProp::SKETCH_KEY);
    for (int i = 0; i < 30; ++i) tree.step_frame(1.0 / 60.0);
    // 30 frames are 0.5 s: the boots stand at 2.5 * sin(1.2) = 2.33 px and the sketch at 0.8 *
    // sin(0.8) = 0.57 px.
    EXPECT_NEAR(boots->sprite()->position().y, 2.5f * std::sin(2.4f * 0.5f), 1e-3f);
    EXPECT_NEAR(sketch->sprite()->position().y, 0.8f * std::sin(1.6f * 0.5f), 1e-3f);

    settings->set_reduce_motion(true);
    tree.step_frame(1.0 / 60.0);
    // Reduced motion puts the sprite back at rest on the next frame; freezing it in the middle of
    // a bob would fail here.
    EXPECT_EQ(boots->sprite()->position(), (Vec2{0, 0}));
    EXPECT_EQ(sketch->sprite()->position(), (Vec2{0, 0}));
}

TEST_F(PaintedLookTest, SuitColourComesFromTheTableThenThePigmentThenBase) {
    PigmentColors empty;
    // The table borrows the records through this pointer, so they must outlive it.
    empty.pigments = &game->pigments();
    EXPECT_EQ(empty.color_of("no_such_pigment"), PigmentColors::FALLBACK);
    // The base record has no suit colour of its own (alpha 0): it wears its tint.
    EXPECT_EQ(empty.color_of("base"), *Color::parse_hex("#5fa8ff"));
    EXPECT_EQ(empty.color_of("lavado"), *Color::parse_hex("#3fa8c8"));

    PigmentColors table;
    table.pigments = &game->pigments();
    table.colors["base"] = *Color::parse_hex("#102030");
    table.colors["lavado"] = *Color::parse_hex("#00ff00");
    EXPECT_EQ(table.color_of("lavado"), *Color::parse_hex("#00ff00"));
    // No entry in the table, so the colour comes from the pigment's record.
    EXPECT_EQ(table.color_of("trazo_carbon"), *Color::parse_hex("#4a443e"));
    // Found in neither place, the id takes the table's "base"; FALLBACK is for a table without
    // one, as in the first block.
    EXPECT_EQ(table.color_of("no_such_pigment"), *Color::parse_hex("#102030"));

    struct Case {
        const char* id;
        bool tints;
    } cases[] = {{"base", false}, {"lavado", true}, {"trazo_carbon", true}, {"no_such_pigment", false}};
    // "base" has an entry in the table and still does not tint, so having a colour is not enough
    // for it.
    for (const Case& c : cases) EXPECT_EQ(table.tints(c.id), c.tints) << c.id;
    table.colors["extra"] = Color::white();
    EXPECT_TRUE(table.tints("extra"));

    const PigmentColors& packaged = game->pigment_colors();
    // Unknown pigments take this entry, so the game's own table has to have one.
    EXPECT_EQ(packaged.colors.count("base"), 1u);
}

TEST_F(PaintedLookTest, OnlyTheSuitsBluesTakeTheNewColour) {
    struct Case {
        float hue, sat;
        float weight;
    } cases[] = {{220, 0.8f, 1.0f}, {196, 0.8f, 0.5f}, {254, 0.8f, 0.5f}, {220, 0.225f, 0.5f},
                 {180, 0.8f, 0.0f}, {300, 0.8f, 0.0f}, {0, 0.9f, 0.0f},   {220, 0.1f, 0.0f}};
    // from_hsv takes the hue as a fraction of a turn. The weight is full at hue 220, half at 196
    // and 254, and gone at 180 and 300; low saturation lowers it too, to half at 0.225 and to
    // nothing at 0.1.
    for (const Case& c : cases)
        EXPECT_NEAR(PigmentColors::tint_weight(Color::from_hsv(c.hue / 360.0f, c.sat, 0.7f)), c.weight, 0.02f)
            << c.hue << " " << c.sat;

    const Color grey{0.4f, 0.4f, 0.4f, 1.0f};
    const Color target{0.9f, 0.3f, 0.1f, 1.0f};
    // Grey has no saturation and so no weight: it comes back exactly as it was.
    EXPECT_EQ(PigmentColors::recolor(grey, target), grey);
    // A saturated blue as bright as the reference becomes the target itself, keeping its alpha.
    const Color blue{0.1f, 0.2f, (0.21f - 0.2126f * 0.1f - 0.7152f * 0.2f) / 0.0722f, 0.5f};
    // The blue channel is solved from the luma sum: (0.21 - 0.02126 - 0.14304) / 0.0722 = 0.633.
    // Checked first, so a changed reference fails here and not as a puzzling colour below.
    ASSERT_NEAR(PigmentColors::luma(blue), PigmentColors::SHADER_LUMA_REF, 1e-6f);
    const Color out = PigmentColors::recolor(blue, target);
    EXPECT_NEAR(out.r, 0.9f, 1e-5f);
    EXPECT_NEAR(out.g, 0.3f, 1e-5f);
    EXPECT_NEAR(out.b, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(out.a, 0.5f);
}

TEST_F(PaintedLookTest, AMissingColourTableLogsAndGivesAnEmptyOne) {
    std::vector<std::string> lines;
    LogSink old = set_log_sink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const PigmentColors table = PigmentColors::load("game/fx/no_such_table.json");
    // Restored before the checks, since the test's sink writes to a local vector and must not
    // outlive it.
    set_log_sink(old);
    EXPECT_TRUE(table.colors.empty());
    // An assertion, because the next line indexes the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_table.json"), std::string::npos);
}

}  // namespace
}  // namespace kelvo
