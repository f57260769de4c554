// A built room: its queries, what it places from its markers and in which order, and erasing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/hash.h"
#include "engine/scene/scene_tree.h"
#include "game/levels/aureole.h"
#include "game/levels/exit_marker.h"
#include "game/levels/play_ink.h"
#include "game/levels/room_population.h"
#include "game/levels/telegraphed.h"
#include "room_probes.h"

namespace kelvo {
namespace {

using test::ProbeObject;
using test::probes;

// Each test gets its own world and hero, and builds rooms as locals, so a room is destroyed before
// the hero and the world it points to. No scene tree runs here: time passes in a room only when a
// test calls physics_process or process itself.
class LevelRoomTest : public ::testing::Test {
protected:
    // An empty room of the test world, not set up yet.
    std::unique_ptr<LevelRoom> blank(const std::string& name = "Sala") {
        auto room = std::make_unique<LevelRoom>(name);
        // Game, services and anything else a test varies (painting definition, stain level,
        // position) go in before setup, because setup reads the rows and places everything in one
        // pass.
        room->game = world.game.get();
        room->services = world.services;
        return room;
    }

    // Rows padded to `h` lines of `w` cells with `cells` put at (col, row).
    static RoomRows grid(int w, int h, std::initializer_list<std::pair<Cell, char>> cells) {
        // Cells are written as (column, row) but the text is indexed row first, so {{3, 10}, 'S'}
        // puts the S at rows[10][3]. Nothing checks the range: every cell must lie inside w by h.
        RoomRows rows(h, std::string(w, '.'));
        for (auto [cell, c] : cells) rows[cell.row][cell.col] = c;
        return rows;
    }

    // The origin is set before setup because setup works out places in world pixels: with x 320,
    // an exit in column 5 gets a square starting at 320 + 80 = 400. The source name matters too,
    // since the seeds of the enemies are hashed from it.
    std::unique_ptr<LevelRoom> make(const RoomRows& rows, Vec2 origin = {}, const std::string& source = "sala_test.txt") {
        auto room = blank("Sala1");
        room->set_position(origin);
        room->setup(rows, source, &hero);
        return room;
    }

