// The water zone: its slow tide, what counts as under water, and the hero's speed and gravity.

#include <gtest/gtest.h>

#include <cmath>

#include "game/props/water_zone.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using WaterZoneTest = test::PropTest;

WaterZone* add_zone(Node& parent, Rect2 zone, LevelHero* hero) {
    auto w = std::make_unique<WaterZone>();
    w->zone = zone;
    w->set_player(hero);
    return static_cast<WaterZone*>(parent.add_child(std::move(w)));
}

TEST_F(WaterZoneTest, TheTideRisesAndFallsOverSixSecondsAndNeverEmpties) {
    hero->falls = false;
    WaterZone* water = add_zone(*world, Rect2{100, 200, 64, 16}, hero);
    EXPECT_EQ(water->global_position(), (Vec2{132, 208}));
    struct Case {
        float time, level, depth;  // depth: water above the bottom, px
    } cases[] = {{0.0f, 0.0f, 5.6f}, {1.5f, 0.5f, 10.8f}, {3.0f, 1.0f, 16.0f}, {6.0f, 0.0f, 5.6f}};
    for (const Case& c : cases) {
        water->time = c.time;
        EXPECT_NEAR(water->level(), c.level, 1e-5f) << c.time;
        EXPECT_NEAR(216.0f - water->surface_y(), c.depth, 1e-4f) << c.time;
    }
    water->time = 0.0f;
    const float s = water->surface_y();
    EXPECT_TRUE(water->covers(Vec2{100, s}));    // the surface and the sides count
    EXPECT_TRUE(water->covers(Vec2{164, 216}));  // the bottom corner
    EXPECT_FALSE(water->covers(Vec2{132, s - 0.01f}));
    EXPECT_FALSE(water->covers(Vec2{164.01f, 214}));
    hero->place_at(Vec2{120, s});
    EXPECT_TRUE(water->submerged());
}

TEST_F(WaterZoneTest, AHeroHighInTheBasinIsSlowedOnlyWhileTheHighWaterCoversIt) {
    hero->falls = false;
    // A 64-px basin; the hero's centre 80 % of the way up is reached once the level passes 9/13.
    WaterZone* water = add_zone(*world, Rect2{0, 0, 64, 64}, hero);
    hero->place_at(Vec2{32, 64.0f - 64.0f * 0.8f});
    const double rise = 6.0 / (2.0 * 3.14159265) * std::acos(1.0 - 2.0 * (0.45 / 0.65));
    std::vector<double> changes;
    bool was = water->applied();
    for (int i = 1; i <= 360; ++i) {
        step();
        if (water->applied() != was) changes.push_back(i / 60.0);
        was = water->applied();
        if (water->applied()) {
            EXPECT_FLOAT_EQ(hero->move_scale, WaterZone::MOVE_SCALE);
            EXPECT_FLOAT_EQ(hero->gravity_scale, WaterZone::GRAVITY_SCALE);
        } else {
            EXPECT_FLOAT_EQ(hero->move_scale, 1.0f);
            EXPECT_FLOAT_EQ(hero->gravity_scale, 1.0f);
        }
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], rise, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(changes[1], 6.0 - rise, 1.0 / 60.0 + 1e-6);
    // The zone tells the hero only on the two changes.
    EXPECT_EQ(hero->scale_writes, 2);
}

TEST_F(WaterZoneTest, AZoneFreedWhileSlowingTheHeroGivesItsSpeedBack) {
    hero->falls = false;
    WaterZone* water = add_zone(*world, Rect2{0, 0, 64, 64}, hero);
    hero->place_at(Vec2{32, 60});
    step();
    ASSERT_TRUE(water->applied());
    ASSERT_FLOAT_EQ(hero->move_scale, WaterZone::MOVE_SCALE);
    water->queue_free();
    step();
    EXPECT_FLOAT_EQ(hero->move_scale, 1.0f);
    EXPECT_FLOAT_EQ(hero->gravity_scale, 1.0f);
}

}  // namespace
}  // namespace kelvo
