// Room decoration from small text rooms: the cells each marker keeps free, the shading parts, the
// caps and reading order of drips, leaners on short floor runs, the seeding, and the fit and
// dark-compact rules of decor images. The drawers' tables are read back from what they record.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/io/image.h"
#include "engine/io/paths.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "game/fx/decor/decor_drawers.h"
#include "game/fx/decor/decor_layer.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {
namespace {

std::vector<std::u32string> rows_of(std::initializer_list<const char*> text) {
    std::vector<std::u32string> out;
    for (const char* r : text) out.push_back(room_text::decode(r));
    return out;
}

Vec2 centre(int col, int row) { return Vec2(col * 16.0f + 8.0f, row * 16.0f + 8.0f); }

// The exact count together with sample cells inside and outside pins the shape. The rows are
// empty, so no square is cut off at a room edge.
TEST(DecorForbidden, EachMarkerKeepsItsSquareFree) {
    const CuadroRegistry cuadros(paths::packaged_root());
    struct Case {
        char32_t marker;
        size_t count;
        std::vector<Cell> inside, outside;
    };
    // Markers at cell (10, 10).
    for (const Case& c : {
             // Squares around (10, 10): 9 × 9 covers columns and rows 6 to 14 and makes 81, 3 × 3
             // makes 9 and 5 × 5 makes 25. 'g' adds two cells straight below its 5 × 5, (10, 13)
             // and (10, 14), for 27; 'f' adds one above, (10, 7), for 26.
             Case{U'B', 81, {{6, 6}, {14, 14}}, {{15, 10}, {10, 5}}},
             Case{U'K', 81, {{6, 14}}, {{5, 10}}},  // the charcoal painting's boss marker
             Case{U'~', 9, {{9, 11}}, {{8, 10}}},
             Case{U'm', 25, {{8, 12}}, {{7, 10}, {10, 13}}},
             Case{U'g', 27, {{10, 13}, {10, 14}}, {{10, 15}, {9, 13}}},
             Case{U'f', 26, {{10, 7}}, {{10, 6}, {11, 7}, {10, 13}}},
         }) {
        SCOPED_TRACE(room_text::encode(c.marker));
        const MarkerTable markers{{c.marker, {centre(10, 10)}}};
        const CellSet cells = DecorLayer::forbidden_cells({}, markers, &cuadros);
        EXPECT_EQ(cells.size(), c.count);
        for (Cell in : c.inside) EXPECT_TRUE(cells.count(in)) << in.col << "," << in.row;
        for (Cell out : c.outside) EXPECT_FALSE(cells.count(out)) << out.col << "," << out.row;
    }
}

TEST(DecorPlan, ShadingFindsTopsWallsDepthsAndFallShadows) {
    const auto rows = rows_of({
        ".....",
        ".###.",
        ".###.",
        ".#...",
        ".....",
        ".....",
    });
    const DecorPlan plan = DecorLayer::plan_for(rows, {}, "sala.txt", "taller", nullptr);
    EXPECT_EQ(plan.tops, (std::vector<Cell>{{1, 1}, {2, 1}, {3, 1}}));
    // Only solid cells that are not tops and have an open side count: (1, 1) is open to the left
    // but already a top, and (2, 2) has solid cells on both sides.
    EXPECT_EQ(plan.walls, (std::vector<Cell>{{1, 2}, {3, 2}, {1, 3}}));
    // Depth counts the solid cells above a cell in its column: (2, 2) lies one below its top, (1,
    // 3) two.
    EXPECT_EQ(plan.depths.at(Cell{2, 2}), 1);
    EXPECT_EQ(plan.depths.at(Cell{1, 3}), 2);
    std::map<Cell, int> falls;
    for (const FallShadow& s : plan.shadows) falls[s.cell] = s.fall;
    // A shadow runs down from each underside, counting up cell by cell. Column 2 counts 1 to 3 in
    // rows 3 to 5; column 1 is solid one row further down, so it starts in row 4 and the room ends
    // at 2.
    const std::map<Cell, int> want{{{2, 3}, 1}, {{2, 4}, 2}, {{2, 5}, 3}, {{3, 3}, 1},
                                   {{3, 4}, 2}, {{3, 5}, 3}, {{1, 4}, 1}, {{1, 5}, 2}};
    EXPECT_EQ(falls, want);
    // Drips hang only where the cell below is open.
    EXPECT_EQ(plan.drips, (std::vector<Cell>{{2, 2}, {3, 2}, {1, 3}}));
}

TEST(DecorPlan, SpikeCellsGetABedInTheColourThatSetsOffThePlayInk) {
    // Spikes on the floor and on a ledge, a strip under an overhang too: every spike cell, and only
    // those, gets a bed.
    const auto rows = rows_of({
        "#######",
        "#..^^.#",
        "#.###.#",
        "#^^...#",
        "#######",
    });
    const DecorPlan plan = DecorLayer::plan_for(rows, {}, "sala.txt", "taller", nullptr);
    EXPECT_EQ(plan.beds, (std::vector<Cell>{{3, 1}, {4, 1}, {1, 3}, {2, 3}}));

    // A dark ink stands out against the lip's light; a pale ink (the gallery's) against the shade.
    CuadroDef def;
    def.terrain_lip_color = Color::from_rgba8(0xd8, 0xd4, 0xf0);
    def.play_ink = Color{0.05f, 0.04f, 0.16f};
    EXPECT_EQ(DecorColors::of(&def).bed, def.terrain_lip_color);
    def.play_ink = Color::from_rgba8(0xf2, 0xea, 0xd8);
    EXPECT_EQ(DecorColors::of(&def).bed, TerrainShade::MASS_SHADE);
}

TEST(DecorPlan, DripsStopAtTwentyFourInReadingOrderAndSkipForbiddenCells) {
    // Two rows of ceiling teeth: 20 drips on the first, 20 on the second.
    std::string teeth(40, '.');
    // Teeth at the even columns 0 to 38 make 20 per row, each with open air below, so the two rows
    // offer 40 places for 24 drips.
    for (int i = 0; i < 40; i += 2) teeth[static_cast<size_t>(i)] = '#';
    const std::string open(40, '.');
    const auto rows = rows_of({teeth.c_str(), open.c_str(), teeth.c_str(), open.c_str()});
    const DecorPlan plan = DecorLayer::plan_for(rows, {}, "sala.txt", "taller", nullptr);
    ASSERT_EQ(plan.drips.size(), 24u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(plan.drips[i], (Cell{static_cast<int>(2 * i), 0}));
    // The second row of teeth gets only what is left of the cap: i = 21 gives column 2 in row 2,
    // and the last drip hangs at (6, 2).
    for (size_t i = 20; i < 24; ++i) EXPECT_EQ(plan.drips[i], (Cell{static_cast<int>(2 * (i - 20)), 2}));
    // A forbidden cell under a tooth takes its drip away.
    const DecorPlan kept = DecorLayer::plan_for(rows, CellSet{{0, 1}}, "sala.txt", "taller", nullptr);
    EXPECT_EQ(kept.drips.front(), (Cell{2, 0}));
}

TEST(DecorPlan, ShortFloorRunsGetOnlyLeanersAtTheirEnds) {
    for (int len = 1; len <= 7; ++len) {
        const std::string floor = "#" + std::string(static_cast<size_t>(len), '.') + "#";
        const std::string ground(floor.size(), '#');
        const auto rows = rows_of({floor.c_str(), ground.c_str()});
        for (const char* source : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
            SCOPED_TRACE(std::to_string(len) + " " + source);
            const DecorPlan plan = DecorLayer::plan_for(rows, {}, source, "taller", nullptr);
            EXPECT_TRUE(plan.props.empty());
            for (const WallProp& w : plan.wall_props) {
                // Only the three cells nearest either end may hold a leaner. In a run of 7 that
                // leaves out just column 4; in shorter runs the two ends meet or overlap.
                EXPECT_TRUE(w.cell.col <= 3 || w.cell.col >= len - 2) << w.cell.col;
                // Side -1 is the left wall and goes with column 1 alone. In a run of one cell both
                // walls touch column 1, and the left one wins.
                EXPECT_EQ(w.side, w.cell.col == 1 ? -1 : 1);
            }
        }
    }
}

// A long walled hall with a floor, a ceiling and ledges.
std::vector<std::u32string> hall(int w = 120, int h = 23) {
    // With the default size the walking row is 20, above two solid rows, and ledges of five cells
    // hang in row 14 at columns 10, 22 and so on up to 106.
    std::vector<std::string> text(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    text[0] = std::string(static_cast<size_t>(w), '#');
    text[static_cast<size_t>(h - 1)] = text[static_cast<size_t>(h - 2)] = std::string(static_cast<size_t>(w), '#');
    for (auto& r : text) r.front() = r.back() = '#';
    for (int x = 10; x < w - 10; x += 12) text[static_cast<size_t>(h - 9)].replace(static_cast<size_t>(x), 5, "#####");
    std::vector<std::u32string> out;
    for (const auto& r : text) out.push_back(room_text::decode(r));
    return out;
}

TEST(DecorPlan, CapsHoldAndEveryPropStandsOnAFreeFloorCell) {
    const auto rows = hall();
    const CellSet forbidden{{20, 20}, {21, 20}};
    const DecorPlan plan = DecorLayer::plan_for(rows, forbidden, "sala_larga.txt", "taller", nullptr);
    EXPECT_LE(plan.props.size(), 40u);
    EXPECT_FALSE(plan.props.empty());
    EXPECT_LE(plan.wall_props.size(), 8u);
    EXPECT_LE(plan.tufts.size(), 160u);
    // Shared by floor props and leaners, so a leaner on a prop's cell fails too. Tufts are not
    // entered: the test leaves them free to share a cell with a prop.
    std::set<Cell> used;
    for (const DecorProp& p : plan.props) {
        EXPECT_TRUE(DecorLayer::is_open_at(rows, p.cell.col, p.cell.row));
        EXPECT_TRUE(DecorLayer::is_solid_at(rows, p.cell.col, p.cell.row + 1));
        EXPECT_FALSE(forbidden.count(p.cell));
        EXPECT_TRUE(used.insert(p.cell).second) << "two props on one cell";
        EXPECT_FALSE(p.wall);
    }
    for (const WallProp& w : plan.wall_props) EXPECT_TRUE(used.insert(w.cell).second);
    for (const Cell& t : plan.tufts) EXPECT_FALSE(forbidden.count(t));
}

TEST(DecorPlan, TheSameRoomAndPaintingGiveTheSamePlan) {
    const auto rows = hall(60, 12);
    // Flattens cells, sides and seeds into one list of numbers, so that plans compare with a
    // single check. Kinds, drips and shading are left out of it.
    auto key = [](const DecorPlan& p) {
        std::vector<int64_t> k;
        for (const DecorProp& d : p.props) k.insert(k.end(), {d.cell.col, d.cell.row, static_cast<int64_t>(d.seed)});
        for (const WallProp& w : p.wall_props) k.insert(k.end(), {w.cell.col, w.side, static_cast<int64_t>(w.seed)});
        for (const Cell& t : p.tufts) k.insert(k.end(), {t.col, t.row});
        return k;
    };
    const auto a = key(DecorLayer::plan_for(rows, {}, "sala_2.txt", "taller", nullptr));
    EXPECT_EQ(a, key(DecorLayer::plan_for(rows, {}, "sala_2.txt", "taller", nullptr)));
    EXPECT_NE(a, key(DecorLayer::plan_for(rows, {}, "sala_2.txt", "acuarela", nullptr)));
    EXPECT_NE(a, key(DecorLayer::plan_for(rows, {}, "sala_3.txt", "taller", nullptr)));
}

TEST(DecorPlan, AnArenaIsFoundByThePaintingsOwnBossMarkerOrAnyPaintings) {
    const CuadroRegistry cuadros(paths::packaged_root());
    struct Case {
        char32_t marker;
        const char* level;
        bool arena;
    };
    // The workshop's boss marker is "G", the charcoal painting's "K".
    for (const Case& c : {Case{U'G', "taller", true}, Case{U'K', "taller", false}, Case{U'K', "sin_cuadro", true},
                          Case{U'm', "sin_cuadro", false}}) {
        SCOPED_TRACE(std::string(c.level) + " " + room_text::encode(c.marker));
        // A known painting goes by its own boss marker, so 'K' does not make an arena of a room in
        // taller. For an id without a definition the charcoal painting's 'K' is enough, while 'm'
        // marks no boss and does not count.
        EXPECT_EQ(DecorLayer::is_boss_arena(MarkerTable{{c.marker, {centre(3, 3)}}}, c.level, &cuadros), c.arena);
    }
}

std::shared_ptr<Texture> picture(int w, int h, Color c, const std::string& name) {
    return Texture::from_image(Image(w, h, c), {}, "/virtual/" + name + ".png");
}

TEST(DecorImages, FitScalesTable) {
    struct Case {
        const char* name;
        int w, h;
        float scale;
    };
    // Worked results: 48 × 13 becomes 96 × 26, 96 × 68 becomes 48 × 34 and 192 × 26 becomes 96 ×
    // 13, while the 20 × 20 picture is not enlarged. A width of 0 has to give 1, not the result of
    // a division by zero.
    for (const Case& c : {Case{"charco_azul", 48, 13, 2.0f}, Case{"lata", 96, 68, 0.5f}, Case{"lata", 20, 20, 1.0f},
                          Case{"cuerda", 192, 26, 0.5f}, Case{"vacio", 0, 10, 1.0f}}) {
        SCOPED_TRACE(c.name);
        const Texture tex(c.w, c.h, TextureFormat::Rgba8, {}, "t");
        EXPECT_FLOAT_EQ(DecorLayer::fit_scale(tex, c.name).x, c.scale);
        EXPECT_FLOAT_EQ(DecorLayer::fit_scale(tex, c.name).y, c.scale);
    }
    EXPECT_TRUE(DecorLayer::is_flat_png("trapo_terciopelo"));
    EXPECT_FALSE(DecorLayer::is_flat_png("tarro_pinceles"));
}

TEST(DecorImages, DarkCompactImagesAreLeftOut) {
    // sRGB 0.2462 is linear luminance 0.05.
    const Color dark{0.2462f, 0.2462f, 0.2462f, 1.0f};
    struct Case {
        const char* name;
        int w, h;
        Color color;
        bool left_out;
    };
    // Shape counts after fitting: 60 × 30 scaled by 26/30 becomes 52 × 26, twice as wide as high,
    // and stays; 40 × 30 becomes about 35 × 26 and goes, though both are equally dark. The clear
    // picture has no visible pixels to judge, so it stays.
    for (const Case& c :
         {Case{"piedra", 40, 30, dark, true},    // fitted 40 × 30
          Case{"trapo_a", 60, 30, dark, false},  // flat: fitted 52 × 26
          Case{"trapo_b", 40, 30, dark, true},   // flat: fitted 35 × 26
          Case{"piedra_clara", 40, 30, Color::white(), false}, Case{"transparente", 40, 30, Color::transparent(), false}}) {
        SCOPED_TRACE(c.name);
        auto tex = picture(c.w, c.h, c.color, c.name);
        EXPECT_EQ(DecorLayer::is_dark_compact(*tex, c.name), c.left_out);
    }
    const auto stats = DecorLayer::texture_stats(*picture(40, 30, dark, "piedra"));
    ASSERT_TRUE(stats);
    EXPECT_NEAR(stats->luminance, 0.05f, 0.002f);
    EXPECT_EQ(stats->box, Vec2(40.0f, 30.0f));
}

TEST(DecorImages, StatisticsOfALargePictureAreTakenOnASmallCopyAndScaledBack) {
    Image img(256, 128, Color::transparent());
    // The white block covers columns 64 to 191 and rows 32 to 95, which is 128 × 64. The tolerance
    // of 8 below leaves room for what shrinking the picture and scaling the box back loses.
    for (int y = 32; y < 96; ++y)
        for (int x = 64; x < 192; ++x) img.set_pixel(x, y, Color::white());
    const auto stats = DecorLayer::image_stats(img);
    ASSERT_TRUE(stats);
    EXPECT_NEAR(stats->box.x, 128.0f, 8.0f);
    EXPECT_NEAR(stats->box.y, 64.0f, 8.0f);
    // The block is a quarter of the picture. Spread over the clear pixels too, its luminance would
    // come out near 0.25, so they must not count.
    EXPECT_NEAR(stats->luminance, 1.0f, 0.01f);
    EXPECT_FALSE(DecorLayer::image_stats(Image(8, 8, Color::transparent())));
}

// --- the drawers ---

DrawList record(CanvasItem& item) {
    DrawList list;
    Canvas canvas(list);
    item.draw(canvas);
    return list;
}

TEST(DecorDrawers, DepthAlphaAndLiveCountTables) {
    struct Depth {
        int depth;
        bool wall;
        float alpha;
    };
    // Alpha grows with depth to 0.55 at depth 3 and is still 0.55 at depth 7. In both wall rows it
    // is 0.08 more, as in 0.42 + 0.08 = 0.5.
    for (const Depth& d : {Depth{0, false, 0.0f}, Depth{1, false, 0.18f}, Depth{2, false, 0.42f}, Depth{2, true, 0.5f},
                           Depth{3, false, 0.55f}, Depth{7, false, 0.55f}, Depth{7, true, 0.63f}})
        EXPECT_FLOAT_EQ(TerrainShade::depth_alpha(d.depth, d.wall), d.alpha) << d.depth << " " << d.wall;
    struct Live {
        int drips, live;
    };
    for (const Live& l : {Live{0, 0}, Live{3, 3}, Live{5, 5}, Live{24, 5}}) {
        PaintDrips drips;
        drips.drips.assign(static_cast<size_t>(l.drips), Cell{1, 1});
        EXPECT_EQ(drips.live_count(), l.live) << l.drips;
    }
}

TEST(DecorDrawers, ShadeSkipsPropsUnderImagesAndKindsItDoesNotKnow) {
    auto ops_for = [](std::vector<DecorProp> props, CellSet skip) {
        TerrainShade shade;
        shade.props = std::move(props);
        shade.skip_cells = std::move(skip);
        return record(shade).ops.size();
    };
    const size_t none = ops_for({}, {});
    EXPECT_GT(ops_for({{{2, 2}, "can", 7, false}}, {}), none);
    EXPECT_EQ(ops_for({{{2, 2}, "can", 7, false}}, {{2, 2}}), none);
    EXPECT_EQ(ops_for({{{2, 2}, "barco", 7, false}}, {}), none);
    // A leaner's top always leans right, whatever its seed.
    for (uint32_t seed : {0u, 1u, 77u, 4000000000u}) {
        // A jitter from -0.5 up to just under 0.5 gives a lean from 5 up to just under 7, so it
        // keeps one sign.
        const float lean = 6.0f + 2.0f * prop_jitter(seed, 1);
        EXPECT_GE(lean, 5.0f);
        EXPECT_LT(prop_jitter(seed, 1), 0.5f);
        EXPECT_GE(prop_jitter(seed, 1), -0.5f);
    }
}

TEST(DecorDrawers, OneTuftColourPaintsEveryBlade) {
    DecorSway sway;
    sway.colors.tufts = {Color{0.1f, 0.9f, 0.2f}};
    sway.tufts = {{3, 4}, {8, 2}};
    const DrawList list = record(sway);
    // Two tufts of five blades each. The drawer has no services and is in no tree, so drawing must
    // work without them.
    ASSERT_EQ(list.ops.size(), 10u);
    for (const DrawOp& op : list.ops) {
        EXPECT_FLOAT_EQ(op.color.r, 0.1f);
        EXPECT_FLOAT_EQ(op.color.g, 0.9f);
        EXPECT_FLOAT_EQ(op.color.b, 0.2f);
    }
}

}  // namespace
}  // namespace kelvo