    // Declared before the hero, so it is destroyed after it.
    test::ProbeWorld world;
    LevelHero hero;
};

TEST_F(LevelRoomTest, CoordinatesQueries) {
    auto room = make({"....", "....", "..#."}, Vec2{960, 0});
    // The point is a cell's centre and 40 the body's height. The feet go to the cell's bottom, 72
    // + 8 = 80, and the body's centre half a height above it, 80 - 20 = 60; x only gains the
    // room's 960.
    EXPECT_EQ(room->stand_pos(Vec2{40, 72}, 40), (Vec2{1000, 60}));
    struct {
        Vec2 p;
        Cell c;
    } cases[] = {
        {{960, 0}, {0, 0}},      // on the left and top sides: that cell
        {{959.5f, 5}, {-1, 0}},  // room-local x = -0.5
        {{992, 32}, {2, 2}},
        {{991.9f, 31.9f}, {1, 1}},
    };
    // The division by 16 has to round down, not toward zero: -0.5 / 16 cut toward zero would give
    // column 0 and claim a point outside the room. A cell owns its left and top sides but not its
    // right and bottom ones, so 31.9 is still cell 1 and 32 is cell 2.
    for (auto& c : cases) EXPECT_EQ(room->cell_of_px(c.p), c.c) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(room->is_solid_px({995, 40}));
    EXPECT_FALSE(room->is_solid_px({995 - 16, 40}));
    EXPECT_EQ(room->world_rect(), (Rect2{960, 0, 64, 48}));

    // With no rows the room keeps its position but has no size, and the entry stays at plain zero:
    // the origin is not added, since there is no start cell to stand on.
    auto empty = make({}, Vec2{320, 0});
    EXPECT_EQ(empty->col_count, 0);
    EXPECT_EQ(empty->world_rect(), (Rect2{320, 0, 0, 0}));
    EXPECT_EQ(empty->entry_pos, (Vec2{0, 0}));
}

TEST_F(LevelRoomTest, EntryIsTheLowestThenLeftmostStartAndExitsAreCellSquares) {
    // The starts are listed out of order on purpose for the rule: row 12 beats row 10, then column
    // 2 beats column 8 in that row. The two exits sit side by side and still give two separate
    // rectangles.
    auto room = make(grid(12, 14, {{{3, 10}, 'S'}, {{8, 12}, 'S'}, {{2, 12}, 'S'}, {{5, 1}, 'E'}, {{6, 1}, 'E'}}), Vec2{320, 0});
    EXPECT_EQ(room->entry_pos, room->stand_pos(Vec2{2 * 16 + 8, 12 * 16 + 8}, 40));
    EXPECT_EQ(room->exit_rects, (std::vector<Rect2>{{400, 16, 16, 16}, {416, 16, 16, 16}}));
}

TEST_F(LevelRoomTest, EachOpeningIsMarkedOnceAndFramedByTheTerrainAroundIt) {
    // A two-cell opening in the right wall, over the floor.
    auto room = make({"########", "#......#", "#......E", "#......E", "########", "########"});
    std::vector<const ExitMarker*> markers;
    for (const auto& c : room->children())
        if (auto* m = dynamic_cast<const ExitMarker*>(c.get())) markers.push_back(m);
    // Two exit cells, one above the other, share a single marker: column 7 from row 2 to row 3
    // gives x 112, y 32 and a height of 32.
    ASSERT_EQ(markers.size(), 1u);
    const ExitMarker& m = *markers.front();
    EXPECT_EQ(m.opening(), (Rect2{112, 32, 16, 32}));
    EXPECT_TRUE(m.has_outline());
    // Ends are compared exactly and in order, so a stroke drawn from right to left would not be
    // found. Strokes here run left to right.
    auto stroke = [&](Vec2 a, Vec2 b) -> const ExitMarker::Stroke* {
        for (const ExitMarker::Stroke& s : m.frame())
            if (s.a == a && s.b == b) return &s;
        return nullptr;
    };
    // The lintel is the top side of the opening (y 32) and the threshold its bottom side (y 64).
    // The third stroke is a piece of the same floor line with one cell, x 96 to 112, between it
    // and the opening; it must be fainter, as the frame fades with distance.
    const ExitMarker::Stroke* lintel = stroke({112, 32}, {128, 32});
    const ExitMarker::Stroke* threshold = stroke({112, 64}, {128, 64});
    const ExitMarker::Stroke* far_floor = stroke({80, 64}, {96, 64});
    ASSERT_TRUE(lintel && threshold && far_floor);
    EXPECT_FLOAT_EQ(lintel->alpha, 1.0f);
    EXPECT_LT(far_floor->alpha, threshold->alpha);
    for (const ExitMarker::Stroke& s : m.frame()) {
        // Nothing past the room's side, and nothing further than the frame's reach.
        EXPECT_LE(std::max(s.a.x, s.b.x), 128.0f);
        EXPECT_GE(std::min(s.a.x, s.b.x), 112.0f - ExitMarker::REACH * 16.0f);
    }
}

TEST_F(LevelRoomTest, TheMarkerTakesThePaintingsColoursAndThePlayInkWithoutThem) {
    const RoomRows rows{"####", "#..E", "####"};
    // The marker belongs to the room, so the pointer is good only while that room lives; both
    // rooms below last to the end of the test.
    auto marker_of = [](const LevelRoom& room) -> const ExitMarker* {
        for (const auto& c : room.children())
            if (auto* m = dynamic_cast<const ExitMarker*>(c.get())) return m;
        return nullptr;
    };
    auto plain = make(rows);
    const ExitMarker* m = marker_of(*plain);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fill(), ExitMarker::PALE);
    EXPECT_EQ(m->outline_color(), play_ink::DEFAULT);

