// The corner correction around a ceiling tile's edge and the ledge assist over a lip.

#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace kelvo::test {
namespace {

class Assists : public HeroFixture {};

// A ceiling on row 6 (its underside at y = 112) with a two-cell gap over x 160..192.
std::vector<std::string> ceiling_gap_room() {
    std::vector<std::string> rows = flat_room();
    rows[6] = "##########..############################";
    return rows;
}

TEST_F(Assists, CornerCorrectionNudgesPastTheCeilingEdge) {
    struct Case {
        float box_left;  // the hero's left edge when it jumps
        float correction;
        float shift;  // expected sideways nudge; 0: it bumps its head
    };
    const Case cases[] = {
        {157.0f, 6.0f, 3.0f},                         // 3 px under the left lip: nudged right
        {154.0f, 6.0f, 6.0f},                         // 6 px: the largest nudge
        {153.0f, 6.0f, 0.0f},                         // 7 px: too far
        {171.0f, 6.0f, -3.0f},                        // right edge 3 px under the right lip: nudged left
        {174.0f, 6.0f, -6.0f}, {157.0f, 0.0f, 0.0f},  // switched off
    };
    for (const Case& c : cases) {
        reset();
        build(ceiling_gap_room());
        auto tuning = std::make_shared<PlayerTuning>();
        tuning->corner_correction = c.correction;
        const float x0 = c.box_left + 12.0f;
        spawn(standing(x0, FLAT_FLOOR), tuning);
        ASSERT_TRUE(settle());
        in->hold("jump");
        float top = 1e9f;
        for (int i = 0; i < 30; ++i) {
            step();
            top = std::min(top, hero->world_bounds().top());
        }
        EXPECT_FLOAT_EQ(x() - x0, c.shift) << "left edge " << c.box_left;
        if (c.shift != 0.0f)
            EXPECT_LT(top, 105.0f) << "went up through the gap";
        else
            EXPECT_FLOAT_EQ(top, 112.0f) << "bumped the ceiling";
    }
}

TEST_F(Assists, LedgeAssistLiftsOverALowLip) {
    // A step one cell high from x = 320: its top at y = 176.
    std::vector<std::string> rows = flat_room();
    rows[11] = "#...................####################";
    struct Case {
        float below_lip;
        bool climbs;
    };
    for (Case c : {Case{4.0f, true}, Case{6.0f, true}, Case{7.0f, false}}) {
        reset();
        build(rows);
        spawn(standing(320.0f - 12.0f - 2.0f, 176.0f + c.below_lip));
        hero->set_velocity(Vec2{150.0f, 0.0f});
        in->hold("move_right");
        for (int i = 0; i < 40; ++i) step();
        ASSERT_TRUE(hero->on_floor()) << c.below_lip;
        if (c.climbs) {
            EXPECT_FLOAT_EQ(feet(), 176.0f) << c.below_lip;
            EXPECT_GT(hero->world_bounds().left(), 320.0f);
        } else {
            EXPECT_FLOAT_EQ(feet(), FLAT_FLOOR) << c.below_lip;
            EXPECT_FLOAT_EQ(hero->world_bounds().right(), 320.0f);
        }
    }
}

}  // namespace
}  // namespace kelvo::test
