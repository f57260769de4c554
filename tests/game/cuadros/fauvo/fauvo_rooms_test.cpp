// The jungle's room builder: zones from marked cells, the lips-and-faces overlay read from the room
// text, the mechanics it places, and the retune of the painting's own tile material only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/shader.h"
#include "game/core/draw_order.h"
#include "game/core/level_materials.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/fauvo/mechanics/color_pool.h"
#include "game/cuadros/fauvo/mechanics/fauvo_rooms.h"
#include "game/cuadros/fauvo/mechanics/vine_wall.h"
#include "game/levels/tile_layer.h"
#include "game/records/cuadro_def.h"
#include "tests/game/cuadros/fauvo/fauvo_rooms_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo {
namespace {

using test::JungleTest;
using Readability = FauvoRooms::FauvoTerrainReadability;
using CellPos = FauvoRooms::CellPos;

// Centre of a 16 px cell: centre(4, 2) is (72, 40).
Vec2 centre(int col, int row) { return Vec2{16.0f * static_cast<float>(col) + 8.0f, 16.0f * static_cast<float>(row) + 8.0f}; }

// Cells go in as centre points relative to the room, while the expected zones are in world px with
// `origin` already added.
struct ZoneCase {
    const char* what;
    std::vector<Vec2> cells;
    Vec2 origin;
    std::vector<Rect2> zones;
};

// Only cells sharing an edge join. The L spans columns 4 and 5 and rows 2 and 3, so its box runs
// from (64, 32) to (96, 64) and takes in the unmarked cell (5, 3) too. Input order does not
// matter: columns 9, 2, 5 come out as 2, 5, 9.
TEST(FauvoZones, ConnectedGroupsBecomeBoundingBoxesInColumnOrder) {
    const ZoneCase cases[] = {
        {"an L of three cells is one 32 by 32 box", {centre(4, 2), centre(5, 2), centre(4, 3)}, {}, {Rect2{64, 32, 32, 32}}},
        {"cells touching at a corner stay apart",
         {centre(1, 1), centre(2, 2)},
         {},
         {Rect2{16, 16, 16, 16}, Rect2{32, 32, 16, 16}}},
        {"groups come out by column",
         {centre(9, 3), centre(2, 3), centre(5, 3), centre(5, 4)},
         {},
         {Rect2{32, 48, 16, 16}, Rect2{80, 48, 16, 32}, Rect2{144, 48, 16, 16}}},
        {"a cell named twice is one cell", {centre(3, 0), centre(3, 0)}, {}, {Rect2{48, 0, 16, 16}}},
        {"the origin moves every box", {centre(0, 0), centre(0, 1)}, {960, 48}, {Rect2{960, 48, 16, 32}}},
        {"no cells, no zones", {}, {}, {}},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect2> got = FauvoRooms::zones(c.cells, c.origin);
        ASSERT_EQ(got.size(), c.zones.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, c.zones[i].position) << i;
            EXPECT_EQ(got[i].size, c.zones[i].size) << i;
        }
    }
}

class FauvoRoomsTest : public JungleTest {
protected:
    // Compares by position, so a reordered list fails as well as a changed value. The size check
    // comes first because the loop indexes both lists.
    static void expect_same_params(const ShaderMaterial& m, const std::vector<ShaderParam>& before) {
        ASSERT_EQ(m.params().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(m.params()[i].name, before[i].name);
            EXPECT_EQ(m.params()[i].v, before[i].v) << before[i].name;
        }
    }
};

