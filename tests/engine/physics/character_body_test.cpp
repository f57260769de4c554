/*
 * Drives character bodies through small worlds of tiles, static blocks and moving platforms, and
 * checks position, contact flags and velocity afterwards. Table-driven tests call reset() and
 * rebuild the scene for each case where a case changes it. Most tests step the whole tree, so
 * walkers and platforms move in tree order; others call move_and_slide directly to look at a
 * single move. Bodies are mostly 24 by 40 px and placed by their centre, so one standing on the
 * floor at y = 160 has its centre at y = 140.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A room 20 cells wide: floor on row 10 (top at y = 160), walls at columns 0 and 19, a ceiling
// slab over columns 8..11 on row 3 (bottom at y = 64).
const std::vector<std::string> ROOM = {
    "####################", "#                  #", "#                  #", "#       ####       #",
    "#                  #", "#                  #", "#                  #", "#                  #",
    "#                  #", "#                  #", "####################",
};
constexpr float FLOOR_TOP = 160.0f;

class CharacterBodyTest : public PhysicsFixture {};

}  // namespace

TEST_F(CharacterBodyTest, LandsFlushOnTheFloorAtAnySpeed) {
    struct Case {
        const char* what;
        float x;
        float start_y;
        float fall_speed;
    };
    // x = 160 puts the body's centre on the seam between two floor tiles.
    const Case cases[] = {
        {"gentle drop", 100.0f, 120.0f, 0.0f},
        {"hero fall cap", 100.0f, 60.0f, 420.0f},
        {"very fast", 100.0f, 40.0f, 2400.0f},
        {"onto a seam", 160.0f, 100.0f, 420.0f},
        {"fraction of a pixel above", 100.0f, FLOOR_TOP - 20.0f - 0.3f, 0.0f},
    };
    // At 2400 px/s a step covers 40 px, more than the 16 px depth of a floor tile, so the fast
    // case fails if landing is judged only by where the step ends. The 90 steps give the gentle
    // drop time to cover its 20 px.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        build(ROOM);
        auto* w = body<Walker>({c.x, c.start_y}, {24.0f, 40.0f});
        w->set_velocity({0.0f, c.fall_speed});
        steps(90);
        EXPECT_FLOAT_EQ(bottom(w), FLOOR_TOP);
        EXPECT_TRUE(w->is_on_floor());
        EXPECT_FALSE(w->is_on_wall());
        EXPECT_EQ(w->floor_normal(), Vec2(0.0f, -1.0f));
        EXPECT_FLOAT_EQ(w->velocity().y, 0.0f);
        // Landing may not shift the body sideways, not even on the seam at x = 160, where two
        // tiles are touched at once.
        EXPECT_FLOAT_EQ(w->position().x, c.x);
    }
}

TEST_F(CharacterBodyTest, SlidesDownAWallWhileFallingWithoutCatchingOnTileSeams) {
    // Wall columns 0 and 19 are stacks of single tiles: their seams lie every 16 px.
    struct Case {
        float x;
        float push;  // sideways speed into the wall
        int side;
        float wall_face;
    };
    // Both bodies start 2 px from their wall: 30 - 12 = 18 against a face at 16, and 290 + 12 =
    // 302 against 304. A push of 200 px/s covers about 3.3 px a step, so contact comes in the
    // first step.
    const Case cases[] = {{30.0f, -200.0f, -1, 16.0f}, {290.0f, 200.0f, 1, 304.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        reset();
        build(ROOM);
        auto* w = body<Walker>({c.x, 60.0f}, {24.0f, 40.0f});
        w->run = {c.push, 0.0f};
        // With no snap length, nothing but the fall and the wall decides the vertical motion.
        w->set_floor_snap_length(0.0f);
        float last_y = w->position().y;
        bool fell_every_step = true;
        // The feet start at y = 80 and must still be above the floor at 160 when the loop ends, or
        // the floor check below fails; keep that in mind when changing the step count.
        for (int i = 0; i < 10; ++i) {
            tree.step_physics();
            // The first step has no earlier step to be compared with, so the fall is judged from
            // the second on.
            if (i > 0 && !(w->position().y > last_y)) fell_every_step = false;
            last_y = w->position().y;
        }
        EXPECT_TRUE(fell_every_step);
        EXPECT_FLOAT_EQ(c.side < 0 ? left(w) : right(w), c.wall_face);
        EXPECT_TRUE(w->is_on_wall());
        EXPECT_FALSE(w->is_on_floor());
        EXPECT_EQ(w->wall_side(), c.side);
        // The normal points out of the wall, opposite to the side it is on: a wall on side -1 has
        // normal x = 1.
        EXPECT_EQ(w->wall_normal(), Vec2(static_cast<float>(-c.side), 0.0f));
        EXPECT_FLOAT_EQ(w->velocity().x, 0.0f);  // the part into the wall is gone
        EXPECT_GT(w->velocity().y, 0.0f);
    }
}

TEST_F(CharacterBodyTest, StopsUnderACeilingAndKeepsItsSidewaysMotion) {
    struct Case {
        const char* what;
        Vec2 velocity;
    };
    const Case cases[] = {{"straight up", {0.0f, -600.0f}}, {"up and right", {120.0f, -600.0f}}, {"fast", {0.0f, -2400.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        build(ROOM);
        auto* b = body({150.0f, 130.0f}, {24.0f, 40.0f});
        float x0 = b->position().x;
        b->set_velocity(c.velocity);
        // The head starts at y = 110, 46 px below the slab. At 600 px/s it rises 10 px a move and
        // hits on the fifth; at 2400 px/s, on the second. Stopping at first contact means the
        // checks read the very move that hit.
        for (int i = 0; i < 8 && !b->is_on_ceiling(); ++i) b->move_and_slide(DT);
        ASSERT_TRUE(b->is_on_ceiling());
        EXPECT_FLOAT_EQ(top(b), 64.0f);
        EXPECT_FLOAT_EQ(b->velocity().y, 0.0f);
        // Only the upward part of the velocity is lost; the sideways part must come through the
        // hit unchanged.
        EXPECT_FLOAT_EQ(b->velocity().x, c.velocity.x);
        EXPECT_GE(b->position().x, x0);
        EXPECT_FALSE(b->is_on_wall());
    }
}

TEST_F(CharacterBodyTest, RunsAcrossFloorSeamsWithoutSnagging) {
    // The same floor three ways: tiles, separate static blocks, and tiles followed by blocks.
    struct Case {
        const char* what;
        bool tiles;
        bool blocks;
        float speed;
    };
    const Case cases[] = {
        {"tiles, walking", true, false, 120.0f},   {"tiles, dash", true, false, 2400.0f},
        {"blocks, walking", false, true, 120.0f},  {"blocks, running left", false, true, -270.0f},
        {"tiles then blocks", true, true, 270.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Row 10 begins at y = 160, the same height as the blocks below, so all variants share one
        // floor line.
        std::vector<std::string> rows(12, std::string(400, ' '));
        if (c.tiles)
            for (int x = 0; x < 200; ++x) rows[10][static_cast<size_t>(x)] = '#';
        build(rows);
        if (c.blocks)
            for (int x = c.tiles ? 200 : 0; x < 400; ++x) block(Rect2{x * TILE, 160.0f, TILE, TILE});
        // The left runner starts at x = 6000, above column 375, and so has floor ahead of it for
        // the whole run.
        float start_x = c.speed > 0.0f ? 100.0f : 6000.0f;
        auto* w = body<Walker>({start_x, 140.0f}, {24.0f, 40.0f});
        w->run = {c.speed, 0.0f};
        // The dash covers 60 * 40 = 2400 px and ends near x = 2500, short of the end of the tiles
        // at 3200. With 120 steps it would run off them.
        int steps_run = c.speed > 2000.0f ? 60 : 120;
        bool snagged = false;
        for (int i = 0; i < steps_run; ++i) {
            float x = w->position().x;
            tree.step_physics();
            // A snag may last a single step and leave no trace at the end, so each step is checked
            // for lost distance, a wall contact or a lost floor. The tolerance allows for
            // rounding: near x = 6000 neighbouring floats are about 0.0005 px apart.
            if (std::fabs(w->position().x - x - c.speed * DT) > 1e-3f || w->is_on_wall() || !w->is_on_floor()) snagged = true;
        }
        EXPECT_FALSE(snagged);
        EXPECT_FLOAT_EQ(bottom(w), FLOOR_TOP);
    }
}

TEST_F(CharacterBodyTest, FallsOnTheNextMoveWhenTheTileUnderItIsErased) {
    build(ROOM);
    // 24 px wide, centred on x = 96: it stands on cells 5 and 6 of the floor row.
    auto* w = body<Walker>({96.0f, 140.0f}, {24.0f, 40.0f});
    steps(3);
    ASSERT_TRUE(w->is_on_floor());

    tiles->erase_cell(6, 10);  // one of two: still standing on the other
    steps(1);
    EXPECT_TRUE(w->is_on_floor());
    EXPECT_FLOAT_EQ(bottom(w), FLOOR_TOP);

    // With both cells gone the gap runs from x = 80 to 112. That is 32 px, wide enough for the
    // body at 84 to 108 to drop without touching the cells beside it.
    tiles->erase_cell(5, 10);
    steps(1);
    EXPECT_FALSE(w->is_on_floor());
    EXPECT_GT(bottom(w), FLOOR_TOP);  // the floor snap found nothing to hold on to
    // The point lies in the erased cell (5, 10), so this asks the world itself, apart from the
    // body's own flags.
    EXPECT_FALSE(world().is_solid_point({90.0f, 165.0f}, layers::SOLID_WORLD));

    // Painted back while the body is inside the cell: it is pushed up out of it, not sideways.
    tiles->set_cell(5, 10);
    // After one step of falling the body has sunk only slightly, so up is by far the shortest way
    // out; leaving sideways would change x from 96.
    tiles->set_cell(6, 10);
    steps(1);
    EXPECT_FLOAT_EQ(bottom(w), FLOOR_TOP);
    EXPECT_FLOAT_EQ(w->position().x, 96.0f);
}

TEST_F(CharacterBodyTest, StandsOnASlabThatFollowsAtATileEdgeAndReportsEveryCellUnderIt) {
    build(ROOM);
    auto* w = body<Walker>({160.0f, 140.0f}, {24.0f, 40.0f});  // across the seam of cells 9 and 10
    steps(2);
    ASSERT_TRUE(w->is_on_floor());
    std::vector<int> cells;
    for (const KinematicCollision& c : w->last_collisions())
        if (c.collider == tiles) cells.push_back(c.cell_x);
    // Sorting keeps the test independent of the order in which contacts are reported. The exact
    // comparison also fails if a cell is listed twice.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{9, 10}));
    EXPECT_EQ(w->last_collisions().front().object, tiles);
}

TEST_F(CharacterBodyTest, RidesMovingPlatforms) {
    struct Case {
        const char* what;
        Vec2 step;
        bool platform_first;  // the platform steps before the rider in tree order
    };
    const Case cases[] = {
        {"right, platform first", {2.0f, 0.0f}, true},
        {"left, rider first", {-3.0f, 0.0f}, false},
        {"up", {0.0f, -2.0f}, true},
        {"up, rider first", {0.0f, -2.0f}, false},
        {"down fast", {0.0f, 5.0f}, true},
        {"diagonal", {1.5f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        Mover* platform = nullptr;
        Walker* w = nullptr;
        // Adding the platform before or after the rider is what sets their order in the tree, so
        // creation is wrapped up to be called at either point.
        auto make_platform = [&] {
            platform = level->add<Mover>(Vec2{64.0f, 8.0f});
            platform->set_collision_layer(layers::SOLID_WORLD);
            platform->set_position({200.0f, 200.0f});
        };
        if (c.platform_first) make_platform();
        w = body<Walker>({200.0f, 176.0f}, {24.0f, 40.0f});
        if (!c.platform_first) make_platform();
        // The rider needs a floor contact before the platform starts to move. Its feet begin at
        // 176 + 20 = 196, exactly the platform's top edge.
        steps(2);
        ASSERT_TRUE(w->is_on_floor());
        platform->step = c.step;
        Vec2 start = w->position();
        Vec2 platform_start = platform->position();
        steps(30);
        tree.step_physics();  // one more so a rider that moves first has caught up with the last step
        platform->step = {};
        steps(1);
        // The rider is compared with the distance the platform really covered, so the check needs
        // no step count of its own. The small tolerance absorbs rounding added up over the ride.
        Vec2 platform_moved = platform->position() - platform_start;
        EXPECT_NEAR(w->position().x - start.x, platform_moved.x, 1e-3f);
        EXPECT_NEAR(bottom(w), top(platform), 1e-3f);
        EXPECT_TRUE(w->is_on_floor());
        EXPECT_EQ(w->floor_collider(), platform);
    }
}

TEST_F(CharacterBodyTest, APlatformThatStopsCollidingStopsCarrying) {
    auto* platform = level->add<Mover>(Vec2{64.0f, 8.0f});
    platform->set_collision_layer(layers::SOLID_WORLD);
    platform->set_position({200.0f, 200.0f});
    platform->step = {4.0f, 0.0f};
    auto* w = body<Walker>({200.0f, 176.0f}, {24.0f, 40.0f});
    steps(3);
    ASSERT_EQ(w->floor_collider(), platform);
    // Taken while the ride is still on. The platform keeps its 4 px step after its layer is
    // cleared, so any carry left over would show up as a change in x.
    float x = w->position().x;
    platform->set_collision_layer(0);  // a platform that scatters mid-ride
    steps(3);
    EXPECT_FALSE(w->is_on_floor());
    EXPECT_FLOAT_EQ(w->position().x, x);
}

TEST_F(CharacterBodyTest, DashIntoAOneTileWallNeverTunnels) {
    // A one-tile pillar at column 12 (x 192..208), two cells tall above the floor.
    std::vector<std::string> rows = ROOM;
    // Rows 8 and 9 cover y = 128 to 160, and the standing body covers 120 to 160, so it cannot
    // pass over the pillar.
    rows[9][12] = '#';
    rows[8][12] = '#';
    // Start distances chosen so the wall is reached at different points within one 40 px step.
    for (float gap : {0.0f, 0.5f, 13.0f, 27.0f, 39.9f, 40.0f, 41.0f, 79.0f}) {
        for (float dir : {1.0f, -1.0f}) {
            SCOPED_TRACE(::testing::Message() << "gap " << gap << " dir " << dir);
            reset();
            build(rows);
            // The start is worked back from the pillar's near face by the gap and half the body's
            // width. With gap 0 to the right the body covers 168 to 192; a plain 40 px jump would
            // put it at 208 to 232, just beyond the pillar, where a check of the end position
            // alone finds no overlap.
            float x = dir > 0 ? 192.0f - gap - 12.0f : 208.0f + gap + 12.0f;
            auto* w = body<Walker>({x, 140.0f}, {24.0f, 40.0f});
            w->run = {2400.0f * dir, 0.0f};
            // Twelve steps of 40 px far exceed the largest gap of 79, so the body also spends
            // several steps pressed against the pillar and must not creep through.
            steps(12);
            EXPECT_FLOAT_EQ(dir > 0 ? right(w) : left(w), dir > 0 ? 192.0f : 208.0f);
            EXPECT_TRUE(w->is_on_wall());
            EXPECT_TRUE(w->is_on_floor());
        }
    }
}

TEST_F(CharacterBodyTest, FloorSnapHoldsOnSmallStepsDownButNotOnJumpsOrDrops) {
    struct Case {
        const char* what;
        float drop;  // the floor beyond x = 160 is this much lower
        bool jump;
        bool on_floor_after;
    };
    const Case cases[] = {
        {"4 px step", 4.0f, false, true},
        {"6 px step", 6.0f, false, true},
        {"10 px drop", 10.0f, false, false},
        {"jump off a 4 px step", 4.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        block(Rect2{0.0f, 160.0f, 160.0f, 16.0f});
        block(Rect2{160.0f, 160.0f + c.drop, 160.0f, 16.0f});
        auto* b = body({140.0f, 140.0f}, {24.0f, 40.0f});
        b->set_floor_snap_length(6.0f);
        // The feet already touch the floor, so a slight downward speed, about 0.17 px in this
        // move, is enough to register the contact that the next move starts from.
        b->set_velocity({0.0f, 10.0f});
        b->move_and_slide(DT);
        ASSERT_TRUE(b->is_on_floor());
        // Walk right past the edge in one step with no gravity: only the snap can keep the floor.
        b->set_velocity({2400.0f, c.jump ? -300.0f : 0.0f});
        // The centre goes from x = 140 to 180, which puts the trailing edge at 168, clear of the
        // upper block's end at 160. With a snap length of 6, drops of 4 and 6 px are still held,
        // so the limit itself counts, while 10 px is out of reach.
        b->move_and_slide(DT);
        EXPECT_EQ(b->is_on_floor(), c.on_floor_after);
        if (c.on_floor_after) {
            EXPECT_FLOAT_EQ(bottom(b), 160.0f + c.drop);
        }
    }
}

TEST_F(CharacterBodyTest, TestMoveReportsWithoutMoving) {
    build(ROOM);
    auto* b = body({100.0f, 140.0f}, {24.0f, 40.0f});  // standing on the floor, 76 px from the left wall
    struct Case {
        const char* what;
        Vec2 from_offset;
        Vec2 motion;
        bool collides;
        Vec2 travel;
        Vec2 normal;
    };
    // Travel is the part of the motion completed before contact. Towards the wall, the left edge
    // at 88 meets the face at 16, so -100 is cut to -72. Under the slab, the test starts with the
    // head at y = 70 and the slab's bottom is at 64, so -20 is cut to -6. A start inside the wall
    // gives no travel and a normal against the motion.
    const Case cases[] = {
        {"along the floor", {}, {50.0f, 0.0f}, false, {50.0f, 0.0f}, {}},
        {"into the floor", {}, {0.0f, 5.0f}, true, {0.0f, 0.0f}, {0.0f, -1.0f}},
        {"to the wall", {}, {-100.0f, 0.0f}, true, {-72.0f, 0.0f}, {1.0f, 0.0f}},
        {"from higher up, down", {0.0f, -30.0f}, {0.0f, 50.0f}, true, {0.0f, 30.0f}, {0.0f, -1.0f}},
        {"up into the slab from under it", {40.0f, -50.0f}, {0.0f, -20.0f}, true, {0.0f, -6.0f}, {0.0f, 1.0f}},
        {"from inside the wall", {-90.0f, 0.0f}, {1.0f, 0.0f}, true, {}, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 before = b->position();
        // The query takes its own starting point, so positions away from the body can be tried
        // while the body stays where it is.
        MotionResult r = b->test_move_from(b->world_position() + c.from_offset, c.motion);
        EXPECT_EQ(b->position(), before);
        EXPECT_EQ(r.collided, c.collides);
        EXPECT_NEAR(r.travel.x, c.travel.x, 1e-3f);
        EXPECT_NEAR(r.travel.y, c.travel.y, 1e-3f);
        if (c.collides) {
            EXPECT_EQ(r.normal, c.normal);
            EXPECT_EQ(r.collider, tiles);
        }
    }
}

TEST_F(CharacterBodyTest, TeleportLeavesNoContactCarryOrInterpolation) {
    auto* platform = level->add<Mover>(Vec2{64.0f, 8.0f});
    platform->set_collision_layer(layers::SOLID_WORLD);
    platform->set_position({200.0f, 200.0f});
    auto* w = body<Walker>({200.0f, 176.0f}, {24.0f, 40.0f});
    steps(2);
    ASSERT_TRUE(w->is_on_floor());
    platform->step = {3.0f, 0.0f};
    // One step with the platform in motion gives the rider a carry that the teleport then has to
    // drop.
    steps(1);
    w->teleport({500.0f, 100.0f});
    EXPECT_EQ(w->world_position(), Vec2(500.0f, 100.0f));
    // The previous position must jump along with the current one. Otherwise the half-way point
    // would lie near x = 350, and the body would be drawn sweeping across the level.
    EXPECT_EQ(w->previous_position(), w->world_position());
    EXPECT_EQ(w->interpolated_position(0.5f), Vec2(500.0f, 100.0f));
    EXPECT_FALSE(w->is_on_floor());
    EXPECT_TRUE(w->last_collisions().empty());
    // Without gravity or velocity of its own, the body can only move in the next step through
    // something left over from the ride.
    w->gravity = false;
    w->set_velocity({});
    steps(1);  // the platform went on moving: none of that reaches the body
    EXPECT_EQ(w->world_position(), Vec2(500.0f, 100.0f));
}

TEST_F(CharacterBodyTest, RunTimeChangesToTheFloorTakeEffectAtOnce) {
    struct Case {
        const char* what;
        std::function<void(StaticBody2D&)> change;
        bool still_standing;
    };
    const Case cases[] = {
        {"layer cleared", [](StaticBody2D& s) { s.set_collision_layer(0); }, false},
        {"other layer", [](StaticBody2D& s) { s.set_collision_layer(layers::SHOOTABLE); }, false},
        {"switched off", [](StaticBody2D& s) { s.set_collision_enabled(false); }, false},
        {"shape disabled", [](StaticBody2D& s) { s.set_shape_enabled(0, false); }, false},
        {"shape shrunk away from the feet",
         [](StaticBody2D& s) {
             // The smaller shape no longer reaches under the walker, whose feet span x = 108 to
             // 132.
             s.set_shape_size(0, {8.0f, 8.0f});
         },
         false},
        {"parent suspended", [](StaticBody2D& s) { s.parent()->set_suspended(true); }, false},
        {"moved a little sideways",
         [](StaticBody2D& s) {
             // The block then covers x = 110 to 310, which still supports most of the feet at 108
             // to 132.
             s.translate({10.0f, 0.0f});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The floor gets a parent of its own, so that suspending this node takes away the floor
        // while the walker goes on stepping.
        auto* holder = level->add<Node2D>("Sala");
        StaticBody2D* floor = block(Rect2{100.0f, 160.0f, 200.0f, 16.0f}, holder);
        auto* w = body<Walker>({120.0f, 140.0f}, {24.0f, 40.0f});
        steps(2);
        ASSERT_TRUE(w->is_on_floor());
        c.change(*floor);
        // A single step is allowed, so a change that reached the world later than the next move
        // would fail.
        steps(1);
        EXPECT_EQ(w->is_on_floor(), c.still_standing);
        EXPECT_EQ(bottom(w) > 160.0f, !c.still_standing);
    }
}

TEST_F(CharacterBodyTest, SuspendedBodiesNeitherCollideNorAreFound) {
    build(ROOM);
    auto* room = level->add<Node2D>("Sala");
    auto* blocker = block(Rect2{40.0f, 120.0f, 16.0f, 40.0f}, room);  // a post on the floor
    auto* b = body({100.0f, 140.0f}, {24.0f, 40.0f});
    EXPECT_TRUE(b->test_move({-100.0f, 0.0f}).collided);
    EXPECT_EQ(b->test_move({-100.0f, 0.0f}).collider, blocker);
    room->set_suspended(true);
    // Compares the collider and not the collided flag, because the 100 px probe still reaches the
    // room's left wall, 72 px away, once the post is out of the way.
    EXPECT_NE(b->test_move({-100.0f, 0.0f}).collider, blocker);
    EXPECT_TRUE(world().intersect_point({48.0f, 130.0f}).empty());
    room->set_suspended(false);
    // Resuming must put the post back exactly once; a second entry in the world would make this 2.
    EXPECT_EQ(world().intersect_point({48.0f, 130.0f}).size(), 1u);
}

TEST_F(CharacterBodyTest, BodiesFlungFarAwayOrToNaNKeepTheWorldWorking) {
    build(ROOM);
    auto* far = body({1.0e7f, -3.0e7f}, {24.0f, 40.0f});  // beyond what the grid will cover
    auto* lost = body({100.0f, 100.0f}, {24.0f, 40.0f});
    lost->set_velocity({NAN, 0.0f});
    // What becomes of this body is left unchecked; what matters is that the walker below still
    // lands in the same world.
    lost->move_and_slide(DT);
    auto* w = body<Walker>({100.0f, 140.0f}, {24.0f, 40.0f});
    steps(2);
    EXPECT_TRUE(w->is_on_floor());
    // The point query must find the distant body at its own coordinates, so lying beyond the grid
    // may not drop it from the world.
    EXPECT_EQ(world().intersect_point({1.0e7f, -3.0e7f}, QueryParams::bodies_on(layers::HERO)).front().collider, far);
    far->set_velocity({0.0f, 1000.0f});
    // Near y = -3.0e7 neighbouring floats are 2 px apart, so only the absence of a false floor is
    // checked, not an exact position.
    far->move_and_slide(DT);
    EXPECT_FALSE(far->is_on_floor());
}

TEST_F(CharacterBodyTest, ARestoredMotionStatePlaysTheSameMovesAgain) {
    // A rider on a moving platform walks off its edge onto the floor: the snap-down, the carry and
    // the landing all read what the last move left, so a restore must give all of it back.
    build(ROOM);
    auto* platform = level->add<Mover>(Vec2{64.0f, 8.0f});
    platform->set_collision_layer(layers::SOLID_WORLD);
    platform->set_position({200.0f, 120.0f});
    auto* w = body<Walker>({200.0f, 96.0f}, {24.0f, 40.0f});
    steps(3);
    ASSERT_EQ(w->floor_collider(), platform);
    platform->step = {1.0f, 0.0f};
    // The walker gains 1.5 px a step on the platform that carries it. Its trailing edge has 44 px
    // to go, from 188 to the platform's end at 232, so it leaves after about 30 steps and has the
    // rest of the recording to fall 44 px to the tiles.
    w->run = {90.0f, 0.0f};
    steps(4);
    const CharacterBody2D::MotionState saved = w->motion_state();
    // The saved state belongs to the walker alone, so the platform's position is kept separately.
    const Vec2 platform_at = platform->position();
    std::vector<Vec2> first;
    for (int i = 0; i < 70; ++i) {
        tree.step_physics();
        first.push_back(w->position());
    }
    ASSERT_TRUE(w->is_on_floor());
    ASSERT_NE(w->floor_collider(), platform);  // it came down to the tiles

    // The platform goes back as well, because the replay depends on where it is under the rider.
    // The run speed and the platform's step were not changed since the save and need no restoring.
    platform->set_position(platform_at);
    w->restore_motion(saved);
    EXPECT_EQ(w->position(), saved.position);
    EXPECT_EQ(w->floor_collider(), nullptr);  // the contact list is not kept
    // The floor flag comes back although the collider behind it does not, so until the next move
    // the two can disagree: on the floor, yet with no floor collider.
    EXPECT_EQ(w->is_on_floor(), saved.on_floor);
    for (int i = 0; i < 70; ++i) {
        tree.step_physics();
        // Positions must match exactly, without a tolerance. Any state missing from the restore
        // shows at the first step that differs, and the assert stops there because the later steps
        // build on it.
        ASSERT_EQ(w->position(), first[static_cast<size_t>(i)]) << "step " << i;
    }
}
