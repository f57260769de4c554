// What enemies leave in the world, in small built rooms: life drops (magnet, fall, blink, expiry,
// healing only a hurt hero, lasting ones), enemy shots (ground, the hero, lifetime) and splashes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite2d.h"
#include "game/enemies/enemy_drop.h"
#include "game/enemies/life_drop.h"
#include "game/enemies/splash.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {
namespace {

// Puts life drops, enemy shots and splashes into a small built room and steps the scene frame by
// frame, checking where they are, whether they show and when they go. A test calls the room
// builder first, because the helpers and the splash lambda all reach through the stored room
// pointer. Each helper sets its object's fields and position before handing ownership to the room
// and gives back a borrowed pointer. Objects that may remove themselves are therefore watched
// through weak references.
class Drops : public EnemyTest {
protected:
    // An empty room with a floor on row 9 (top at y 144).
    LevelRoom* floor_room(RoomRows rows = {}) {
        if (rows.empty()) rows = grid(30, 12, 9, {});
        room_ = add_room(rows);
        return room_;
    }
    LifeDrop* drop_at(Vec2 at, bool big = false, bool persistent = false) {
        auto d = std::make_unique<LifeDrop>();
        d->big = big;
        d->persistent = persistent;
        d->player = hero;
        d->solid_probe = room_->solid_probe();
        d->services = services;
        d->set_position(at);
        return room_->add_child(std::move(d));
    }
    EnemyDrop* shot_at(Vec2 at, Vec2 velocity, float gravity = 0.0f) {
        auto s = std::make_unique<EnemyDrop>();
        s->velocity = velocity;
        s->gravity = gravity;
        s->player = hero;
        s->solid_probe = room_->solid_probe();
        s->set_position(at);
        return room_->add_child(std::move(s));
    }
    // Borrowed, and replaced by each new room. After a test frees the room this dangles until the
    // next one is built.
    LevelRoom* room_ = nullptr;
};

TEST_F(Drops, ADroppedLifeDropHopsFallsAndRestsOnTheFloor) {
    floor_room();
    LifeDrop* drop = drop_at(Vec2{100.0f, 100.0f});
    ASSERT_TRUE(drop->sprite());
    // Y grows downward, so a negative speed is upward: the hop is already set before the first
    // step.
    EXPECT_LT(drop->vertical_speed(), 0.0f);
    float highest = 100.0f;
    for (int i = 0; i < 60; ++i) {
        step();
        highest = std::min(highest, drop->global_position().y);
    }
    EXPECT_LT(highest, 100.0f);
    EXPECT_TRUE(drop->on_ground());
    // It stops where the next step would take its bottom into the floor.
    EXPECT_LE(drop->global_position().y + drop->radius(), 144.0f);
    EXPECT_GT(drop->global_position().y + drop->radius(), 136.0f);
}

TEST_F(Drops, ALifeDropHealsOnlyAHurtHeroAndNeverAboveItsMaximum) {
    struct Case {
        bool big;
        int health;
        int health_after;
        const char* sound;
    };
    // Eight is full health. A small drop gives 1 (5 to 6) and a big one 3 (4 to 7), while 7 + 3 is
    // capped at 8. The null sound marks the case where nothing is taken.
    for (const Case& c : {Case{false, 8, 8, nullptr}, Case{false, 5, 6, "sfx pickup_small"}, Case{true, 4, 7, "sfx pickup_big"},
                          Case{true, 7, 8, "sfx pickup_big"}}) {
        SCOPED_TRACE(::testing::Message() << (c.big ? "big" : "small") << " at " << c.health);
        events.clear();
        floor_room();
        hero->health = c.health;
        hero->place_at(Vec2{100.0f, 124.0f});
        // A lasting drop stays where it is put, so it overlaps the hero from the first step
        // instead of hopping away.
        LifeDrop* drop = drop_at(Vec2{100.0f, 136.0f}, c.big, true);
        WeakRef<LifeDrop> ref(drop);
        int taken = 0;
        drop->collected.connect([&](LifeDrop*) { ++taken; });
        // Two steps, so a drop that was collected twice would show in the count.
        step(2);
        EXPECT_EQ(hero->health, c.health_after);
        EXPECT_EQ(taken, c.sound ? 1 : 0);
        EXPECT_EQ(ref.is_valid(), c.sound == nullptr);
        EXPECT_EQ(count("sfx pickup_small") + count("sfx pickup_big"), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(count(c.sound), 1u);
        }
        room_->free_now();
        step();
    }
}

TEST_F(Drops, ADroppedLifeDropBlinksInItsLastTwoSecondsAndGoesAtEight) {
    floor_room();
    WeakRef<LifeDrop> drop(drop_at(Vec2{100.0f, 130.0f}));
    WeakRef<LifeDrop> lasting(drop_at(Vec2{200.0f, 136.0f}, true, true));
    int hidden_early = 0, hidden_late = 0, hidden_lasting = 0;
    // 478 steps stop two short of the full 480, so rounding in the summed age cannot end the drop
    // inside the loop. The four steps after it pass the limit.
    for (int i = 0; i < 60 * 8 - 2; ++i) {
        step();
        ASSERT_TRUE(drop.is_valid()) << i;
        const bool shown = drop->sprite()->is_visible();
        (drop->age() <= LifeDrop::LIFETIME - LifeDrop::BLINK_TIME ? hidden_early : hidden_late) += shown ? 0 : 1;
        hidden_lasting += lasting->sprite()->is_visible() ? 0 : 1;
    }
    EXPECT_EQ(hidden_early, 0);
    // Three times a second: hidden half of every sixth-second pair.
    EXPECT_NEAR(hidden_late, 60, 2);
    step(4);
    EXPECT_FALSE(drop.is_valid());
    // A lasting drop neither fell, blinked nor went.
    seconds(5.0);
    ASSERT_TRUE(lasting.is_valid());
    EXPECT_EQ(hidden_lasting, 0);
    EXPECT_EQ(lasting->global_position(), (Vec2{200.0f, 136.0f}));
}

TEST_F(Drops, TheMagnetDrawsADropWithinReachAndItNeverFallsAgain) {
    floor_room();
    hero->health = 8;  // not hurt: drawn, never taken
    hero->pulls = true;
    struct Case {
        float dx;
        bool drawn;
    };
    // The reach includes its border: 64 px draws, 64.5 px does not. Hero and drop share a height,
    // so the distance is dx alone.
    for (const Case& c : {Case{64.0f, true}, Case{64.5f, false}}) {
        SCOPED_TRACE(c.dx);
        hero->place_at(Vec2{100.0f + c.dx, 40.0f});
        LifeDrop* drop = drop_at(Vec2{100.0f, 40.0f});
        step();
        // A drawn drop counts as grounded even in mid-air, which is what keeps it from falling
        // later.
        EXPECT_EQ(drop->on_ground(), c.drawn);
        if (c.drawn) {
            // One step at 150 px/s moves it 2.5 px, to x 102.5.
            EXPECT_NEAR(drop->global_position().x, 100.0f + 150.0f / 60.0f, 1e-3f);
            // With the hero far out of reach nothing pulls any more, so a drop that could still
            // fall would leave y 40 within the second.
            hero->place_at(Vec2{600.0f, -300.0f});
            seconds(1.0);
            EXPECT_NEAR(drop->global_position().y, 40.0f, 1e-3f);
        }
        drop->free_now();
    }
}

TEST_F(Drops, EnemyShotsVanishOnTheGroundTheHeroOrTheirLifetime) {
    floor_room();
    hero->place_at(Vec2{300.0f, 124.0f});
    struct Case {
        const char* name;
        Vec2 at, velocity;
        float gravity;
        bool invulnerable;
        int hurts;
        float gone_by;  // seconds
        float gone_after;
    };
    // The windows follow from the motion. Falling 84 px from speed 20 under gravity 900 takes
    // about 0.41 s. The hero's centre is 60 px away, 0.46 s at 130 px/s, but his box is met
    // sooner, before 0.4 s. An invulnerable hero is still told of the hurt and still uses up the
    // shot.
    const Case cases[] = {
        {"falling onto the floor", {100, 60}, {0, 20}, 900.0f, false, 0, 0.45f, 0.35f},
        {"made inside a tile", {100, 150}, {0, 0}, 0.0f, false, 0, 1.0f / 60.0f, 0.0f},
        {"flying into the hero", {240, 124}, {130, 0}, 0.0f, false, 1, 0.4f, 0.2f},
        {"into an invulnerable hero", {240, 124}, {130, 0}, 0.0f, true, 1, 0.4f, 0.2f},
        {"into nothing", {100, 40}, {0, -10}, 0.0f, false, 0, 4.02f, 3.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->hurts.clear();
        hero->invulnerable = c.invulnerable;
        EnemyDrop* shot = shot_at(c.at, c.velocity, c.gravity);
        WeakRef<EnemyDrop> ref(shot);
        float alive_for = 0.0f;
        // The five-second cap turns a shot that never goes into a failed check instead of an
        // endless loop.
        while (ref.is_valid() && alive_for < 5.0f) {
            step();
            alive_for += DT;
        }
        EXPECT_LE(alive_for, c.gone_by + 1e-3f);
        EXPECT_GT(alive_for, c.gone_after);
        // Asserted rather than expected, because reading the front of an empty list below would be
        // undefined.
        ASSERT_EQ(hero->hurts.size(), static_cast<size_t>(c.hurts));
        if (c.hurts) {
            EXPECT_EQ(hero->hurts.front().amount, 2);
        }
    }
}

TEST_F(Drops, SplashesAtOneSpotMatchAndShrinkAtTheCentreUnderReducedMotion) {
    floor_room();
    auto splash_at = [&](Vec2 at) {
        auto s = std::make_unique<Splash>();
        s->services = services;
        s->set_position(at);
        return room_->add_child(std::move(s));
    };
    Splash* a = splash_at(Vec2{120.0f, 80.0f});
    Splash* b = splash_at(Vec2{120.0f, 80.0f});
    Splash* c = splash_at(Vec2{160.0f, 80.0f});
    for (int i = 0; i < Splash::DROPLETS; ++i) {
        EXPECT_EQ(a->droplets()[static_cast<size_t>(i)].direction, b->droplets()[static_cast<size_t>(i)].direction);
        // Angles from -PI to 0 point upward. The extra 0.35 lets a droplet start slightly below
        // the horizontal on the right.
        EXPECT_GE(a->droplets()[static_cast<size_t>(i)].direction.angle(), -PI);
        EXPECT_LE(a->droplets()[static_cast<size_t>(i)].direction.angle(), 0.35f + 1e-5f);
    }
    EXPECT_NE(a->droplets()[0].direction, c->droplets()[0].direction);
    // Per frame in scaled time: half speed takes twice the frames.
    tree.set_time_scale(0.5);
    for (int i = 0; i < 20; ++i) tree.advance(1.0 / 60.0);
    // Twenty frames of 1/60 s at half speed make 20/120, about 0.17 s.
    EXPECT_NEAR(a->age(), 20.0f / 120.0f, 1e-4f);
    EXPECT_GT(a->droplet_offset(0).length(), 0.0f);
    // Switched on in mid-life: the offset follows the setting at once, without a new splash.
    services->reduced = true;
    EXPECT_EQ(a->droplet_offset(0), Vec2{});
    WeakRef<Splash> ref(a);
    // Sixty frames in all at half speed are 0.5 s of scaled time, by which the splash must have
    // removed itself.
    for (int i = 0; i < 40; ++i) tree.advance(1.0 / 60.0);
    EXPECT_FALSE(ref.is_valid());
}

}  // namespace
}  // namespace kelvo::test