TEST_F(FauvoRoomsTest, TheOverlaySortsEverySolidCellOfTheTextIntoLipsAndFaces) {
    // Row 0 has no lips; a short row above leaves a lip; column 0 has no left face; the last "#" of
    // a row has no right face even when the next row is longer; "x" is erasable floor, not solid.
    LevelRoom* r = room({"#..#", "##", "###.#", "#x##"}, Vec2{640, 32});
    auto overlays = children_of<Readability>(*r);
    ASSERT_EQ(overlays.size(), 1u);
    Readability* o = overlays[0];
    EXPECT_EQ(o->name(), "FauvoTerrainReadability");
    EXPECT_EQ(o->z_index(), draw_order::world::DECOR);
    // The overlay sits at the room's origin, so the cells below are column and row within the
    // room, not world places.
    EXPECT_EQ(o->global_position(), (Vec2{640, 32}));
    // Listed row by row from the left; the vectors are compared whole, so order counts too.
    const std::vector<CellPos> solid{{0, 0}, {3, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}, {4, 2}, {0, 3}, {2, 3}, {3, 3}};
    // {1, 1} and {3, 3} have "." above them; {2, 2} and {4, 2} lie beyond the end of the
    // two-character row above. {2, 3} is covered by {2, 2} and gets no lip.
    const std::vector<CellPos> tops{{1, 1}, {2, 2}, {4, 2}, {3, 3}};
    // {2, 3} here and {0, 3} among the right faces both border the "x" at {1, 3}, which counts as
    // open.
    const std::vector<CellPos> lefts{{3, 0}, {4, 2}, {2, 3}};
    const std::vector<CellPos> rights{{0, 0}, {2, 2}, {0, 3}};
    EXPECT_EQ(o->solid_cells, solid);
    EXPECT_EQ(o->top_cells, tops);
    EXPECT_EQ(o->left_wall_cells, lefts);
    EXPECT_EQ(o->right_wall_cells, rights);
}

TEST_F(FauvoRoomsTest, MarkersBecomeMushroomsVinesAndPoolsAtTheirWorldPlaces) {
    const Vec2 origin{800, 64};
    RoomRows rows = {
        "##########",  //
        "#%%.....=#",  //
        "#%......=#",  //
        "#..@..=..#",  //
        "#.@...=..#",  //
        "##########",
    };
    LevelRoom* r = room(rows, origin);
    step();
    auto mushrooms = children_of<BouncyMushroom>(*r);
    ASSERT_EQ(mushrooms.size(), 2u);
    // In marker order, each on the bottom edge of its cell.
    EXPECT_EQ(mushrooms[0]->global_position(), (origin + Vec2{56, 64}));
    EXPECT_EQ(mushrooms[1]->global_position(), (origin + Vec2{40, 80}));
    EXPECT_EQ(mushrooms[0]->player.get(), hero);
    EXPECT_TRUE(mushrooms[0]->is_in_group(BouncyMushroom::GROUP));

    auto vines = children_of<VineWall>(*r);
    // The three "%" cells form one L, so they make one curtain with a box of 2 by 2 cells. Its
    // left edge touches the wall in column 0, hence side -1.
    ASSERT_EQ(vines.size(), 1u);
    EXPECT_EQ(vines[0]->zone.position, (origin + Vec2{16, 16}));
    EXPECT_EQ(vines[0]->zone.size, (Vec2{32, 32}));
    EXPECT_EQ(vines[0]->global_position(), vines[0]->zone.center());
    EXPECT_EQ(vines[0]->wall_side, -1);

    auto pools = children_of<ColorPool>(*r);
    ASSERT_EQ(pools.size(), 2u);
    // Pools follow the column order of their zones: column 6 comes before column 8, although
    // column 8 is met first in the text.
    EXPECT_EQ(pools[0]->zone, (Rect2{origin + Vec2{96, 48}, Vec2{16, 32}}));
    EXPECT_EQ(pools[1]->zone, (Rect2{origin + Vec2{128, 16}, Vec2{16, 32}}));
    for (ColorPool* p : pools) EXPECT_EQ(p->global_position(), p->zone.center());
}

