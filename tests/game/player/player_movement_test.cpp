// Running, jump heights, the jump cut, coyote time and the jump buffer, each at its frame edge.

#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace kelvo::test {
namespace {

class Movement : public HeroFixture {
protected:
    // Highest the feet get above the floor during a jump that holds "jump" for `hold` steps.
    float apex_of(int hold) {
        float best = feet();
        in->hold("jump");
        for (int i = 0; i < 120; ++i) {
            if (i == hold) in->release("jump");
            step();
            best = std::min(best, feet());
            if (hero->on_floor()) break;
        }
        return FLAT_FLOOR - best;
    }
};

TEST_F(Movement, RunsToTopSpeedAndBrakes) {
    build(flat_room());
    spawn(standing(100, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    in->hold("move_right");
    step(6);
    // 1500 px/s² reaches 150 px/s in 0.1 s.
    EXPECT_FLOAT_EQ(hero->velocity().x, 150.0f);
    EXPECT_EQ(hero->facing, 1);
    in->release("move_right");
    step(1);
    EXPECT_NEAR(hero->velocity().x, 150.0f - 1900.0f / 60.0f, 1e-3f);
    step(5);
    EXPECT_FLOAT_EQ(hero->velocity().x, 0.0f);
    EXPECT_EQ(hero->state, Player::State::GROUND);
}

TEST_F(Movement, FullAndShortJumpHeights) {
    build(flat_room());
    spawn(standing(100, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    in->hold("jump");
    step();
    EXPECT_FLOAT_EQ(hero->velocity().y, -360.0f);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(hero->state, Player::State::AIR);
    // Releasing while rising halves the upward speed (after this step's gravity).
    in->release("jump");
    step();
    EXPECT_NEAR(hero->velocity().y, (-360.0f + 1100.0f / 60.0f) * 0.5f, 1e-3f);

    struct Case {
        int hold;
        float low, high;
    };
    // v²/2g is 58.9 px for a full jump; a one-step tap is cut at once to about a third of that.
    for (Case c : {Case{1, 18.0f, 26.0f}, Case{8, 40.0f, 52.0f}, Case{40, 56.0f, 62.0f}}) {
        reset();
        build(flat_room());
        spawn(standing(100, FLAT_FLOOR));
        ASSERT_TRUE(settle());
        const float apex = apex_of(c.hold);
        EXPECT_GT(apex, c.low) << "hold " << c.hold;
        EXPECT_LT(apex, c.high) << "hold " << c.hold;
    }
}

TEST_F(Movement, FallSpeedIsCapped) {
    std::vector<std::string> rows(60, "..........");
    rows[59] = "##########";
    build(rows);
    spawn(Vec2{80, 40});
    step(90);
    EXPECT_FLOAT_EQ(hero->velocity().y, 420.0f);
}

// A ledge: floor under columns 0-9 only, then a long drop.
std::vector<std::string> ledge_room() {
    std::vector<std::string> rows(30, "..............................");
    rows[12] = "##########....................";
    rows[29] = "##############################";
    return rows;
}

TEST_F(Movement, CoyoteWindowEndsAtItsExactFrame) {
    struct Case {
        std::vector<std::string> barnices;
        int late;  // steps after the first step that ended off the floor
        bool jumps;
    };
    // 0.1 s is six steps: a press up to five steps late still counts; 0.14 s with "grafito_firme".
    const Case cases[] = {
        {{}, 1, true}, {{}, 5, true}, {{}, 6, false}, {{"grafito_firme"}, 8, true}, {{"grafito_firme"}, 9, false}};
    for (const Case& c : cases) {
        reset();
        build(ledge_room());
        spawn(standing(130, FLAT_FLOOR), nullptr, c.barnices);
        ASSERT_TRUE(settle());
        in->hold("move_right");
        int guard = 0;
        while (hero->on_floor() && ++guard < 200) step();
        ASSERT_FALSE(hero->on_floor());
        in->release("move_right");
        step(c.late - 1);
        in->tap("jump");
        step();
        EXPECT_EQ(jumps, c.jumps ? 1 : 0) << "late " << c.late;
        if (c.jumps) {
            // The jump used the coyote time up: a second press in the air does nothing.
            step(3);
            in->tap("jump");
            step();
            EXPECT_EQ(jumps, 1);
        }
    }
}

TEST_F(Movement, BufferedJumpFiresInTheLandingStep) {
    // Where the hero lands when dropped from this height, found by a dry run.
    auto drop = [&](const std::vector<std::string>& barnices) {
        reset();
        build(flat_room());
        spawn(standing(100, FLAT_FLOOR - 60.0f), nullptr, barnices);
    };
    drop({});
    int landing = 0;
    while (!hero->on_floor() && landing < 200) {
        step();
        ++landing;
    }
    ASSERT_GT(landing, 12);

    struct Case {
        std::vector<std::string> barnices;
        int early;  // steps before the landing step
        bool jumps;
    };
    const Case cases[] = {{{}, 0, true}, {{}, 5, true}, {{}, 6, false}, {{"punto_fino"}, 8, true}, {{"punto_fino"}, 9, false}};
    for (const Case& c : cases) {
        drop(c.barnices);
        step(landing - 1 - c.early);
        in->tap("jump");
        step(c.early + 1);
        EXPECT_EQ(jumps, c.jumps ? 1 : 0) << "early " << c.early;
        if (c.jumps)
            EXPECT_FLOAT_EQ(hero->velocity().y, -360.0f) << "jumped in the landing step itself";
        else
            EXPECT_EQ(hero->state, Player::State::GROUND);
    }
}

TEST_F(Movement, FrozenHeroIgnoresEverything) {
    build(flat_room());
    spawn(standing(100, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    hero->iframes = 0.5f;
    hero->frozen = true;
    hero->room_bottom = 0.0f;  // would be a pit at once
    hero->set_velocity(Vec2{100, -50});
    in->hold("move_right");
    in->tap("jump");
    const Vec2 at = hero->global_position();
    step(10);
    EXPECT_EQ(hero->global_position(), at);
    EXPECT_EQ(hero->velocity(), Vec2{});
    EXPECT_EQ(jumps, 0);
    EXPECT_FLOAT_EQ(hero->iframes, 0.5f) << "no timer runs";
    EXPECT_EQ(hero->deaths, 0);
    hero->iframes = 0.0f;
    EXPECT_FALSE(hero->take_damage(1, 0.0f));
    EXPECT_EQ(hero->health, 8);
}

}  // namespace
}  // namespace kelvo::test
