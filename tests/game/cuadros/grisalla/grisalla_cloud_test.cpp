// The grey cloud: enemy shots move at a third of their pace inside it and leave it with their own
// speed, overlapping clouds slow no more than one and never keep a shot slowed, and the ship's
// enemies ask it how slow their time runs.

#include <gtest/gtest.h>

#include "game/bosses/enemy_wave.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "game/enemies/enemy_drop.h"
#include "tests/game/cuadros/grisalla/grisalla_fixture.h"

namespace kelvo::test {
namespace {

class GrisallaCloud : public GrisallaTest {
protected:
    SombraGrisCloud* cloud_at(Vec2 at, int facing = 1) {
        auto c = std::make_unique<SombraGrisCloud>();
        c->facing = facing;
        SombraGrisCloud* raw = world->add_child(std::move(c));
        raw->set_global_position(at);
        return raw;
    }
    EnemyWave* wave_at(Vec2 at, float speed) {
        auto w = std::make_unique<EnemyWave>();
        w->dir = 1;
        w->speed = speed;
        w->bound_x = 1.0e6f;
        EnemyWave* raw = world->add_child(std::move(w));
        raw->set_global_position(at);
        return raw;
    }
    // The x the wave covers over `n` steps, per second.
    float pace(Node2D& n, int steps) {
        const float x0 = n.global_position().x;
        step(steps);
        return (n.global_position().x - x0) / (static_cast<float>(steps) * DT);
    }
};

TEST_F(GrisallaCloud, AWaveCrossesACloudAtAThirdOfItsSpeedAndLeavesWithItsOwn) {
    for (int clouds : {1, 2}) {
        SCOPED_TRACE(clouds);
        SombraGrisCloud* a = cloud_at(Vec2{1000.0f * clouds, 100.0f});
        SombraGrisCloud* b = clouds == 2 ? cloud_at(Vec2{1000.0f * clouds + 10.0f, 100.0f}) : nullptr;
        EnemyWave* w = wave_at(Vec2{1000.0f * clouds - 40.0f, 100.0f}, 150.0f);
        step();
        EXPECT_NEAR(pace(*w, 30), 52.5f, 0.5f);
        // Overlapping clouds: only one of them holds the wave at a time.
        if (b) {
            EXPECT_EQ(static_cast<int>(a->holds(w)) + static_cast<int>(b->holds(w)), 1);
        }
        // Out of reach on the far side, it runs at its own 150 px/s again.
        w->set_global_position(Vec2{1000.0f * clouds + 200.0f, 100.0f});
        step(2);
        EXPECT_FLOAT_EQ(w->speed, 150.0f);
        EXPECT_NEAR(pace(*w, 10), 150.0f, 0.5f);
    }
}

TEST_F(GrisallaCloud, OverlappingCloudsGiveTheShotItsOwnSpeedBackWhenTheyEnd) {
    // Two still clouds, the second made half a second after the first, over a wave standing in both
    // for the rest of their lives.
    WeakRef<SombraGrisCloud> a(cloud_at(Vec2{500.0f, 100.0f}, 0));
    EnemyWave* w = wave_at(Vec2{505.0f, 100.0f}, 150.0f);
    w->dir = 0;
    step(30);
    cloud_at(Vec2{510.0f, 100.0f}, 0);
    step(4);
    EXPECT_NEAR(w->speed, 52.5f, 0.01f);
    // The first cloud ends; the second takes the wave over at its own speed.
    step(static_cast<int>(SombraGrisCloud::LIFE * 60.0f) - 30);
    EXPECT_TRUE(!a || a->dead);
    EXPECT_NEAR(w->speed, 52.5f, 0.01f);
    seconds(1.0);
    EXPECT_TRUE(tree.nodes_in_group(SombraGrisCloud::GROUP).empty());
    EXPECT_FLOAT_EQ(w->speed, 150.0f);
}

TEST_F(GrisallaCloud, AFallingDropGathersNoSpeedInsideAndLeavesWithTheSpeedItHad) {
    SombraGrisCloud* c = cloud_at(Vec2{300.0f, 100.0f}, 0);
    auto d = std::make_unique<EnemyDrop>();
    d->velocity = Vec2{0.0f, 200.0f};
    d->gravity = 900.0f;
    d->life_time = 60.0f;
    EnemyDrop* drop = world->add_child(std::move(d));
    drop->set_global_position(Vec2{300.0f, 60.0f});
    step();
    const float y0 = drop->global_position().y;
    step(6);
    const float per_s = (drop->global_position().y - y0) / (6.0f * DT);
    // 0.35 x 200 plus one step's gravity, every step while inside.
    EXPECT_NEAR(per_s, 0.35f * 200.0f + 900.0f * DT, 0.5f);
    c->queue_free();
    step();
    EXPECT_FLOAT_EQ(drop->velocity.y, 200.0f);
}

TEST_F(GrisallaCloud, SlowFactorAtTheEdgeOfItsReachAndUnderTwoClouds) {
    SombraGrisCloud* c = cloud_at(Vec2{100.0f, 100.0f});
    EXPECT_FLOAT_EQ(SombraGrisCloud::slow_factor_at(*world, Vec2{146.0f, 100.0f}), 0.35f);
    EXPECT_FLOAT_EQ(SombraGrisCloud::slow_factor_at(*world, Vec2{146.5f, 100.0f}), 1.0f);
    cloud_at(Vec2{110.0f, 100.0f});
    EXPECT_FLOAT_EQ(SombraGrisCloud::slow_factor_at(*world, Vec2{120.0f, 100.0f}), 0.35f);
    c->dead = true;
    EXPECT_FLOAT_EQ(SombraGrisCloud::slow_factor_at(*world, Vec2{60.0f, 100.0f}), 1.0f);
}

TEST_F(GrisallaCloud, ACloudDriftsTheWayTheHeroFacedAndEndsAfterItsLife) {
    hero->facing = -1;
    auto made = std::make_unique<SombraGrisCloud>();
    made->shooter = WeakRef<Node>(hero);
    SombraGrisCloud* c = world->add_child(std::move(made));
    c->set_global_position(Vec2{400.0f, 100.0f});
    EXPECT_EQ(c->facing, -1);
    step(60);
    EXPECT_NEAR(c->global_position().x, 380.0f, 0.5f);
    seconds(3.1);
    EXPECT_EQ(tree.nodes_in_group(SombraGrisCloud::GROUP).size(), 0u);
}

}  // namespace
}  // namespace kelvo::test
