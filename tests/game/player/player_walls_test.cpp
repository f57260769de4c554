// Wall slide, the wall jump's push-off and lock, and the wall coyote window.

#include <gtest/gtest.h>

#include "game/weapons/projectile.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// Puts the hero against the right wall and checks speeds, facing and time windows to the exact
// step of 1/60 s. slide_on_right_wall leaves "move_right" held, so the tests that use it begin
// with input into the wall and must release the key themselves if they need it up. The loops call
// reset before each case, since the jump counters and the held keys would otherwise carry over.
class Walls : public HeroFixture {
protected:
    // The hero high up against the right wall of the flat room (its face at x = 624), pushing into it.
    void slide_on_right_wall(const std::vector<std::string>& pieces = {}) {
        build(flat_room());
        spawn(Vec2{600, 60}, nullptr, {}, pieces);
        in->hold("move_right");
        // At most 119 steps, about two seconds; a hero that does not slide then fails the
        // assertion instead of hanging the test.
        int guard = 0;
        while (hero->state != Player::State::WALL_SLIDE && ++guard < 120) step();
        ASSERT_EQ(hero->state, Player::State::WALL_SLIDE);
    }
};

TEST_F(Walls, SlideSpeedIsCapped) {
    for (const auto& [pieces, cap] :
         {std::pair{std::vector<std::string>{}, 60.0f}, std::pair{std::vector<std::string>{"veladura_brazos"}, 33.0f}}) {
        reset();
        slide_on_right_wall(pieces);
        step(30);
        EXPECT_EQ(hero->state, Player::State::WALL_SLIDE);
        EXPECT_NEAR(hero->velocity().y, cap, 1e-3f);
        EXPECT_EQ(hero->wall_side(), 1);
        EXPECT_TRUE(hero->touching_wall());
        EXPECT_FLOAT_EQ(hero->world_bounds().right(), 624.0f);
    }
}

TEST_F(Walls, NoInputIntoTheWallNeverSlides) {
    build(flat_room());
    spawn(Vec2{612, 60});
    step(20);
    EXPECT_EQ(hero->state, Player::State::AIR);
    // Faster than 60, the slide's cap, so nothing is braking the fall.
    EXPECT_GT(hero->velocity().y, 60.0f);
}

TEST_F(Walls, WallJumpPushesOffAndLocksTheInput) {
    slide_on_right_wall();
    in->tap("jump");
    step();
    EXPECT_EQ(wall_jumps, 1);
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(hero->facing, -1) << "turned away from the wall";
    EXPECT_FLOAT_EQ(hero->velocity().x, -190.0f);
    EXPECT_NEAR(hero->velocity().y, -320.0f, 1e-3f);
    // Still holding into the wall, and letting go of jump: for 0.15 s neither counts.
    const float x0 = x();
    in->release("jump");
    step(8);
    // The kick's full speed for 8 steps: 8 * 190 / 60 = 25.3 px, with no braking from the key
    // still held into the wall.
    EXPECT_NEAR(x(), x0 - 8 * 190.0f / 60.0f, 1e-2f);
    EXPECT_EQ(hero->facing, -1);
    // Nine steps of gravity at 1100 give -320 + 165 = -155, plus 1 of slack. A jump cut by the
    // release would be rising more slowly and exceed that.
    EXPECT_LT(hero->velocity().y, -320.0f + 9 * 1100.0f / 60.0f + 1.0f) << "the release did not cut the kick";
    // The lock starts at 0.15 s, 9 steps, on the step of the jump. Eight later steps leave 1/60 s,
    // and the next one ends it.
    EXPECT_GT(hero->wall_lock_left(), 0.0f);
    step(1);
    EXPECT_FLOAT_EQ(hero->wall_lock_left(), 0.0f);
    // Lock over: the held input turns the hero and brakes the kick.
    step(1);
    EXPECT_EQ(hero->facing, 1);
    EXPECT_GT(hero->velocity().x, -190.0f);
}

TEST_F(Walls, ShotsAndDashesFromASlideGoIntoTheRoom) {
    // This piece gives the dash in the air that the second half needs.
    slide_on_right_wall({"veladura_piernas"});
    EXPECT_EQ(hero->facing, -1) << "pushing into the wall, looking into the room";
    in->tap("shoot");
    step();
    ASSERT_EQ(hero->active_drops(), 1);
    const Projectile* shot = nullptr;
    for (const auto& child : level->children())
        if (auto* p = dynamic_cast<const Projectile*>(child.get())) shot = p;
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(shot->direction.x, 0.0f);
    const float shot_x = shot->global_position().x;
    step(5);
    EXPECT_EQ(hero->active_drops(), 1) << "not spent inside the wall";
    EXPECT_LT(shot->global_position().x, shot_x);

    ASSERT_EQ(hero->state, Player::State::WALL_SLIDE);
    in->tap("dash");
    step();
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(hero->state, Player::State::DASH);
    EXPECT_LT(hero->velocity().x, 0.0f) << "the dash leaves the wall";
    const float x0 = x();
    step(3);
    // At the kick's 190 px/s three steps cover 9.5 px, so 10 px asks for more than a wall jump's
    // speed.
    EXPECT_LT(x(), x0 - 10.0f);
}

TEST_F(Walls, WallCoyoteWindowEndsAtItsExactFrame) {
    struct Case {
        std::vector<std::string> pieces;
        int late;
        bool kicks;
    };
    // 0.08 s: four steps late still kicks, five do not; 0.13 s with "veladura_brazos".
    const Case cases[] = {
        {{}, 1, true}, {{}, 4, true}, {{}, 5, false}, {{"veladura_brazos"}, 7, true}, {{"veladura_brazos"}, 8, false}};
    for (const Case& c : cases) {
        reset();
        slide_on_right_wall(c.pieces);
        in->release("move_right");
        // `late` counts the steps without the key up to and including the one that reads the jump;
        // late 1 waits no step at all. The windows are 0.08 * 60 = 4.8 and 0.13 * 60 = 7.8 steps,
        // hence the limits of 4 and 7.
        step(c.late - 1);
        in->tap("jump");
        step();
        EXPECT_EQ(wall_jumps, c.kicks ? 1 : 0) << "late " << c.late;
        if (c.kicks) {
            EXPECT_FLOAT_EQ(hero->velocity().x, -190.0f);
        }
    }
}

TEST_F(Walls, FloorJumpWinsOverWallJump) {
    build(flat_room());
    spawn(standing(612, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    in->hold("move_right");
    // Pressed against the wall with his feet on the floor, so both jumps are open to him when the
    // key comes.
    step(3);
    in->tap("jump");
    step();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(wall_jumps, 0);
}

}  // namespace
}  // namespace kelvo::test
