#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A plank 64 x 6 px with its top at y = 200 and a margin of 2 px; the hero is 24 x 40.
class OneWayTest : public PhysicsFixture {
protected:
    StaticBody2D* plank = nullptr;
    void SetUp() override { make_plank(); }
    void make_plank() {
        plank = block(Rect2{200.0f, 200.0f, 64.0f, 6.0f});
        plank->set_one_way(true, 2.0f);
    }
};

}  // namespace

TEST_F(OneWayTest, HoldsFromAboveOnlyAndWithinTheMargin) {
    struct Case {
        const char* what;
        float bottom_start;  // where the body's feet start
        float x;
        Vec2 velocity;
        bool lands;
    };
    const Case cases[] = {
        {"falling from above", 150.0f, 232.0f, {0.0f, 600.0f}, true},
        {"falling fast from above", 120.0f, 232.0f, {0.0f, 2400.0f}, true},
        {"feet 1.5 px inside, falling", 201.5f, 232.0f, {0.0f, 60.0f}, true},
        {"feet exactly at the margin", 202.0f, 232.0f, {0.0f, 60.0f}, true},
        {"feet 3 px inside, falling", 203.0f, 232.0f, {0.0f, 60.0f}, false},
        {"jumping up from below", 230.0f, 232.0f, {0.0f, -500.0f}, false},
        {"walking in from the side at plank height", 204.0f, 170.0f, {600.0f, 0.0f}, false},
        {"falling past its end", 150.0f, 290.0f, {0.0f, 600.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        make_plank();
        auto* b = body({c.x, c.bottom_start - 20.0f}, {24.0f, 40.0f});
        b->set_velocity(c.velocity);
        bool went_above_from_below = false;
        int landed_step = -1;
        for (int i = 0; i < 90 && landed_step < 0; ++i) {
            b->move_and_slide(DT);
            if (b->floor_collider() == plank) landed_step = i;
            EXPECT_FALSE(b->is_on_ceiling());
            if (c.velocity.y < 0.0f && top(b) < 200.0f) went_above_from_below = true;
            b->set_velocity({0.0f, b->velocity().y + GRAVITY * DT});
        }
        if (c.velocity.y < 0.0f) {
            // Up through it, then down onto it: from above it holds.
            EXPECT_TRUE(went_above_from_below);
            EXPECT_GT(landed_step, 0);
        } else {
            EXPECT_EQ(landed_step >= 0, c.lands);
        }
        if (landed_step >= 0) {
            EXPECT_FLOAT_EQ(bottom(b), 200.0f);
        }
        // Within the margin it is lifted onto the top in the very first move.
        if (c.lands && c.bottom_start > 200.0f) {
            EXPECT_EQ(landed_step, 0);
        }
    }
}

TEST_F(OneWayTest, DropThroughOnRequestThenSolidAgain) {
    build({"", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "",
           "", "", "", "", "##############################"});  // a floor at y = 384 below the plank
    auto* w = body<Walker>({232.0f, 180.0f}, {24.0f, 40.0f});
    steps(3);
    ASSERT_TRUE(w->is_on_floor());
    ASSERT_EQ(w->floor_collider(), plank);

    w->drop_through_one_way();
    EXPECT_TRUE(w->is_dropping_through());
    steps(1);
    EXPECT_FALSE(w->is_on_floor());  // the 6 px snap does not pull it back
    EXPECT_GT(bottom(w), 200.0f);
    for (int i = 0; i < 60 && !w->is_on_floor(); ++i) steps(1);
    EXPECT_FLOAT_EQ(bottom(w), 384.0f);
    EXPECT_EQ(w->floor_collider(), tiles);
    EXPECT_FALSE(w->is_dropping_through());

    // Jump back up through it: it holds again from above.
    w->set_velocity({0.0f, -700.0f});
    bool rose_above = false;
    for (int i = 0; i < 120; ++i) {
        steps(1);
        if (top(w) < 200.0f) rose_above = true;
        if (rose_above && w->is_on_floor()) break;
    }
    ASSERT_TRUE(rose_above);
    EXPECT_EQ(w->floor_collider(), plank);
    EXPECT_FLOAT_EQ(bottom(w), 200.0f);
}

TEST_F(OneWayTest, ARisingPlankCarriesItsRiderFasterThanTheMargin) {
    // 4 px a step is twice the margin: without carrying the rider would sink through.
    auto* lift = level->add<Mover>(Vec2{64.0f, 6.0f});
    lift->set_collision_layer(layers::SOLID_WORLD);
    lift->set_one_way(true, 2.0f);
    lift->set_position({400.0f, 203.0f});
    auto* w = body<Walker>({400.0f, 180.0f}, {24.0f, 40.0f});
    steps(2);
    ASSERT_EQ(w->floor_collider(), lift);
    lift->step = {0.0f, -4.0f};
    steps(20);
    EXPECT_TRUE(w->is_on_floor());
    EXPECT_EQ(w->floor_collider(), lift);
    EXPECT_NEAR(bottom(w), top(lift), 4.0f + 1e-3f);  // at most one step behind
}
