// Checkpoints and spike strips: what the hero's own queries find, the flag's one sound, the teeth.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "game/core/collision_layers.h"
#include "game/core/level_materials.h"
#include "game/fx/painted_fill.h"
#include "game/levels/level_builder.h"
#include "game/props/checkpoint.h"
#include "game/props/hazard.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using PassivePropsTest = test::PropTest;

TEST_F(PassivePropsTest, CheckpointLightsOnceButKeepsAnsweringTheHerosQuery) {
    hero->falls = false;
    LevelRoom* room = add_room(grid(6, 4, {{{2, 2}, 'C'}}));
    auto* cp = dynamic_cast<Checkpoint*>(room->checkpoints.at(0).get());
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->is_in_group(Checkpoint::GROUP));

    // The hero's query: its shrunk box against the checkpoint layer, areas only.
    PhysicsWorld* physics = PhysicsWorld::of(tree);
    const auto found = physics->intersect_box(Rect2{cp->global_position() - Vec2{10, 18}, Vec2{20, 36}},
                                              QueryParams::areas_on(layers::CHECKPOINTS));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object, cp);
    // Nothing else looks at checkpoints: the world layer and spikes layer do not see it.
    EXPECT_TRUE(physics->intersect_box(cp->world_bounds(), QueryParams::areas_on(layers::SPIKES | layers::SOLID_WORLD)).empty());

    EXPECT_FALSE(cp->reached());
    cp->mark_reached();
    cp->mark_reached();
    EXPECT_TRUE(cp->reached());
    EXPECT_EQ(played("checkpoint"), 1u);
}

TEST_F(PassivePropsTest, SpikeTeethSplitTheStripIntoEightPixelTeeth) {
    struct Case {
        float width;
        size_t teeth;
        float tooth_width;
    } cases[] = {{16, 2, 8}, {24, 3, 8}, {12, 1, 12}, {20, 2, 10}, {4, 1, 4}};
    for (const Case& c : cases) {
        const auto teeth = Hazard::teeth(Vec2{c.width, 10});
        ASSERT_EQ(teeth.size(), c.teeth) << c.width;
        for (size_t i = 0; i < teeth.size(); ++i) {
            const auto& t = teeth[i];
            EXPECT_FLOAT_EQ(t[1].x - t[0].x, c.tooth_width) << c.width;
            EXPECT_FLOAT_EQ(t[0].x, -c.width / 2 + static_cast<float>(i) * c.tooth_width);
            EXPECT_FLOAT_EQ(t[0].y, 5.0f);   // base on the strip's bottom
            EXPECT_FLOAT_EQ(t[2].y, -5.0f);  // apex on its top
            EXPECT_FLOAT_EQ(t[2].x, (t[0].x + t[1].x) / 2);
        }
    }
}

TEST_F(PassivePropsTest, SpikesArePaintedWithTheirPaintingsLiftedFillAndSitOnTheSpikesLayer) {
    hero->falls = false;
    LevelRoom* room = add_room(grid(6, 4, {{{1, 2}, '^'}, {{3, 2}, '^'}}));
    ASSERT_EQ(room->spikes.size(), 2u);
    auto* strip = dynamic_cast<Hazard*>(room->spikes[0].get());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->damage(), 2);
    std::vector<PaintedFill*> fills;
    for (const auto& c : strip->children())
        if (auto* f = dynamic_cast<PaintedFill*>(c.get())) fills.push_back(f);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_TRUE(fills[0]->show_behind_parent());
    EXPECT_EQ(fills[0]->polygon().size(), 3u);
    EXPECT_EQ(fills[0]->fill_material(), game->materials().get_fill_material("taller", Hazard::FILL_LIFT));

    // Both strips are found on the spikes layer by the hero's query, and by nothing that looks
    // only at bodies (enemies and shots move and sweep against bodies).
    PhysicsWorld* physics = PhysicsWorld::of(tree);
    EXPECT_EQ(physics->intersect_box(Rect2{0, 0, 96, 64}, QueryParams::areas_on(layers::SPIKES)).size(), 2u);
    EXPECT_TRUE(physics->intersect_box(strip->world_bounds(), QueryParams::bodies_on(layers::ALL)).empty());
}

TEST_F(PassivePropsTest, TheRoomsDecorationIsPaintedUnderItsSpikes) {
    // The terrain's band and lip, the shade under overhangs and the spikes' own bed are decoration:
    // drawn over the teeth, they wash the teeth's ink out.
    hero->falls = false;
    RoomRows rows = grid(8, 5, {{{2, 3}, '^'}, {{3, 3}, '^'}});
    rows[1] = "########";
    rows[4] = "########";
    LevelRoom* room = add_room(rows);
    ASSERT_EQ(room->spikes.size(), 2u);
    const int teeth_z = dynamic_cast<Hazard*>(room->spikes[0].get())->effective_z();
    Node* decor = room->find_child("Decor", false);
    ASSERT_NE(decor, nullptr);
    size_t drawers = 0;
    for (const auto& c : decor->children())
        if (auto* item = dynamic_cast<CanvasItem*>(c.get())) {
            ++drawers;
            EXPECT_LT(item->effective_z(), teeth_z) << c->name();
        }
    EXPECT_GT(drawers, 0u);
}

}  // namespace
}  // namespace kelvo