    // Both colours are set on the definition, and the definition on the room, before setup, where
    // the marker is made.
    auto def = std::make_shared<CuadroDef>();
    def->exit_marker_fill = Color::from_rgba8(0x24, 0x14, 0x0a);
    def->exit_marker_ink = Color::from_rgba8(0xff, 0xf4, 0xd6);
    auto turned = blank();
    turned->cuadro_def = def;
    turned->setup(rows, "sala_test.txt", &hero);
    m = marker_of(*turned);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fill(), def->exit_marker_fill);
    EXPECT_EQ(m->outline_color(), def->exit_marker_ink);
}

// A warner the test sets off by hand.
class Flare : public Node2D, public Telegraphed {
public:
    // It needs both bases: Node2D gives it a place to measure the distance from and lets it go in
    // the list of nodes, Telegraphed answers whether it is warning.
    explicit Flare(std::string name) : Node2D(std::move(name)) {}
    bool warning = false;
    bool is_warning() const override { return warning; }
};

TEST_F(LevelRoomTest, APaintingThatNamesALightBehindTheHeroGetsOneThatGivesWayToAWarningBesideHim) {
    const RoomRows rows{"##########", "#........#", "#........#", "##########"};
    auto aureoles = [](const LevelRoom& room) {
        std::vector<Aureole*> out;
        for (const auto& c : room.children())
            if (auto* a = dynamic_cast<Aureole*>(c.get())) out.push_back(a);
        return out;
    };
    // The room is a temporary that dies at the end of this statement, so the pointers found in it
    // must not be kept; only their number is asked for.
    EXPECT_TRUE(aureoles(*make(rows)).empty());

    auto def = std::make_shared<CuadroDef>();
    def->hero_aureole = Color{0.94f, 0.9f, 0.82f, 0.55f};
    auto lit = blank();
    lit->cuadro_def = def;
    lit->setup(rows, "sala_test.txt", &hero);
    const std::vector<Aureole*> found = aureoles(*lit);
    ASSERT_EQ(found.size(), 1u);
    Aureole* glow = found.front();
    EXPECT_EQ(glow->target.get(), &hero);
    // The colour comes out fully opaque: the 0.55 asked for moves into the alpha of the rings,
    // checked next.
    EXPECT_EQ(glow->color, (Color{0.94f, 0.9f, 0.82f, 1.0f}));
    // Its rings build up to the opacity the painting asked for at its middle.
    EXPECT_NEAR(1.0f - std::pow(1.0f - glow->ring_alpha, static_cast<float>(Aureole::RINGS)), 0.55f, 1e-4f);

    hero.set_position(Vec2{4.5f * 16.0f, 2.0f * 16.0f});
    auto* near = lit->add<Flare>("Vela");
    near->set_position(hero.position() + Vec2{20.0f, 0.0f});
    auto* far = lit->add<Flare>("Lejos");
    far->set_position(hero.position() + Vec2{Aureole::HERO_RADIUS + Aureole::GIVE_WAY_REACH + 40.0f, 0.0f});
    // The list is replaced by hand after setup, so only these two can put the light out. One
    // stands 20 px from the hero, the other 40 px past the radius and reach added together.
    glow->gives_way_to = {WeakRef<Node>(near), WeakRef<Node>(far)};
    // A step of zero seconds: the light has to follow the warnings at once, with no fade that
    // needs time to pass.
    glow->process(0.0);
    EXPECT_TRUE(glow->is_visible());
    // A warning far off leaves it; one beside him puts it out until it is over.
    far->warning = true;
    glow->process(0.0);
    EXPECT_TRUE(glow->is_visible());
    near->warning = true;
    glow->process(0.0);
    EXPECT_FALSE(glow->is_visible());
    near->warning = false;
    glow->process(0.0);
    EXPECT_TRUE(glow->is_visible());
}

