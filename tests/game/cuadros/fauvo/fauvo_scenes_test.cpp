// The real hero in small jungle rooms, as the route finder plays them: a bounce onto a ledge too
// high to jump, a wade through a pool, a slide down a vine curtain and a stomp on a hopping mushroom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/fauvo/mechanics/vine_wall.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/level_room.h"
#include "game/player/player.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

constexpr uint8_t RIGHT = RouteInput::RIGHT;
constexpr uint8_t LEFT = RouteInput::LEFT;

// A room of `w` by `h` cells walled on both sides, with a floor row at the bottom.
RoomRows framed(int w, int h) {
    RoomRows rows(static_cast<size_t>(h), "#" + std::string(static_cast<size_t>(w - 2), '.') + "#");
    rows.back() = std::string(static_cast<size_t>(w), '#');
    return rows;
}

class FauvoScenes : public ::testing::Test {
protected:
    FauvoScenes() { register_all_game_classes(classes); }
    // Builds the rows as a jungle room and stands the hero at its "S".
    void build(const RoomRows& rows) {
        world = std::make_unique<RouteWorld>(classes, KELVO_SOURCE_ROOT);
        RouteRoom r = RouteRoom::of_rows(rows, "sala_escena.txt", world->game().cuadros().get_def("fauvo"));
        ASSERT_TRUE(world->build(r, Techniques(Techniques::BASE_HERO)));
    }
    Player& hero() { return world->hero(); }
    float feet() { return hero().global_position().y + LevelHero::SIZE.y / 2.0f; }

    ClassRegistry classes;
    std::unique_ptr<RouteWorld> world;
};

TEST_F(FauvoScenes, AMushroomThrowsTheHeroOntoALedgeSevenCellsUp) {
    RoomRows rows = framed(30, 13);
    for (int r = 5; r < 12; ++r) rows[static_cast<size_t>(r)].replace(16, 14, std::string(14, '#'));
    rows[11][2] = 'S';
    rows[11][13] = '@';
    build(rows);
    ASSERT_EQ(hero().on_floor(), true);
    BouncyMushroom* mushroom = nullptr;
    for (const auto& c : world->room().children())
        if (auto* m = dynamic_cast<BouncyMushroom*>(c.get())) mushroom = m;
    ASSERT_NE(mushroom, nullptr);
    float lowest_rise = 0.0f;
    for (int f = 0; f < 240; ++f) {
        world->step(RIGHT);

        lowest_rise = std::min(lowest_rise, hero().velocity().y);
    }
    EXPECT_EQ(mushroom->bounces, 1);
    EXPECT_LE(lowest_rise, -560.0f);
    // On the ledge, 112 px above the floor it started on.
    EXPECT_TRUE(hero().on_floor());
    EXPECT_NEAR(feet(), 5.0f * 16.0f, 1.0f);
    EXPECT_GT(hero().global_position().x, 16.0f * 16.0f);
}

TEST_F(FauvoScenes, WadingThroughAPoolRunsAtSixtyTwoHundredthsOfTheSpeed) {
    RoomRows rows = framed(48, 6);
    rows[4].replace(16, 12, std::string(12, '='));
    rows[4][2] = 'S';
    build(rows);
    float dry = 0.0f, wet = 0.0f, after = 0.0f;
    for (int f = 0; f < 420; ++f) {
        world->step(RIGHT);
        const float x = hero().global_position().x;
        const float vx = hero().velocity().x;
        if (x < 14.0f * 16.0f) dry = std::max(dry, vx);
        if (x > 19.0f * 16.0f && x < 26.0f * 16.0f) wet = std::max(wet, vx);
        if (x > 34.0f * 16.0f) after = std::max(after, vx);
    }
    EXPECT_NEAR(dry, 150.0f, 0.5f);
    EXPECT_NEAR(wet, 150.0f * 0.62f, 0.5f);
    EXPECT_NEAR(after, 150.0f, 0.5f);
    EXPECT_FLOAT_EQ(hero().move_scale, 1.0f);
}

