// The props as a room places them from its markers: where each stands, what it is told, and that
// the room's solid probe sees the erasing floor.

#include <gtest/gtest.h>

#include <cmath>

#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/construction_line.h"
#include "game/props/easel.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/hazard.h"
#include "game/props/water_zone.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using PlacementTest = test::PropTest;

// Cells are 16 px, so a prop in a single cell is centred at x = column * 16 + 8: the flag in
// column 1 stands at x 24.
TEST_F(PlacementTest, EveryMarkerBecomesItsPropStandingOnItsCell) {
    hero->falls = false;
    // Row 9 is the floor; props stand in row 8, lines hang in row 4, water pools in rows 6-7.
    RoomRows rows = grid(24, 10,
                         {{{1, 8}, 'C'},
                          {{3, 8}, '^'},
                          {{5, 9}, 'x'},
                          {{7, 8}, 'f'},
                          {{12, 8}, 'f'},
                          {{2, 4}, 'l'},
                          {{3, 4}, 'l'},
                          {{4, 4}, 'l'},
                          {{8, 4}, 'l'},
                          {{14, 7}, '~'},
                          {{15, 6}, '~'},
                          {{19, 7}, '~'},
                          {{21, 8}, 'Y'},
                          {{22, 8}, 'O'}});
    // This replaces the whole row, including the 'x' that grid put there, so column 5 is written
    // again; 5 + 1 + 18 characters keep the row 24 wide.
    rows[9] = std::string(5, '#') + "x" + std::string(18, '#');
    // The path is part of the test: its folder reaches the spikes as their level, and folder and
    // file name without the extension form the sketch's id.
    LevelRoom* room = add_room(rows, "taller/sala_prueba.txt");

    ASSERT_EQ(room->checkpoints.size(), 1u);
    auto* cp = dynamic_cast<Checkpoint*>(room->checkpoints[0].get());
    ASSERT_NE(cp, nullptr);
    // Feet on the floor line y = 144: centre 24 px above it.
    EXPECT_EQ(cp->global_position(), (Vec2{24, 120}));
    // The hero's centre belongs 20 px above the floor, so it comes back 4 px lower than the flag's
    // own centre.
    EXPECT_EQ(cp->respawn_point(LevelHero::SIZE.y), (Vec2{24, 124}));

    auto* spikes = dynamic_cast<Hazard*>(room->spikes.at(0).get());
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(spikes->global_position(), (Vec2{56, 139}));
    EXPECT_EQ(spikes->level, "taller");

    auto* tile = first<ErasingTile>(*room);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->rect(), (Rect2{80, 144, 16, 16}));
    EXPECT_TRUE(room->is_solid_px(Vec2{88, 152}));

    // The second jet runs 0.8 s out of phase with the first. A column rises 48 px from the jet's
    // base, 144 - 48 = 96, and reaches 7 px to each side of x 120.
    ASSERT_EQ(room->jets.size(), 2u);
    auto* jet0 = dynamic_cast<FireJet*>(room->jets[0].get());
    auto* jet1 = dynamic_cast<FireJet*>(room->jets[1].get());
    EXPECT_EQ(jet0->global_position(), (Vec2{120, 144}));
    EXPECT_EQ(jet0->column_rect(), (Rect2{113, 96, 14, 48}));
    EXPECT_FLOAT_EQ(jet0->phase_offset, 0.0f);
    EXPECT_FLOAT_EQ(jet1->phase_offset, 0.8f);

    // Neighbouring cells join into one line: columns 2 to 4 give 48 px centred on x 56, while the
    // lone cell in column 8 stays a line of its own.
    ASSERT_EQ(room->lines.size(), 2u);
    auto* a = dynamic_cast<ConstructionLine*>(room->lines[0].get());
    auto* b = dynamic_cast<ConstructionLine*>(room->lines[1].get());
    EXPECT_EQ(a->global_position(), (Vec2{56, 72}));
    EXPECT_EQ(a->width(), 48.0f);
    EXPECT_EQ(a->world_bounds(), (Rect2{32, 69, 48, 6}));
    EXPECT_EQ(b->width(), 16.0f);
    EXPECT_FLOAT_EQ(b->phase_offset, 1.0f);

    // Three separate cells give a single zone, the box around them: columns 14 to 19 span x 224 to
    // 320, rows 6 and 7 span y 96 to 128.
    ASSERT_EQ(room->waters.size(), 1u);
    auto* water = dynamic_cast<WaterZone*>(room->waters[0].get());
    EXPECT_EQ(water->zone, (Rect2{224, 96, 96, 32}));
    EXPECT_EQ(water->global_position(), water->zone.center());

    auto* easel = dynamic_cast<Easel*>(room->easel.get());
    ASSERT_NE(easel, nullptr);
    EXPECT_EQ(easel->global_position(), (Vec2{344, 124}));
    auto* sketch = dynamic_cast<Boceto*>(room->boceto.get());
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->id, "boceto_taller_sala_prueba");
    EXPECT_EQ(sketch->barniz_id, Boceto::BARNIZ);
    EXPECT_EQ(sketch->global_position(), (Vec2{360, 126}));
}

TEST_F(PlacementTest, AGoneErasingTileIsEmptyToTheRoomsProbe) {
    hero->falls = false;
    RoomRows rows = grid(6, 4, {});
    rows[3] = "##x###";
    LevelRoom* room = add_room(rows);
    auto* tile = first<ErasingTile>(*room);
    ASSERT_NE(tile, nullptr);
    tile->touch();
    // The wait must end while the tile is gone: by 0.55 s after a touch it has vanished, and by
    // 3.6 s it is back.
    seconds(0.6);
    ASSERT_EQ(tile->state(), ErasingTile::State::GONE);
    EXPECT_FALSE(room->is_solid_px(Vec2{40, 56}));
    // The plain floor next to the hole still answers solid, so the empty answer above comes from
    // the tile alone.
    EXPECT_TRUE(room->is_solid_px(Vec2{24, 56}));
}

}  // namespace
}  // namespace kelvo