TEST_F(LevelRoomTest, EnemiesAreNumberedByLetterGroupAndSeededFromTheSource) {
    // Two "m", one "p", one "a" and a painting's own "n"; "z" names classes that do not exist.
    auto room = make({"m.p.a", "n.m.z", "....."});
    std::vector<int> numbers;
    for (const auto& e : room->enemies) numbers.push_back(static_cast<ProbeObject*>(e.get())->placement.number);
    // The count runs on across the letters, in letter order rather than reading order: the two "m"
    // take 0 and 1, the "p" 2. The "a" and the painting's "n" carry on with 3 and 4 in a group
    // that adds 100. The "z" leaves no enemy behind.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 103, 104}));
    const uint32_t base = hash32("sala_test.txt");
    EXPECT_EQ(room->seed_base(), base);
    for (const auto& e : room->enemies) {
        const Placement& p = static_cast<ProbeObject*>(e.get())->placement;
        // Unsigned arithmetic, so a large base wraps round instead of overflowing. Number 1 adds
        // 7919 and number 103 adds 815657, which keeps the seeds of one room apart. Renumbering
        // the enemies would therefore change their seeds as well.
        EXPECT_EQ(p.seed, base + static_cast<uint32_t>(p.number) * 7919u);
        EXPECT_EQ(p.player, &hero);
        ASSERT_TRUE(p.solid_probe);
    }
    auto* first_m = static_cast<ProbeObject*>(room->enemies[0].get());
    EXPECT_TRUE(first_m->placement.stand_on_floor);  // "m" is floor-anchored
    // The first "m" is in row 0, whose bottom side is at 16.
    EXPECT_EQ(first_m->placement.floor_y, 16.0f);
    EXPECT_FALSE(static_cast<ProbeObject*>(room->enemies[2].get())->placement.stand_on_floor);
    // Rebuilding from the same text and source gives the same seeds.
    auto again = make({"m.p.a", "n.m.z", "....."});
    ASSERT_EQ(again->enemies.size(), room->enemies.size());
    for (size_t i = 0; i < again->enemies.size(); ++i)
        EXPECT_EQ(static_cast<ProbeObject*>(again->enemies[i].get())->placement.seed,
                  static_cast<ProbeObject*>(room->enemies[i].get())->placement.seed);
}

TEST_F(LevelRoomTest, JetsStaggerLeftToRightAndLinesAreCutIntoRuns) {
    auto room = make(grid(12, 8,
                          {{{9, 2}, 'f'},
                           {{1, 2}, 'f'},
                           {{5, 6}, 'f'},
                           {{7, 0}, 'f'},
                           {{3, 5}, 'l'},
                           {{4, 5}, 'l'},
                           {{5, 5}, 'l'},
                           {{9, 5}, 'l'}}));
    std::vector<float> xs, phases;
    for (const auto& j : room->jets) {
        auto* p = static_cast<ProbeObject*>(j.get());
        // The "f" cells were given out of order, yet the jets come sorted by column: 1, 5, 7 and
        // 9, each at column * 16 + 8.
        xs.push_back(p->position().x);
        // The jet takes its phase modulo its own cycle of 2 s.
        phases.push_back(std::fmod(p->placement.phase, 2.0f));
    }
    EXPECT_EQ(xs, (std::vector<float>{24, 88, 120, 152}));
    ASSERT_EQ(phases.size(), 4u);
    // Each jet is 0.8 s behind the one to its left. The fourth reaches 2.4 s, which is 0.4 s into
    // a cycle of 2 s; comparing modulo the cycle accepts either way of storing it.
    const float want[] = {0.0f, 0.8f, 1.6f, 0.4f};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(phases[k], want[k], 1e-5f);
    EXPECT_EQ(static_cast<ProbeObject*>(room->jets[0].get())->position(), (Vec2{24, 48}));  // bottom of its cell

    // Columns 3 to 5 touch and become one line, 48 px wide and centred on x 72. Column 9 stands
    // apart and becomes a second one of a single cell. The phase goes up by 1 from run to run, not
    // from cell to cell.
    ASSERT_EQ(room->lines.size(), 2u);
    auto* a = static_cast<ProbeObject*>(room->lines[0].get());
    auto* b = static_cast<ProbeObject*>(room->lines[1].get());
    EXPECT_EQ(a->position(), (Vec2{72, 88}));
    EXPECT_EQ(a->placement.width, 48.0f);
    EXPECT_EQ(b->position(), (Vec2{152, 88}));
    EXPECT_EQ(b->placement.width, 16.0f);
    EXPECT_EQ(a->placement.phase, 0.0f);
    EXPECT_EQ(b->placement.phase, 1.0f);
}

