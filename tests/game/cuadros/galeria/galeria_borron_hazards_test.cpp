// The ink hazards alone in the world, against the hero's full 24 x 40 box.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "tests/game/cuadros/galeria/galeria_fixture.h"

namespace kelvo::test {
namespace {

class GaleriaBorronHazards : public GaleriaTest {
protected:
    // The hero is set before the hazard joins the world, the position after, when it has a parent.
    // The world owns the hazard, which can free itself, so tests that outlast it watch it through
    // a WeakRef.
    template <class H>
    H* add(Vec2 at) {
        auto made = std::make_unique<H>();
        made->player = WeakRef<LevelHero>(hero);
        H* h = world->add_child(std::move(made));
        h->set_global_position(at);
        return h;
    }
};

// A hero at x 77 spans 65..89 and overlaps the column's edge at 88 by one px; at 124.5 it starts
// at 112.5, half a px clear. The one px overlaps must still hit late in the eruption, so the hit
// area may not shrink with the drawing.
TEST_F(GaleriaBorronHazards, AColumnHitsOverItsFullWidthFromCeilingToFloorAlsoWhileDrawnNarrower) {
    struct Case {
        const char* name;
        Vec2 hero;
        bool hit;
    };
    // The column at x 100 spans 88..112; the hero's box reaches 12 px to each side of its centre.
    const Case cases[] = {
        {"overlapping its left edge by a pixel", {77.0f, 300.0f}, true},
        {"overlapping its right edge by a pixel", {123.0f, 300.0f}, true},
        {"just clear of its right edge", {124.5f, 300.0f}, false},
        {"under the ceiling", {100.0f, 40.0f}, true},
        {"standing on the floor", {100.0f, 300.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->hurts.clear();
        auto* col = add<InkColumn>(Vec2{100.0f, FLOOR});
        col->floor_y = FLOOR;
        col->ceiling_y = CEILING;
        hero->place_at(c.hero);
        // No harm while it warns.
        seconds(0.55);
        EXPECT_TRUE(hero->hurts.empty());
        // Into the last quarter of the eruption, where the drawing narrows.
        while (col->stage != InkColumn::Stage::ERUPT) step();
        while (col->clock() < 0.55f * 0.8f) step();
        EXPECT_LT(col->drawn_width(), 24.0f);
        // Drops the hits from earlier in the eruption, so that the next step alone decides; an
        // overlapped hero is hurt again in it.
        hero->hurts.clear();
        step();
        EXPECT_EQ(!hero->hurts.empty(), c.hit);
        WeakRef<Node> alive(col);
        seconds(0.3);
        EXPECT_FALSE(alive.get());
    }
}

// The hero records the attempt even while invulnerable, and that one touch spends the tear. At 195
// px/s the 88 px to the hero's near side take about 0.45 s, well within the second.
TEST_F(GaleriaBorronHazards, ATearVanishesOnAnInvulnerableHero) {
    hero->invulnerable = true;
    hero->place_at(Vec2{200.0f, 300.0f});
    auto* tear = add<InkTear>(Vec2{100.0f, 300.0f});
    tear->floor_y = FLOOR;
    tear->ceiling_y = CEILING;
    tear->vel = Vec2{195.0f, 0.0f};
    WeakRef<Node> alive(tear);
    seconds(1.0);
    ASSERT_EQ(hero->hurts.size(), 1u);
    EXPECT_FALSE(alive.get());
}

TEST_F(GaleriaBorronHazards, ATearLeavesTheArenaOrEndsAfterItsLifetime) {
    struct Case {
        const char* name;
        Vec2 at, vel;
        float gone_after;  // seconds
    };
    // At 100 px/s, 0.35 s takes the first tear from x 10 to -25, and 0.33 s the second from y 300
    // to 333. The third never moves, so only its lifetime ends it.
    const Case cases[] = {
        {"past the left wall", {10.0f, 200.0f}, {-100.0f, 0.0f}, 0.35f},
        {"under the floor", {300.0f, 300.0f}, {0.0f, 100.0f}, 0.33f},
        {"hovering still", {300.0f, 200.0f}, {0.0f, 0.0f}, 4.0f},
    };
    // Far from the tears' paths, so only the arena's bounds or the lifetime can end them.
    hero->place_at(Vec2{900.0f, 100.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tear = add<InkTear>(c.at);
        tear->floor_y = FLOOR;
        tear->ceiling_y = CEILING;
        tear->vel = c.vel;
        WeakRef<Node> alive(tear);
        float t = 0.0f;
        while (alive.get() && t < 6.0f) {
            step();
            t += DT;
        }
        EXPECT_NEAR(t, c.gone_after, 2.0f * DT);
    }
    EXPECT_TRUE(hero->hurts.empty());
}

// The distance is to the hero's centre, level with the ring's: at 60 px, hits fall between radius
// 42 and 78. The first must come within one step of growth, at 175 px/s, after 42.
TEST_F(GaleriaBorronHazards, ARingHitsOnlyWithin18PxOfItsRadius) {
    for (float distance : {60.0f, 200.0f, 330.0f}) {
        SCOPED_TRACE(distance);
        hero->hurts.clear();
        hero->place_at(Vec2{320.0f + distance, 200.0f});
        auto* ring = add<PulseRing>(Vec2{320.0f, 200.0f});
        WeakRef<Node> alive(ring);
        float first = -1.0f, last = -1.0f;
        while (alive.get()) {
            const size_t before = hero->hurts.size();
            step();
            // The step may have freed the ring, and its radius can be read only while it lives.
            if (!alive.get()) break;
            if (hero->hurts.size() > before) {
                if (first < 0.0f) first = ring->radius;
                last = ring->radius;
            }
        }
        ASSERT_GE(first, 0.0f);
        EXPECT_NEAR(first, distance - 18.0f, 175.0f * DT);
        EXPECT_GE(first, distance - 18.0f);
        EXPECT_LE(last, distance + 18.0f);
    }
}

// Both leaving waves travel 64 px, from 40 to -24 and from 600 to 664. The slow one covers 10 * 4
// = 40 px and is still near x 360, so only the lifetime can free it.
TEST_F(GaleriaBorronHazards, AWaveIsFreed24PxPastItsBoundOrAfterFourSecondsSlowed) {
    struct Case {
        const char* name;
        float x;
        int dir;
        float speed;
        float gone_x;  // where it is freed, or NaN for the lifetime
    };
    const Case cases[] = {
        {"leaving left", 40.0f, -1, 250.0f, -24.0f},
        {"leaving right", 600.0f, 1, 250.0f, 664.0f},
        {"slowed to a crawl", 320.0f, 1, 10.0f, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wave = add<InkWave>(Vec2{c.x, FLOOR});
        wave->dir = c.dir;
        wave->speed = c.speed;
        WeakRef<Node> alive(wave);
        float last_x = c.x, t = 0.0f;
        while (alive.get() && t < 6.0f) {
            // Read before the step, as the wave may be freed in it. The last value can therefore
            // be a step of travel short, which the tolerance allows.
            last_x = wave->global_position().x;
            step();
            t += DT;
        }
        EXPECT_FALSE(alive.get());
        if (std::isnan(c.gone_x)) {
            EXPECT_NEAR(t, InkWave::LIFETIME, 2.0f * DT);
        } else {
            EXPECT_NEAR(last_x, c.gone_x, 250.0f * DT + 0.01f);
        }
    }
}

TEST_F(GaleriaBorronHazards, AWaveSlowedMidRunThroughTheSlowingInterfaceReadsItsSpeedEveryStep) {
    auto* wave = add<InkWave>(Vec2{300.0f, FLOOR});
    wave->dir = 1;
    step();
    SlowableShot* slowable = wave;
    EXPECT_EQ(slowable->slowable_motion(), (Vec2{250.0f, 0.0f}));
    const float x0 = wave->global_position().x;
    slowable->set_slowable_motion(Vec2{125.0f, 0.0f});
    step(6);
    EXPECT_NEAR(wave->global_position().x - x0, 125.0f * 6.0f * DT, 0.01f);
    slowable->set_slowable_motion(Vec2{250.0f, 0.0f});
    EXPECT_FLOAT_EQ(wave->speed, 250.0f);
}

TEST_F(GaleriaBorronHazards, TheGreyCloudHoldsAWaveBackAndLetsItGoAtItsOwnSpeed) {
    SombraGrisCloud* cloud = world->add_child(std::make_unique<SombraGrisCloud>());
    cloud->set_global_position(Vec2{300.0f, FLOOR - 10.0f});
    auto* wave = add<InkWave>(Vec2{280.0f, FLOOR});
    wave->dir = 1;
    step();
    float x = wave->global_position().x;
    step(6);
    // Inside the cloud it covers about a third of its pace.
    EXPECT_LT(wave->global_position().x - x, 0.5f * 250.0f * 6.0f * DT);
    cloud->queue_free();
    // queue_free only marks the cloud; this step lets it go and the wave be released before x is
    // read again.
    step();
    x = wave->global_position().x;
    step(6);
    EXPECT_NEAR(wave->global_position().x - x, 250.0f * 6.0f * DT, 0.01f);
    EXPECT_FLOAT_EQ(wave->speed, 250.0f);
}

TEST_F(GaleriaBorronHazards, ADripFallsFromUnderTheCeilingToTheFloorAndHitsOnTheWay) {
    hero->place_at(Vec2{210.0f, 300.0f});
    auto* drip = add<WallDrip>(Vec2{200.0f, CEILING + 12.0f});
    drip->floor_y = FLOOR;
    WeakRef<Node> alive(drip);
    seconds(0.55);
    EXPECT_EQ(drip->stage, WallDrip::Stage::WARN);
    EXPECT_TRUE(hero->hurts.empty());
    // The whole fall is timed although the hero's box, x 198 to 222, is in its path: a hit does
    // not end the drip as it ends a tear. The total is about 0.05 + 0.95 = 1.00 s.
    float t = 0.0f;
    while (alive.get() && t < 3.0f) {
        step();
        t += DT;
    }
    // 276 px at 290 px/s after the warning's last few steps.
    EXPECT_NEAR(t, 0.05f + (FLOOR - CEILING - 12.0f) / 290.0f, 3.0f * DT);
    EXPECT_FALSE(hero->hurts.empty());
}

TEST_F(GaleriaBorronHazards, EveryHazardJoinsTheBossGroupAndOnlyTheColumnAndDripWarn) {
    add<InkColumn>(Vec2{100.0f, FLOOR});
    add<InkWave>(Vec2{200.0f, FLOOR});
    add<WallDrip>(Vec2{300.0f, 44.0f});
    add<InkTear>(Vec2{400.0f, 200.0f});
    add<PulseRing>(Vec2{500.0f, 200.0f});
    // No step has run, so the hazards must be in their groups as soon as they are added to the
    // world.
    EXPECT_EQ(tree.nodes_in_group(InkHazard::FX_GROUP).size(), 5u);
    EXPECT_EQ(tree.nodes_in_group("telegraphed").size(), 2u);
    EXPECT_EQ(tree.nodes_in_group("enemy_waves").size(), 1u);
}

}  // namespace
}  // namespace kelvo::test
