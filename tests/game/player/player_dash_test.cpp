// Dash length, cool-down, air dashes by capa piece, and the momentum of a jump out of a dash.

#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// The tests start dashes with scripted taps and check their length, speed and number against step
// counts worked out by hand at 60 steps a second. The fixture's dashes counter tells how many
// really started, so a refused press shows as a missing count. Ground dashes start from a settled
// hero, while the air tests spawn it high up and let it fall.
class Dash : public HeroFixture {};

TEST_F(Dash, LastsElevenStepsAndGoesTheFacingWayWithoutInput) {
    build(flat_room());
    spawn(standing(300, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    hero->facing = -1;
    const float x0 = x();
    in->tap("dash");
    step();
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(hero->state, Player::State::DASH);
    // The tap's own step was the first of the ten; each moves the hero 270 / 60 = 4.5 px.
    step(9);
    // Ten full steps at 270 px/s: 45 px.
    EXPECT_NEAR(x0 - x(), 45.0f, 1e-2f);
    EXPECT_EQ(hero->state, Player::State::DASH);
    // 0.18 s runs out in the eleventh step, which already brakes.
    step();
    EXPECT_EQ(hero->state, Player::State::GROUND);
    // One step of braking takes 1900 / 60, about 31.7, off 270 and leaves about 238.3, negative
    // because the hero goes left.
    EXPECT_NEAR(hero->velocity().x, -(270.0f - 1900.0f / 60.0f), 1e-2f);
}

TEST_F(Dash, CooldownCountsFromTheStart) {
    for (const auto& [wait, again] : {std::pair{25, false}, std::pair{26, true}}) {
        reset();
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR));
        ASSERT_TRUE(settle());
        in->tap("dash");
        step();
        // One step has passed since the tap, so the second press comes exactly wait steps after
        // the first.
        step(wait - 1);
        in->tap("dash");
        step();
        // 0.43 s is 25.8 steps.
        EXPECT_EQ(dashes, again ? 2 : 1) << "after " << wait << " steps";
    }
}

// Each piece gives one air dash and two pieces add up. Three presses are one more than the largest
// maximum, so even the last case has to refuse one.
TEST_F(Dash, AirDashesComeFromThePieces) {
    struct Case {
        std::vector<std::string> pieces;
        bool tuning_flag;
        int air_dashes;
    };
    const Case cases[] = {{{}, false, 0},
                          {{"veladura_cabeza"}, false, 1},
                          {{"veladura_piernas"}, false, 1},
                          {{}, true, 1},
                          {{"veladura_piernas", "veladura_cabeza"}, false, 2}};
    // A shaft deep enough to fall through three dashes.
    std::vector<std::string> shaft(100, "#" + std::string(38, '.') + "#");
    // The floor's top is at 99 * 16 = 1584 px, far below what the 83 steps of a case reach.
    shaft[99] = std::string(40, '#');
    for (const Case& c : cases) {
        reset();
        build(shaft);
        auto tuning = std::make_shared<PlayerTuning>();
        tuning->air_dash_enabled = c.tuning_flag;
        spawn(Vec2{100, 40}, tuning, {}, c.pieces);
        EXPECT_EQ(hero->max_air_dashes(), c.air_dashes);
        // This holds even where the maximum is 0, yet no dash starts there, so air_dashes_left
        // alone does not tell whether one is possible.
        EXPECT_GE(hero->air_dashes_left, 1);
        step(2);
        for (int i = 0; i < 3; ++i) {
            in->tap("dash");
            step(27);  // past the cool-down, still falling
        }
        EXPECT_FALSE(hero->on_floor());
        EXPECT_EQ(dashes, c.air_dashes);
    }
}

// y grows downwards, so a larger y means the hero fell. Ten steps stay just inside the dash's
// 10.8.
TEST_F(Dash, GravityKeepsActingDuringAnAirDash) {
    build(flat_room());
    spawn(Vec2{100, 40}, nullptr, {}, {"veladura_piernas"});
    step(2);
    const float y0 = y();
    in->tap("dash");
    step(10);
    EXPECT_EQ(hero->state, Player::State::DASH);
    EXPECT_GT(y(), y0 + 5.0f);
}

TEST_F(Dash, JumpOutOfADashKeepsItsSpeedUntilTheFloor) {
    build(flat_room());
    spawn(standing(100, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    in->tap("dash");
    step(3);
    in->tap("jump");
    step();
    EXPECT_TRUE(hero->dash_momentum);
    EXPECT_EQ(hero->state, Player::State::AIR);
    // No direction is held, so without the momentum the speed would have dropped by now.
    step(15);
    EXPECT_FLOAT_EQ(hero->velocity().x, 270.0f);
    int guard = 0;
    while (!hero->on_floor() && ++guard < 120) step();
    EXPECT_FALSE(hero->dash_momentum);
    // Landing ends the momentum, and the braking shows in the step after it.
    step();
    EXPECT_LT(hero->velocity().x, 270.0f) << "braked on landing";
}

// Holding the opposite direction for a single step is enough to drop the momentum, still in the
// air.
TEST_F(Dash, InputAgainstTheMomentumEndsIt) {
    build(flat_room());
    spawn(standing(300, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    in->tap("dash");
    step(3);
    in->tap("jump");
    step(2);
    in->hold("move_left");
    step();
    EXPECT_FALSE(hero->dash_momentum);
    EXPECT_LT(hero->velocity().x, 270.0f);
}

}  // namespace
}  // namespace kelvo::test