TEST_F(LevelRoomTest, TwoPoolsMakeOneWaterZoneAndDropsKnowTheirSize) {
    auto room = make(grid(10, 6, {{{1, 4}, '~'}, {{2, 4}, '~'}, {{7, 3}, '~'}, {{7, 4}, '~'}, {{0, 0}, 'H'}, {{3, 0}, 'h'}}),
                     Vec2{160, 0});
    ASSERT_EQ(room->waters.size(), 1u);
    // The zone is the box around both pools, dry columns between them included: columns 1 to 7
    // give x 16 to 128, rows 3 and 4 give y 48 to 80, and the origin moves x to 176.
    EXPECT_EQ(static_cast<ProbeObject*>(room->waters[0].get())->placement.zone, (Rect2{176, 48, 112, 32}));
    ASSERT_EQ(room->life_drops.size(), 2u);
    // The big drop is further left in the text, so reading order alone would put it first.
    auto* small = static_cast<ProbeObject*>(room->life_drops[0].get());
    auto* big = static_cast<ProbeObject*>(room->life_drops[1].get());
    EXPECT_EQ(small->placement.marker, U'h');  // every "h" before every "H"
    EXPECT_FALSE(small->placement.big);
    EXPECT_TRUE(big->placement.big);
    EXPECT_TRUE(big->placement.persistent);
}

TEST_F(LevelRoomTest, StainLevelKeepsOnlyThePiecesAtOrBelowIt) {
    struct {
        int level;
        size_t kept;
    } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 6}};
    for (auto c : cases) {
        auto room = blank();
        // Has to be set before setup, which leaves out the pieces above the level as it places
        // them. Each level lets in two more of the six characters.
        room->mancha_level = c.level;
        room->setup({"123456"}, "s.txt", &hero);
        EXPECT_EQ(room->enemies.size(), c.kept) << "level " << c.level;
        size_t stain_children = 0;
        for (const auto& ch : room->children())
            for (const auto& g : ch->groups())
                if (g.rfind("mancha_", 0) == 0) ++stain_children;
        EXPECT_EQ(stain_children, c.kept) << "level " << c.level;
        if (c.level == 3) {
            std::vector<int> numbers;
            for (const auto& e : room->enemies) numbers.push_back(static_cast<ProbeObject*>(e.get())->placement.number);
            // Stain pieces are numbered from 600, clear of the ordinary enemies' numbers, which
            // also keeps their seeds apart.
            EXPECT_EQ(numbers, (std::vector<int>{600, 601, 602, 603, 604, 605}));
        }
    }
}

TEST(ArenaView, OneScreenFromTheDoorKeptInsideTheRoom) {
    struct Case {
        Rect2 room;
        float left;
        Rect2 view;
    };
    const Case cases[] = {
        {{0, 0, 1000, 368}, 96, {96, 0, 640, 368}},  // room to spare
        {{0, 0, 704, 384}, 80, {64, 0, 640, 384}},   // the workshop's arena: moved back 16 px
        {{2000, -300, 704, 384}, 2080, {2064, -300, 640, 384}},
        {{0, 0, 400, 224}, 64, {0, 0, 400, 224}},  // narrower than a screen: seen whole
    };
    // The view is 640 wide and as tall as the room. Its left side may go no further than the
    // room's right side less 640: for the third room 2000 + 704 - 640 = 2064, so a door at 2080 is
    // pulled back by 16.
    for (const Case& c : cases) EXPECT_EQ(RoomPopulation::arena_view(c.room, c.left), c.view) << c.left;
}