// Side 1 needs a wall directly right of the curtain and none directly left; the other cases here
// give -1. In the first, the curtain is in column 4 and the wall in column 6, so the empty column
// 5 keeps that wall from counting.
TEST_F(FauvoRoomsTest, AVineZoneHangsOnTheSideItsOnlyWallStandsOn) {
    struct Case {
        const char* what;
        RoomRows rows;
        int side;
    };
    const Case cases[] = {
        {"wall on the right", {"......#", "....%.#", "....%.#", "....%.#", "#######"}, -1},
        {"wall just right", {".....#", "....%#", "....%#", "....%#", "######"}, 1},
        {"wall just left", {"...#%..", "...#%..", "...#%..", "#######"}, -1},
        {"walls on both sides", {"...#%#.", "...#%#.", "#######"}, -1},
        {"no wall", {".......", "...%...", "...%...", "#######"}, -1},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRoom* r = room(c.rows, Vec2{x, 0});
        // Earlier rooms stay in the world, so each new one is moved 320 px on; the widest is 7
        // cells, 112 px.
        x += 320.0f;
        step();
        auto vines = children_of<VineWall>(*r);
        ASSERT_EQ(vines.size(), 1u);
        EXPECT_EQ(vines[0]->wall_side, c.side);
    }
}

TEST_F(FauvoRoomsTest, TheRetuneWritesTheJunglesOwnMaterialAndLeavesTheWorkshopsAlone) {
    const std::shared_ptr<ShaderMaterial> workshop = game->materials().get_material("taller");
    // A copy made before the room is built, as building is when the retune happens.
    const std::vector<ShaderParam> workshop_before = workshop->params();
    // A room without any of the jungle's markers still gets the hot tiles and the overlay.
    LevelRoom* r = room({"..........", "..........", "##########"});
    ASSERT_NE(r->layer, nullptr);
    const std::shared_ptr<ShaderMaterial>& jungle_tiles = r->layer->tile_material();
    ASSERT_NE(jungle_tiles, nullptr);
    // The same object the material store hands out, not a copy for this room, so the retuned
    // values reach whoever asks this store for "fauvo".
    EXPECT_EQ(jungle_tiles, game->materials().get_material("fauvo"));
    struct Param {
        const char* name;
        std::array<float, 4> value;
    };
    // A single number fills the first of four floats and the rest stay 0; only lit_color uses all
    // four. The whole array is compared, without tolerance.
    const Param params[] = {
        {"body_brightness", {0.54f, 0, 0, 0}}, {"lit_color", {1.0f, 0.92f, 0.48f, 1.0f}}, {"lit_strength", {0.95f, 0, 0, 0}},
        {"shade_strength", {0.65f, 0, 0, 0}},  {"variation_strength", {0.06f, 0, 0, 0}},  {"blotch_strength", {0.02f, 0, 0, 0}},
        {"grain_strength", {0.015f, 0, 0, 0}},
    };
    for (const Param& p : params) {
        SCOPED_TRACE(p.name);
        const ShaderParam* got = jungle_tiles->param(p.name);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->v, p.value);
    }
    EXPECT_EQ(children_of<FauvoRooms::FauvoTerrainReadability>(*r).size(), 1u);
    ASSERT_NE(workshop, jungle_tiles);
    expect_same_params(*workshop, workshop_before);
}

TEST_F(FauvoRoomsTest, APaintingWithoutItsOwnTilesLeavesTheSharedWorkshopMaterialAsItWas) {
    const std::shared_ptr<ShaderMaterial> workshop = game->materials().get_material("taller");
    const std::vector<ShaderParam> workshop_before = workshop->params();
    // Changes a copy of the record, so the registry's jungle keeps its id and texture path.
    auto bare = std::make_shared<CuadroDef>(*jungle());
    bare->id = "selva_sin_baldosas";
    bare->tile_texture_path.clear();
    test::LogCapture log;
    LevelRoom* r = room({"..........", "##########"}, {}, bare);
    ASSERT_NE(r->layer, nullptr);
    // With no texture path the layer falls back to the shared material itself, so a retune here
    // would recolour other rooms that use it.
    EXPECT_EQ(r->layer->tile_material(), workshop);
    expect_same_params(*workshop, workshop_before);
    EXPECT_EQ(log.count("no se retocan"), 1u);
    // The rest of the building goes on.
    EXPECT_EQ(children_of<FauvoRooms::FauvoTerrainReadability>(*r).size(), 1u);
}

}  // namespace
}  // namespace kelvo
