/*
 * Checks what the physics world's ray, sweep and overlap queries return: which colliders, in what
 * order, and with what distance, cell and owning object. The tests place targets, areas and tile
 * grids under the fixture's level, then compare whole lists of names, so a wrong order fails as
 * surely as a missing hit. Hits come nearest first, ties fall back to creation order, and a cap is
 * applied after that ordering. The last tests cover cell lookup at grid edges and when a moved
 * parent becomes visible to queries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// Adds named targets to the shared fixture and flattens hit lists into plain vectors that can be
// compared in one go.
class QueryTest : public PhysicsFixture {
protected:
    // A shootable target: a static body on layer 4 with one box.
    StaticBody2D* target(const std::string& name, const Rect2& r) {
        // block() puts the body at the centre of r with a box of r's size, so r is the target's
        // world rectangle as long as the level stays at the origin.
        StaticBody2D* s = block(r);
        s->set_name(name);
        // Replaces the SOLID_WORLD layer that block() set, so a query can ask for targets without
        // tiles or the other way round.
        s->set_collision_layer(layers::SHOOTABLE);
        return s;
    }
    static std::vector<std::string> names(const std::vector<QueryHit>& hits) {
        std::vector<std::string> out;
        for (const QueryHit& h : hits) out.push_back(h.collider->name());
        return out;
    }
    static std::vector<float> distances(const std::vector<QueryHit>& hits) {
        std::vector<float> out;
        for (const QueryHit& h : hits) out.push_back(h.distance);
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(QueryTest, RaysReportHitsNearestFirstThenInCreationOrder) {
    build({"", "", "", "", "", "", "", "", "", "", "##############################"});  // floor top y = 160
    // Made out of order along the ray; "c1" and "c2" stand at the same distance.
    target("far", Rect2{300.0f, 90.0f, 10.0f, 20.0f});
    // This one is created before c1, so it must come first in the tie even though its name sorts
    // later.
    target("c2", Rect2{200.0f, 95.0f, 10.0f, 10.0f});  // c1 and c2 are met at the same x
    target("near", Rect2{100.0f, 90.0f, 10.0f, 20.0f});
    target("c1", Rect2{200.0f, 96.0f, 10.0f, 10.0f});
    world().intersect_point({});  // (a query must not disturb the order)
    QueryParams all = QueryParams::bodies_on(layers::SHOOTABLE | layers::SOLID_WORLD);

    // The ray runs at y 100, above the floor at 160, so the tiles stay out of the list although
    // their layer is asked for.
    auto hits = world().cast_ray_all({0.0f, 100.0f}, {400.0f, 100.0f}, all);
    EXPECT_EQ(names(hits), (Names{"near", "c2", "c1", "far"}));
    EXPECT_EQ(distances(hits), (std::vector<float>{100.0f, 200.0f, 200.0f, 300.0f}));
    EXPECT_EQ(hits[0].normal, Vec2(-1.0f, 0.0f));
    EXPECT_EQ(hits[0].point, Vec2(100.0f, 100.0f));

    auto first = world().cast_ray({0.0f, 100.0f}, {400.0f, 100.0f}, all);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->name(), "near");
    // From the other side, and capped: the cap keeps the nearest.
    EXPECT_EQ(names(world().cast_ray_all({400.0f, 100.0f}, {0.0f, 100.0f}, QueryParams::bodies_on(layers::SHOOTABLE, 2))),
              (Names{"far", "c2"}));
    // Down onto the floor: the tile and the cell.
    auto down = world().cast_ray({37.0f, 0.0f}, {37.0f, 400.0f}, QueryParams::bodies_on(layers::SOLID_WORLD));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, tiles);
    EXPECT_FLOAT_EQ(down->point.y, 160.0f);
    // 37 / 16 is 2.3, so the ray comes down in column 2, and the floor's top at 160 is the start
    // of row 10.
    EXPECT_EQ(down->cell_x, 2);
    EXPECT_EQ(down->cell_y, 10);
    // Starting inside a target: hit at once.
    auto inside = world().cast_ray({105.0f, 100.0f}, {400.0f, 100.0f}, all);
    ASSERT_TRUE(inside);
    // The start at x 105 lies within near's span of 100 to 110.
    EXPECT_EQ(inside->collider->name(), "near");
    EXPECT_FLOAT_EQ(inside->distance, 0.0f);
    // Too short, or excluded.
    EXPECT_FALSE(world().cast_ray({0.0f, 100.0f}, {99.0f, 100.0f}, all));
    // A copy, so that the exclusion does not reach the shared parameters.
    QueryParams skip_near = all;
    skip_near.excluding(level->get_node_as<CollisionObject2D>("near"));
    // With near left out, c2 and c1 tie at 200 and the earlier one is returned.
    EXPECT_EQ(world().cast_ray({0.0f, 100.0f}, {400.0f, 100.0f}, skip_near)->collider->name(), "c2");
}

TEST_F(QueryTest, BoxSweepsMeetEachColliderOnceInPathOrder) {
    build({"", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "###############################"});  // unused floor far below
    // The floor row also gives the grid its 31 columns. Without it column 25 would lie outside the
    // grid, where set_cell has no effect.
    tiles->set_cell(25, 6);                                      // a wall tile at x 400..416, y 96..112
    target("b", Rect2{250.0f, 90.0f, 10.0f, 20.0f});
    StaticBody2D* a = target("a", Rect2{120.0f, 98.0f, 10.0f, 4.0f});
    // The second box spans x 124 to 134 and overlaps the first at 120 to 130, so the sweep meets
    // both shapes but must keep only the earlier contact.
    a->add_box({10.0f, 4.0f}, {4.0f, 0.0f}, "Extra");  // two shapes: still one hit
    Area2D* zone = level->add<Area2D>("zona");
    zone->add_circle(8.0f);
    zone->set_collision_layer(layers::SHOOTABLE);
    zone->set_position({180.0f, 100.0f});
    // Lies to the left of the start while the sweep goes right, so it must not appear in the
    // results.
    target("behind", Rect2{-40.0f, 90.0f, 10.0f, 20.0f});

    QueryParams p = QueryParams::bodies_on(layers::SHOOTABLE | layers::SOLID_WORLD);
    SweepResult r = world().sweep_box({100.0f, 100.0f}, {8.0f, 8.0f}, {400.0f, 0.0f}, p);
    EXPECT_EQ(names(r.hits), (Names{"a", "b", "TileMapCollider"}));
    // Distances count from the leading side of the box, at 100 + 4 = 104: 120 - 104 = 16, 250 -
    // 104 = 146 and 400 - 104 = 296.
    EXPECT_EQ(distances(r.hits), (std::vector<float>{16.0f, 146.0f, 296.0f}));
    ASSERT_TRUE(r.hit());
    EXPECT_EQ(r.first().collider, a);
    // The share of the motion that can be travelled before the first contact: 16 of 400 px, or
    // 0.04.
    EXPECT_FLOAT_EQ(r.safe_fraction, 16.0f / 400.0f);
    EXPECT_EQ(r.hits[2].cell_x, 25);
    EXPECT_EQ(r.hits[2].normal, Vec2(-1.0f, 0.0f));

    // Areas only when asked for; the circle lies between a and b.
    p.areas = true;
    // The circle's left side is at 180 - 8 = 172, which puts it 68 px away, between a at 16 and b
    // at 146. Its layer matched in the first sweep too, but the areas flag was off.
    EXPECT_EQ(names(world().sweep_box({100.0f, 100.0f}, {8.0f, 8.0f}, {400.0f, 0.0f}, p).hits),
              (Names{"a", "zona", "b", "TileMapCollider"}));
    // Overlapping at the start counts first, at distance 0; the cap keeps the earliest.
    QueryParams capped = QueryParams::bodies_on(layers::SHOOTABLE, 1);
    // The box spans x 253 to 257, inside b's 250 to 260. It would go on to reach a, but the cap of
    // one leaves only the hit at distance 0.
    SweepResult start_inside = world().sweep_box({255.0f, 100.0f}, {4.0f, 4.0f}, {-200.0f, 0.0f}, capped);
    EXPECT_EQ(names(start_inside.hits), (Names{"b"}));
    EXPECT_FLOAT_EQ(start_inside.safe_fraction, 0.0f);
    // Nothing on the path.
    SweepResult miss = world().sweep_box({100.0f, 50.0f}, {8.0f, 8.0f}, {400.0f, 0.0f}, p);
    EXPECT_FALSE(miss.hit());
    EXPECT_FLOAT_EQ(miss.safe_fraction, 1.0f);
}

TEST_F(QueryTest, OverlapQueriesOfEveryShape) {
    build({"", "", "", "", "", "", "", "", "", "", "##########"});  // floor cells y 160..176, x 0..160
    target("t1", Rect2{40.0f, 40.0f, 20.0f, 20.0f});
    target("t2", Rect2{70.0f, 40.0f, 20.0f, 20.0f});
    Area2D* check = level->add<Area2D>("check");
    check->add_box({20.0f, 20.0f});
    check->set_collision_layer(layers::CHECKPOINTS);
    // The position is the centre, so the area covers x 100 to 120 and y 40 to 60, level with t1
    // and t2.
    check->set_position({110.0f, 50.0f});
    const float DIAG = PI / 4.0f;
    struct Case {
        const char* what;
        // Stored as a function so that the query runs inside the loop, under the trace that names
        // its row.
        std::function<std::vector<QueryHit>(PhysicsWorld&)> query;
        Names expected;
    };
    auto bodies = QueryParams::bodies_on(layers::ALL);
    auto areas = QueryParams::areas_on(layers::ALL);
    QueryParams both = bodies;
    both.areas = true;
    // Points count on a left or top edge but not on a right one, so a point on the border between
    // two cells belongs to just one. Boxes that merely touch do not overlap.
    const Case cases[] = {
        {"point on a target's left edge",
         [&](PhysicsWorld& w) {
             return w.intersect_point({40.0f, 50.0f}, bodies);
         },
         {"t1"}},
        {"point on a target's right edge",
         [&](PhysicsWorld& w) {
             return w.intersect_point({60.0f, 50.0f}, bodies);
         },
         {}},
        {"point on a cell's top",
         [&](PhysicsWorld& w) {
             return w.intersect_point({5.0f, 160.0f}, bodies);
         },
         {"TileMapCollider"}},
        {"point just above a cell",
         [&](PhysicsWorld& w) {
             return w.intersect_point({5.0f, 159.99f}, bodies);
         },
         {}},
        {"box touching t1's side",
         [&](PhysicsWorld& w) {
             // The box fills the gap from x 60 to 70 exactly, touching both t1 and t2 without
             // overlapping either.
             return w.intersect_box(Rect2{60.0f, 40.0f, 10.0f, 10.0f}, bodies);
         },
         {}},
        {"box over both, nearest first",
         [&](PhysicsWorld& w) {
             // The box covers x 75 to 105, so it meets t2 and the area, but only bodies are asked
             // for.
             return w.intersect_box(Rect2{75.0f, 45.0f, 30.0f, 10.0f}, bodies);
         },
         {"t2"}},
        {"wide box from the left",
         [&](PhysicsWorld& w) {
             // The box's own centre, x 65, is equally far from both targets. Ordering from x 30
             // instead puts t1 at 10 px and t2 at 40.
             return w.intersect_box(Rect2{30.0f, 45.0f, 70.0f, 10.0f}, bodies.from({30.0f, 50.0f}));
         },
         {"t1", "t2"}},
        {"wide box, both kinds",
         [&](PhysicsWorld& w) {
             // Starts at x 95, past t2's right side at 90, so only the area is left to find.
             return w.intersect_box(Rect2{95.0f, 45.0f, 100.0f, 10.0f}, both);
         },
         {"check"}},
        {"areas only",
         [&](PhysicsWorld& w) {
             return w.intersect_box(Rect2{0.0f, 0.0f, 200.0f, 200.0f}, areas);
         },
         {"check"}},
        {"layer 4 only",
         [&](PhysicsWorld& w) {
             return w.intersect_box(Rect2{0.0f, 0.0f, 200.0f, 200.0f}, QueryParams::bodies_on(layers::SHOOTABLE));
         },
         {"t2", "t1"}},  // from the centre (100, 100)
        {"capped at one",
         [&](PhysicsWorld& w) {
             // Measured from x 100, t2 is 10 px away and t1 is 40, so the cap must drop t1
             // although it was created first.
             return w.intersect_box(Rect2{0.0f, 0.0f, 200.0f, 200.0f},
                                    QueryParams::bodies_on(layers::SHOOTABLE, 1).from({100.0f, 50.0f}));
         },
         {"t2"}},
        // Its bounds overlap t1's corner, the turned box itself does not.
        {"turned box missing a corner",
         [&](PhysicsWorld& w) {
             // Turned by 45 degrees, the box reaches 8 * sqrt(2) = 11.3 px along the axes, so its
             // bounds pass x 40. Towards t1's corner it reaches only 8 px, and the corner is 14.1
             // px away.
             return w.intersect_box({30.0f, 30.0f}, {16.0f, 16.0f}, DIAG, bodies);
         },
         {}},
        {"turned box reaching in",
         [&](PhysicsWorld& w) {
             // From here the corner is 5.66 px away, within the 8 px reach of the turned side.
             return w.intersect_box({36.0f, 36.0f}, {16.0f, 16.0f}, DIAG, bodies);
         },
         {"t1"}},
        {"turned thin box along the floor",
         [&](PhysicsWorld& w) {
             // The lowest corner is 30 * sin(0.3) + cos(0.3) = 9.8 px below the centre, just short
             // of the floor 10 px down.
             return w.intersect_box({80.0f, 150.0f}, {60.0f, 2.0f}, 0.3f, bodies);
         },
         {}},
        {"turned thin box into the floor",
         [&](PhysicsWorld& w) {
             // At 0.5 radians the same corner reaches 15.3 px down, past the floor's top.
             return w.intersect_box({80.0f, 150.0f}, {60.0f, 2.0f}, 0.5f, bodies);
         },
         {"TileMapCollider"}},
        {"circle between the targets",
         [&](PhysicsWorld& w) {
             // The centre is 5 px from each target, so a radius of 4.9 stops short of both.
             return w.intersect_circle({65.0f, 50.0f}, 4.9f, bodies);
         },
         {}},
        {"circle touching both",
         [&](PhysicsWorld& w) {
             // Both targets are equally near, so creation order decides and t1 comes first.
             return w.intersect_circle({65.0f, 50.0f}, 5.5f, bodies);
         },
         {"t1", "t2"}},
        {"circle short of t1's corner",
         [&](PhysicsWorld& w) {
             return w.intersect_circle({36.0f, 36.0f}, 5.0f, bodies);
         },
         {}},  // 5.66 px from the corner
        {"circle over t1's corner",
         [&](PhysicsWorld& w) {
             return w.intersect_circle({36.0f, 36.0f}, 6.0f, bodies);
         },
         {"t1"}},
        {"nothing asked for",
         [&](PhysicsWorld& w) {
             // A cap of zero means no hits, not an unlimited number.
             return w.intersect_box(Rect2{0.0f, 0.0f, 200.0f, 200.0f}, QueryParams::bodies_on(layers::ALL, 0));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(c.query(world())), c.expected);
    }
}

// A hit carries both the collider and the object it stands for. Without set_object the collider
// stands for itself, as plain does here.
TEST_F(QueryTest, HitsLeadToTheOwningGameObject) {
    auto* stroke = level->add<Node2D>("Trazo");
    auto* platform = stroke->add<StaticBody2D>("Plataforma");
    platform->add_box({64.0f, 8.0f});
    platform->set_object(stroke);
    auto* plain = target("plain", Rect2{200.0f, -4.0f, 10.0f, 8.0f});
    auto hits = world().intersect_box(Rect2{-100.0f, -10.0f, 400.0f, 20.0f}, QueryParams::bodies_on(layers::ALL));
    ASSERT_EQ(hits.size(), 2u);
    // The order is by distance from the query box's centre at x 100: the platform ends at x 32 and
    // plain starts at 200, so the platform is nearer.
    EXPECT_EQ(hits[0].object, stroke);
    EXPECT_EQ(hits[1].object, plain);
    // Freeing the owner takes its child collider along, and the next query must already miss it
    // without a physics step in between.
    stroke->free_now();
    EXPECT_EQ(world().intersect_box(Rect2{-100.0f, -10.0f, 400.0f, 20.0f}, QueryParams::bodies_on(layers::ALL)).size(), 1u);
}

TEST_F(QueryTest, TileGridCellsAndPoints) {
    auto* room = level->add<Node2D>("Sala");
    // Puts the grid away from the world origin, so the checks below fail if world and grid
    // coordinates are mixed up. Its 4 x 3 cells cover x 960 to 1024 and y 0 to 48.
    room->set_position({960.0f, 0.0f});
    auto* grid = room->add<TileMapCollider>(4, 3);
    EXPECT_TRUE(grid->set_cell(0, 0, 7));
    EXPECT_TRUE(grid->set_cell(3, 2));
    EXPECT_FALSE(grid->set_cell(4, 0));  // outside: ignored
    EXPECT_FALSE(grid->set_cell(-1, 0));
    EXPECT_EQ(grid->solid_count(), 2);
    EXPECT_EQ(grid->cell(0, 0), 7);
    EXPECT_EQ(grid->cell_at({960.0f, 0.0f}), (TileMapCollider::Cell{0, 0}));
    // Half a pixel outside must round down to -1. Rounding towards zero would give 0 and claim the
    // first cell.
    EXPECT_EQ(grid->cell_at({959.5f, -0.5f}), (TileMapCollider::Cell{-1, -1}));
    EXPECT_TRUE(grid->is_solid_at({960.0f, 0.0f}));
    EXPECT_FALSE(grid->is_solid_at({976.0f, 0.0f}));  // right side belongs to the next cell
    EXPECT_TRUE(grid->is_solid_at({1023.9f, 47.9f}));
    // Column 3 starts at 960 + 3 * 16 = 1008 and row 2 at 32.
    EXPECT_EQ(grid->cell_rect(3, 2), Rect2(1008.0f, 32.0f, 16.0f, 16.0f));
    // No layer was set on this grid, so the check also relies on the default layer including
    // SOLID_WORLD.
    EXPECT_TRUE(world().is_solid_point({961.0f, 1.0f}, layers::SOLID_WORLD));

    grid->resize(2, 2);  // keeps what still fits
    // Cell (3, 2) falls outside the new 2 x 2 size and is dropped, while (0, 0) keeps its value of
    // 7.
    EXPECT_EQ(grid->solid_count(), 1);
    EXPECT_EQ(grid->cell(0, 0), 7);
    grid->set_collision_enabled(false);
    EXPECT_FALSE(grid->is_solid_at({961.0f, 1.0f}));
    EXPECT_FALSE(world().is_solid_point({961.0f, 1.0f}, layers::SOLID_WORLD));
}

// Queries work from the placement last recorded for a collider. Moving the collider refreshes it
// at once, but moving an ancestor does not until a step or update_placement().
TEST_F(QueryTest, AMovedParentIsSeenAtTheNextStepOrOnRequest) {
    auto* holder = level->add<Node2D>("Soporte");
    StaticBody2D* t = target("t", Rect2{0.0f, 0.0f, 10.0f, 10.0f});
    t->reparent(holder);
    // The level holds no other collider, so any hit at all means that t is there.
    auto found_at = [&](Vec2 p) { return !world().intersect_point(p, QueryParams::bodies_on(layers::ALL)).empty(); };
    ASSERT_TRUE(found_at({5.0f, 5.0f}));
    holder->set_position({100.0f, 0.0f});  // the parent knows nothing of physics
    // Still found at the old place, because only the parent has moved.
    EXPECT_TRUE(found_at({5.0f, 5.0f}));
    steps(1);
    EXPECT_FALSE(found_at({5.0f, 5.0f}));
    EXPECT_TRUE(found_at({105.0f, 5.0f}));
    holder->set_position({200.0f, 0.0f});
    t->update_placement();
    EXPECT_TRUE(found_at({205.0f, 5.0f}));
    // Moving the collider itself counts at once.
    t->set_position({5.0f, 50.0f});
    // The position is local to the holder at x 200, so the centre lands at (205, 50).
    EXPECT_TRUE(found_at({205.0f, 50.0f}));
}