TEST_F(LevelRoomTest, BossArenaFromDoorBossCellAndWalls) {
    RoomRows rows = grid(40, 14, {{{4, 10}, 'B'}, {{4, 11}, 'B'}, {{4, 12}, 'B'}, {{20, 12}, 'G'}, {{35, 12}, '#'}});
    rows[13] = std::string(40, '#');
    rows[0][20] = '#';  // the ceiling search skips solid rows at the top of the boss column
    auto room = make(rows);
    ASSERT_TRUE(room->door);
    // Three "B" cells in a column make one door, rows 10 to 12: y 160 and 48 px high.
    EXPECT_EQ(static_cast<ProbeObject*>(room->door.get())->placement.zone, (Rect2{64, 160, 16, 48}));
    ASSERT_TRUE(room->boss);
    auto* boss = static_cast<test::ProbeBoss*>(room->boss.get());
    // The arena runs from the door's right side, column 5 * 16 = 80, to the wall in column 35, at
    // 560. The floor is the top of the solid row 13, at 208, and the ceiling the underside of the
    // block in row 0, at 16.
    EXPECT_EQ(boss->left, 80);
    EXPECT_EQ(boss->right, 560);
    EXPECT_EQ(boss->floor_y, 208);
    EXPECT_EQ(boss->ceiling_y, 16);
    EXPECT_EQ(boss->position(), (Vec2{328, 184}));  // 48 px tall, feet on the floor
    EXPECT_EQ(boss->placement.seed, hash32("sala_test.txt") + 99u);
    ASSERT_TRUE(room->encounter_contract);
    auto* enc = static_cast<test::ProbeEncounter*>(room->encounter.get());
    // Both lie inside the arena, measured from the door's right side at 80: the fight starts 28 px
    // in, and the hero's entry is 36 px in, 8 px past that trigger. Its y is the floor at 208 less
    // half of a 40 px body.
    EXPECT_EQ(enc->trigger_x, 108);
    EXPECT_EQ(enc->entry_point, (Vec2{116, 188}));
    EXPECT_EQ(enc->camera_region, (Rect2{0, 0, 640, 224}));  // a screen from the door would pass the room
    EXPECT_EQ(enc->boss, room->boss.get());
    EXPECT_EQ(enc->door, room->door.get());
    EXPECT_EQ(enc->hero, &hero);

    // A door without any boss character, or with one that has no definition, makes nothing.
    for (char boss_char : {'.', 'K'}) {
        RoomRows r = grid(10, 3, {{{2, 2}, 'B'}, {{6, 2}, boss_char}});
        auto none = make(r);
        EXPECT_FALSE(none->door) << boss_char;
        EXPECT_FALSE(none->boss) << boss_char;
    }
}

TEST_F(LevelRoomTest, ObjectsAreAddedInPlacementOrderWithTilesFirstAndDecorationLast) {
    auto room = blank();
    room->mancha_level = 1;
    room->setup({"f.h.C.^.x.m.~.M.1.S.E", "#####################"}, "orden.txt", &hero);
    std::string order;
    // Children keep the order they were added in, so the string shows the placement order, which
    // differs from the order in the text. Children that are neither the tile layer nor a probe,
    // such as the exit's marker, add no letter; a probe without a marker character counts as
    // decoration, "D".
    for (const auto& ch : room->children()) {
        if (ch.get() == room->layer)
            order += 'T';
        else if (auto* p = dynamic_cast<ProbeObject*>(ch.get()))
            order += p->placement.marker ? static_cast<char>(p->placement.marker) : 'D';
    }
    EXPECT_EQ(order, "TC^xmfh~M1D");
}