TEST_F(FauvoScenes, AVineCurtainBrakesASlideDownItsWallEvenAfterTheHeroLetsGo) {
    // The hero wall-slides down a tall wall, then lets go of the direction: for the wall's grace
    // time it still counts as touching the wall, and only the vines keep it from speeding up.
    auto fastest_after_letting_go = [this](bool vines) {
        RoomRows rows = framed(24, 30);
        for (auto& row : rows) row.replace(16, 8, std::string(8, '#'));
        if (vines)
            for (int r = 2; r < 28; ++r) rows[static_cast<size_t>(r)][15] = '%';
        rows[3].replace(0, 12, std::string(12, '#'));
        rows[2][2] = 'S';
        build(rows);
        int sliding = 0;
        for (int f = 0; f < 200 && sliding < 20; ++f) {
            world->step(RIGHT);
            sliding = hero().is_wall_sliding() ? sliding + 1 : 0;
        }
        EXPECT_EQ(sliding, 20);
        float fastest = 0.0f;
        for (int f = 0; f < 4; ++f) {
            world->step(0);
            EXPECT_TRUE(hero().touching_wall());
            EXPECT_FALSE(hero().on_floor());
            fastest = std::max(fastest, hero().velocity().y);
        }
        return fastest;
    };
    // The vines cut the speed before the hero's own step adds a step of falling to it.
    const float one_step = 1100.0f * 1.3f / 60.0f;
    const float bare = fastest_after_letting_go(false);
    const float gripped = fastest_after_letting_go(true);
    EXPECT_LE(gripped, VineWall::GRIP_SLIDE_MAX + one_step + 0.01f);
    EXPECT_GT(bare, gripped + one_step);
    VineWall* vine = nullptr;
    for (const auto& c : world->room().children())
        if (auto* v = dynamic_cast<VineWall*>(c.get())) vine = v;
    ASSERT_NE(vine, nullptr);
    EXPECT_EQ(vine->wall_side, 1);
    EXPECT_GT(vine->rustle, 0.0f);
}

TEST_F(FauvoScenes, LandingOnAHoppingMushroomBouncesTheHeroUnhurt) {
    RoomRows rows = framed(30, 16);
    rows[6].replace(0, 8, std::string(8, '#'));
    rows[5][2] = 'S';
    build(rows);
    auto made = std::make_unique<HongoSaltarin>();
    // A long crouch keeps it under the falling hero.
    auto crouch = std::make_shared<EnemyData>();
    crouch->warning_time = 3.0f;
    made->data = crouch;
    made->player = WeakRef<LevelHero>(&hero());
    made->solid_probe = world->room().solid_probe();
    made->set_position(Vec2{9.0f * 16.0f + 8.0f, 15.0f * 16.0f - 8.0f});
    HongoSaltarin* hongo = world->room().add_child(std::move(made));
    int stomps = 0;
    hongo->stomped.connect([&stomps](LevelHero*) { ++stomps; });
    const int health = hero().health;
    float highest_bounce = 0.0f;
    for (int f = 0; f < 150 && stomps == 0; ++f) {
        // Off the ledge to the right, then straight down onto the mushroom.
        world->step(hero().global_position().x < 8.6f * 16.0f ? RIGHT : 0);
    }
    ASSERT_EQ(stomps, 1);
    for (int f = 0; f < 10; ++f) {
        world->step(0);
        highest_bounce = std::min(highest_bounce, hero().velocity().y);
    }
    EXPECT_LE(highest_bounce, -400.0f);
    EXPECT_EQ(hero().health, health);
    EXPECT_EQ(hongo->health, hongo->max_health - HongoSaltarin::STOMP_DAMAGE);
    (void)LEFT;
}

}  // namespace
}  // namespace kelvo