TEST_F(LevelRoomTest, ErasedTilesComeBackAfterTheDelayOnceTheHeroIsOut) {
    auto room = make({"....", "....", "####"});
    const Vec2 cell_px{8 + 16, 40};
    room->erase_cells({{1, 2}, {2, 2}, {0, 0}}, 0.5f);  // (0, 0) holds no tile: skipped
    EXPECT_EQ(room->erased_count(), 2);
    EXPECT_FALSE(room->is_solid_px(cell_px));
    room->erase_cells({{1, 2}}, 0.5f);  // already erased
    EXPECT_EQ(room->erased_count(), 2);

    hero.set_position(Vec2{20, 24});  // its box reaches into cell (1, 2) and touches (2, 2)
    // Forty steps are 0.67 s, past the 0.5 s delay, so whatever is still erased afterwards is
    // waiting for the hero and not for the clock.
    for (int i = 0; i < 40; ++i) room->physics_process(1.0 / 60.0);
    EXPECT_EQ(room->erased_count(), 1);  // (2, 2) came back; (1, 2) waits for the hero
    EXPECT_TRUE(room->is_solid_px(Vec2{40, 40}));
    EXPECT_FALSE(room->is_solid_px(cell_px));
    hero.set_position(Vec2{4, 24});  // box ends exactly at the cell's left side
    // One step is enough: the delay ran out long ago and only the hero's box held the tile back.
    // Touching the side is not overlapping.
    room->physics_process(1.0 / 60.0);
    EXPECT_EQ(room->erased_count(), 0);
    EXPECT_EQ(room->layer->tile_at(1, 2), AtlasTile::Top);  // its own atlas tile

    room->erase_cells({{0, 2}, {3, 2}}, 10.0f);
    // This ignores both the 10 s delay and the hero, who at x 4 is standing in cell (0, 2). The
    // second call below finds nothing left to restore and must not add tiles again.
    room->restore_all_erased();
    EXPECT_EQ(room->erased_count(), 0);
    EXPECT_EQ(room->layer->tile_count(), 4);
    room->restore_all_erased();
    EXPECT_EQ(room->layer->tile_count(), 4);
}

TEST_F(LevelRoomTest, AFreedHeroIsAbsentNotDangling) {
    // Owned by the test so that it can die before the room, which the fixture's hero cannot do.
    auto hero_owned = std::make_unique<LevelHero>();
    hero_owned->set_position(Vec2{20, 24});  // standing in the erased cell
    auto room = blank("Sala1");
    room->setup({"....", "....", "####"}, "sala_test.txt", hero_owned.get());
    room->erase_cells({{1, 2}}, 0.5f);
    hero_owned.reset();  // the level let the hero go before the room
    // The room's hold on the hero is weak and reads as null once he is gone. The steps below still
    // ask whether he blocks the cell, so that question has to cope with null.
    EXPECT_EQ(room->player.get(), nullptr);
    for (int i = 0; i < 40; ++i) room->physics_process(1.0 / 60.0);
    EXPECT_EQ(room->erased_count(), 0);  // no hero in the way: the tile came back
}

TEST_F(LevelRoomTest, ErasersDecideTheirCellsUntilFreed) {
    auto room = make({"..x.", "####"});
    const Vec2 x_cell{40, 8};
    EXPECT_TRUE(room->is_solid_px(x_cell));
    // This object answers for its own cell: the room asks it on every query, so changing its flag
    // opens or closes the cell at once without touching the tiles.
    auto* tile = probes(*room, U'x').front();
    tile->solid = false;
    EXPECT_FALSE(room->is_solid_px(x_cell));
    tile->solid = true;
    // The pointer is dead after this call. The room must forget the eraser and fall back on the
    // terrain, which has no tile in that cell.
    tile->free_now();
    EXPECT_FALSE(room->is_solid_px(x_cell));

    // An erased tile stays open unless an eraser of that cell answers solid.
    room->erase_cells({{1, 1}}, 5.0f);
    ProbeObject blocker;
    // Here the eraser overrules the erased tile beneath it. It is declared after the room, so it
    // is destroyed first, while still registered.
    room->register_eraser({1, 1}, &blocker, &blocker);
    EXPECT_TRUE(room->is_solid_px({24, 24}));
}

TEST_F(LevelRoomTest, SketchIsPlacedUnlessItsVarnishIsOwnedAndBigStainsAimAtIt) {
    const RoomRows rows = {"..O...M..", "#########"};
    struct {
        bool state;
        std::vector<std::string> owned;
        bool placed;
    } cases[] = {{false, {}, true}, {true, {}, true}, {true, {"pincel_fino"}, false}, {true, {"otro_barniz"}, true}};
    for (const auto& c : cases) {
        // State and varnishes are set before the room is built, since setup decides then whether
        // the sketch is placed. Owning some other varnish does not count; only the painting's own
        // one for this room does.
        world.services->progress = c.state;
        world.services->barnices = c.owned;
        auto room = blank();
        room->set_position({320, 0});
        room->cuadro_def = world.game->cuadros().get_def("prueba");
        // The source matters here: the sketch's id is put together from the painting and the
        // file's bare name, "prueba" and "sala_07".
        room->setup(rows, "game/cuadros/prueba/rooms/sala_07.txt", &hero);
        ASSERT_EQ(room->enemies.size(), 1u);
        const Placement& big = static_cast<ProbeObject*>(room->enemies[0].get())->placement;
        EXPECT_EQ(big.number, 300);
        EXPECT_EQ(bool(room->boceto), c.placed) << c.owned.size();
        if (!c.placed) {
            // Without a sketch the big stain is still placed, but with nothing to aim at.
            EXPECT_EQ(big.target, nullptr);
            continue;
        }
        const Placement& sketch = static_cast<ProbeObject*>(room->boceto.get())->placement;
        EXPECT_EQ(sketch.id, "boceto_prueba_sala_07");
        EXPECT_EQ(sketch.barniz_id, "pincel_fino");
        EXPECT_EQ(sketch.barniz_name, "Pincel fino");
        EXPECT_EQ(big.target, room->boceto.get());
        // World pixels: the "O" is in column 2, whose centre is 40, and the room starts at 320.
        EXPECT_EQ(big.target_x, 320.0f + 40.0f);
    }
}

// What a painting's room builder sees when it runs: everything up to the big stain enemies, and
// neither stain pieces nor boss nor decoration yet.
struct BuilderView {
    // Adds up over the builds, while the other fields are overwritten on each run and tell only of
    // the latest one.
    int calls = 0;
    size_t enemies = 0, children = 0;
    bool has_layer = false, has_boss = false, has_door = false;
    Vec2 entry;
};
// The hook captures nothing and reports through this object, so the test clears it before the
// first build.
BuilderView builder_view;

TEST_F(LevelRoomTest, PaintingRoomBuilderRunsOnEveryBuildBeforeStainsAndBoss) {
    // Registered before any room is set up, because setup is what runs it.
    world.classes.add_hook<void(LevelRoom&)>("test/builder", "attach_to_room", [](LevelRoom& room) {
        BuilderView& v = builder_view;
        ++v.calls;
        v.enemies = room.enemies.size();
        v.children = room.child_count();
        v.has_layer = room.layer && room.layer->tile_count() > 0;
        v.has_boss = bool(room.boss);
        v.has_door = bool(room.door);
        v.entry = room.entry_pos;
        // A painting's own block: solid while it stands.
        auto* block = room.add<ProbeObject>();
        // Cell (8, 0) is the "G", which has no tile, so the room can only call it solid through
        // this block. The block is a child of the room and dies with it, so each build registers a
        // new one.
        room.register_eraser({8, 0}, block, block);
    });
    builder_view = {};
    const RoomRows rows = {"S.m.1.B.G", "#########"};
    for (int build = 1; build <= 2; ++build) {
        auto room = blank();
        room->mancha_level = 1;
        room->cuadro_def = world.game->cuadros().get_def("prueba");
        room->setup(rows, "sala.txt", &hero);
        EXPECT_EQ(builder_view.calls, build);
        EXPECT_EQ(builder_view.enemies, 1u);  // the "m"; the stain drip comes after
        EXPECT_TRUE(builder_view.has_layer);
        EXPECT_FALSE(builder_view.has_boss);
        EXPECT_FALSE(builder_view.has_door);
        EXPECT_EQ(builder_view.entry, room->stand_pos({8, 8}, 40));
        // The stain drip has joined the "m" by the end of setup, and the boss is there too: what
        // the builder did not see was merely still to come.
        EXPECT_EQ(room->enemies.size(), 2u);
        EXPECT_TRUE(room->boss);
        EXPECT_TRUE(room->is_solid_px({8 * 16 + 4, 4}));  // the builder's block answers for its cell
    }
}

}  // namespace
}  // namespace kelvo
