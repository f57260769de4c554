// The jungle's mechanics against a hero that stays where it is put: the mushroom's catch, hold and
// launch; the pools' slowing and restoring; the vine walls' grip.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "game/core/settings.h"
#include "game/levels/level_services.h"

#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/fauvo/mechanics/color_pool.h"
#include "game/cuadros/fauvo/mechanics/vine_wall.h"
#include "tests/game/cuadros/fauvo/fauvo_rooms_fixture.h"

namespace kelvo {
namespace {

// Runs the bouncing mushroom, the colour pools and the vine walls against a hero whose position,
// speed and contacts are set by the test. The mushroom and the vine wall are stepped directly with
// tick, while the pools are advanced by step on the test tree and act through the hero's running
// factor. Since the hero never moves by itself, a launch or a brake shows as a changed velocity,
// and a test that needs a lasting fall must set the speed again before each tick.
constexpr float DT = 1.0f / 60.0f;

// Places one mushroom with its foot on a floor at y = 320 for each test. It stays reachable
// through the mushroom pointer while the test tree owns it.
class FauvoMushroom : public test::JungleTest {
protected:
    FauvoMushroom() {
        auto m = std::make_unique<BouncyMushroom>();
        m->player = WeakRef<LevelHero>(hero);
        m->services = services;
        m->set_position(FOOT);
        mushroom = add(std::move(m));
    }
    // Ticks until the state changes or `limit` steps pass; returns the steps taken.
    int ticks_until_not(BouncyMushroom::State s, int limit = 120) {
        // The count includes the tick on which the state changed. Reaching the limit returns it
        // without failing, so the callers check the outcome themselves.
        int n = 0;
        while (mushroom->state == s && n < limit) {
            mushroom->tick(DT);
            ++n;
        }
        return n;
    }
    // The mushroom's position is the middle of its foot, so the top of the cap is HEIGHT above it.
    static constexpr Vec2 FOOT{200.0f, 320.0f};
    BouncyMushroom* mushroom = nullptr;
};

TEST_F(FauvoMushroom, AFallOntoTheCapIsHeldThenThrownUpWithOneAirDash) {
    for (float fall : {60.0f, 420.0f, 900.0f}) {
        SCOPED_TRACE(fall);
        // The mushroom is shared by the three falls. One long tick uses up what the last launch
        // left running, and the state is set again in case that tick changed it.
        mushroom->state = BouncyMushroom::State::IDLE;
        mushroom->tick(1.0f);  // any cooldown left runs out
        mushroom->state = BouncyMushroom::State::IDLE;
        // Starting from two dashes, and with momentum on, shows that the launch sets the dashes to
        // one instead of adding one, and that it ends the momentum.
        hero->dashes = 2;
        hero->momentum = true;
        hero->airborne = false;
        // The hero lands 6 px off the middle with its feet 2 px inside the cap, which is enough to
        // be caught.
        hero->stand(FOOT.x + 6.0f, FOOT.y - BouncyMushroom::HEIGHT + 2.0f);
        hero->set_velocity(Vec2{30.0f, fall});
        mushroom->tick(DT);
        ASSERT_EQ(mushroom->state, BouncyMushroom::State::SQUASH);
        // The catch stops the fall at once, whether at 60 or 900 px/s, and leaves the sideways
        // speed alone.
        EXPECT_EQ(hero->velocity(), (Vec2{30.0f, 0.0f}));
        // Held: a downward speed during the squash is taken away again.
        hero->set_velocity(Vec2{30.0f, 200.0f});
        const int before = mushroom->bounces;
        // The 1 is the tick that caught the hero, which the helper did not count.
        const int held = 1 + ticks_until_not(BouncyMushroom::State::SQUASH);
        EXPECT_NEAR(held * DT, BouncyMushroom::SQUASH_TIME + DT, DT + 1e-4f);
        EXPECT_EQ(mushroom->bounces, before + 1);
        // The throw is the same 580 px/s for the three falls, so nothing of the landing speed goes
        // into it.
        EXPECT_EQ(hero->velocity(), (Vec2{30.0f, -580.0f}));
        EXPECT_TRUE(hero->airborne);
        EXPECT_EQ(hero->dashes, 1);
        EXPECT_FALSE(hero->momentum);
    }
    EXPECT_EQ(services->sounds.back(), "jump");
    EXPECT_DOUBLE_EQ(services->pitches.back(), 1.25);
}

TEST_F(FauvoMushroom, WhatTheCapCatches) {
    struct Case {
        const char* what;
        Vec2 feet;
        float vy;
        bool frozen;
        bool caught;
    };
    const float top = FOOT.y - BouncyMushroom::HEIGHT;
    // The rising limit is 30 px/s and still catches. Vertical speed zero counts too, so walking
    // into the side of the mushroom sets it off. The feet may be as much as 4 px below its foot,
    // and the boxes must really overlap: they do at 25 px apart but not at 28.
    const Case cases[] = {
        {"rising at 31 px/s passes", {FOOT.x, top + 4.0f}, -31.0f, false, false},
        {"rising at 30 px/s is caught", {FOOT.x, top + 4.0f}, -30.0f, false, true},
        {"a frozen hero is left alone", {FOOT.x, top + 4.0f}, 200.0f, true, false},
        {"running into it along the floor", {FOOT.x - 25.0f, FOOT.y}, 0.0f, false, true},
        {"feet just into the cap's top", {FOOT.x, top + 1.0f}, 100.0f, false, true},
        {"feet 4 px under the foot", {FOOT.x, FOOT.y + 4.0f}, 100.0f, false, true},
        {"feet 5 px under the foot", {FOOT.x, FOOT.y + 5.0f}, 100.0f, false, false},
        {"beside it, boxes apart", {FOOT.x + 28.0f, FOOT.y}, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back to idle by hand, since a case that was caught leaves the mushroom squashed.
        mushroom->state = BouncyMushroom::State::IDLE;
        hero->frozen = c.frozen;
        hero->stand(c.feet.x, c.feet.y);
        hero->set_velocity(Vec2{0.0f, c.vy});
        // Asked before the tick, because catching the hero changes the state and the speed that
        // the answer depends on.
        EXPECT_EQ(mushroom->hero_lands(), c.caught);
        mushroom->tick(DT);
        EXPECT_EQ(mushroom->state == BouncyMushroom::State::SQUASH, c.caught);
    }
}

TEST_F(FauvoMushroom, LaunchesComeNoCloserThanTheSquashAndTheRebound) {
    // A hero who stays on the cap is launched, then again once the rebound is over.
    hero->stand(FOOT.x, FOOT.y - BouncyMushroom::HEIGHT + 2.0f);
    int steps = 0, first = -1, second = -1;
    while (steps < 120 && second < 0) {
        // Renewed on each step: the squash takes the fall away and the launch turns it upward, and
        // a hero moving up at 580 px/s would not be caught again.
        hero->set_velocity(Vec2{0.0f, 100.0f});
        const int before = mushroom->bounces;
        mushroom->tick(DT);
        ++steps;
        // Stores the step in first as long as that is unset and in second after that; the loop
        // ends as soon as second is filled.
        if (mushroom->bounces > before) (first < 0 ? first : second) = steps;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // A new catch has to wait for the rebound to end, so the gap is one rebound plus one squash,
    // give or take the two ticks lost to rounding.
    EXPECT_NEAR((second - first) * DT, BouncyMushroom::SQUASH_TIME + BouncyMushroom::REBOUND_TIME, 2.0f * DT);
}

TEST_F(FauvoMushroom, WithoutAHeroItStaysIdleAndALeavingHeroIsStillLaunched) {
    hero->stand(FOOT.x, FOOT.y - BouncyMushroom::HEIGHT + 2.0f);
    hero->set_velocity(Vec2{0.0f, 100.0f});
    mushroom->tick(DT);
    ASSERT_EQ(mushroom->state, BouncyMushroom::State::SQUASH);
    hero->stand(FOOT.x + 200.0f, FOOT.y);  // off the cap before the launch
    // Once caught, the launch no longer depends on where the hero is: 200 px away it still
    // receives the full upward speed.
    ticks_until_not(BouncyMushroom::State::SQUASH);
    EXPECT_FLOAT_EQ(hero->velocity().y, -BouncyMushroom::LAUNCH_SPEED);

    // With the reference empty the mushroom has nobody to catch, and half a second of ticks must
    // leave it idle.
    mushroom->player.reset();
    mushroom->state = BouncyMushroom::State::IDLE;
    for (int i = 0; i < 30; ++i) mushroom->tick(DT);
    EXPECT_EQ(mushroom->state, BouncyMushroom::State::IDLE);
}

// What a node draws now, as vertex positions.
std::vector<Vec2> picture(Node2D& node) {
    // Comparing vertex positions tells whether the shape changed; colours are left out.
    DrawList list;
    Canvas canvas(list);
    node.draw(canvas);
    std::vector<Vec2> out;
    for (const Vertex& v : list.vertices) out.push_back(Vec2{v.x, v.y});
    return out;
}

TEST_F(FauvoMushroom, UnderReducedMotionTheSquashShowsButTheReboundDoesNotWobble) {
    auto owned = std::make_unique<Settings>();
    // Turned off before the test changes the setting.
    owned->autosave = false;
    Settings* settings = tree.add_service(std::move(owned));
    // A second mushroom made now follows the setting through level services over the tree's own.
    auto m = std::make_unique<BouncyMushroom>();
    // These services look the setting up in the tree, unlike the fixture's own, so switching it
    // later in the test reaches a mushroom that already exists.
    m->services = std::make_shared<TreeLevelServices>(tree);
    m->player = WeakRef<LevelHero>(hero);
    m->set_position(Vec2{600.0f, 320.0f});
    BouncyMushroom* calm = add(std::move(m));
    settings->set_reduce_motion(true);
    const std::vector<Vec2> idle = picture(*calm);
    hero->stand(600.0f, 320.0f - BouncyMushroom::HEIGHT + 2.0f);
    hero->set_velocity(Vec2{0.0f, 100.0f});
    // The first tick catches the hero and the second moves the squash along, so the cap is visibly
    // pressed when it is drawn.
    calm->tick(DT);
    calm->tick(DT);
    ASSERT_EQ(calm->state, BouncyMushroom::State::SQUASH);
    EXPECT_NE(picture(*calm), idle);
    // Four more ticks carry it past the end of the squash and into the rebound.
    for (int i = 0; i < 4; ++i) calm->tick(DT);
    ASSERT_EQ(calm->state, BouncyMushroom::State::REBOUND);
    calm->tick(DT);
    // Mid-rebound: the same mushroom as at rest (its bounce ring aside, which both draw now).
    const std::vector<Vec2> rebound = picture(*calm);
    // Only the state is switched, with no tick in between, so both pictures share the same timers
    // and the same ring, and a difference could come only from the wobble.
    calm->state = BouncyMushroom::State::IDLE;
    const std::vector<Vec2> rest = picture(*calm);
    EXPECT_EQ(rebound, rest);
    calm->state = BouncyMushroom::State::REBOUND;
    settings->set_reduce_motion(false);
    // The counterpart: the same moment with motion allowed does differ from rest, so the equality
    // above was not due to a rebound with nothing to show.
    EXPECT_NE(picture(*calm), rest);
}

class FauvoPool : public test::JungleTest {
protected:
    ColorPool* pool(Rect2 zone) {
        auto p = std::make_unique<ColorPool>();
        // A zone is all the pool is given for its place; it moves itself to the centre, (48, 310)
        // for a zone 96 by 20 at (0, 300).
        p->zone = zone;
        p->player = WeakRef<LevelHero>(hero);
        return add(std::move(p));
    }
};

TEST_F(FauvoPool, WadingSlowsTheRunAndLeavingTheLastPoolRestoresFullSpeed) {
    // The zones share x = 64 to 96, so the hero passes from one pool to the other without leaving
    // the water between them.
    ColorPool* a = pool(Rect2{0, 300, 96, 20});
    ColorPool* b = pool(Rect2{64, 300, 96, 20});
    EXPECT_EQ(a->global_position(), (Vec2{48, 310}));
    struct Stop {
        float x;
        float scale;
    };
    // In a, in both, in b only, out.
    const Stop path[] = {{30, 0.62f}, {80, 0.62f}, {130, 0.62f}, {220, 1.0f}};
    for (const Stop& s : path) {
        SCOPED_TRACE(s.x);
        hero->stand(s.x, 320.0f);
        step();
        EXPECT_FLOAT_EQ(hero->scale, s.scale);
    }
    EXPECT_FALSE(a->applied);
    EXPECT_FALSE(b->applied);
}

TEST_F(FauvoPool, AHeroSlowerStillKeepsItsFactorInsideAndGetsFullSpeedOnLeaving) {
    pool(Rect2{0, 300, 96, 20});
    // Already slower than the pool's 0.62, so the pool must not speed the hero up to its own
    // factor.
    hero->scale = 0.4f;
    hero->stand(40.0f, 320.0f);
    step();
    EXPECT_FLOAT_EQ(hero->scale, 0.4f);
    hero->stand(200.0f, 320.0f);
    step();
    // Full speed outright: the pool does not bring back what the hero had before.
    EXPECT_FLOAT_EQ(hero->scale, 1.0f);
}

TEST_F(FauvoPool, AOneCellPoolOnTheFloorSlowsAHeroStandingInIt) {
    ColorPool* p = pool(Rect2{0, 304, 96, 16});
    hero->stand(40.0f, 320.0f);  // centre at 300, above the zone; 4 px over the feet is inside
    // The zone covers y = 304 to 320. The hero's centre at 300 is outside, but the point 4 px
    // above the feet, at 316, is inside, and that is the one that decides.
    EXPECT_FALSE(p->covers(hero->global_position()));
    EXPECT_TRUE(p->is_player_inside());
    step();
    EXPECT_FLOAT_EQ(hero->scale, ColorPool::SLOW_SCALE);
}

TEST_F(FauvoPool, APoolFreedWhileSlowingTheHeroLetsItRunAgainUnlessAnotherHoldsIt) {
    ColorPool* a = pool(Rect2{0, 300, 96, 20});
    ColorPool* b = pool(Rect2{0, 300, 96, 20});
    hero->stand(40.0f, 320.0f);
    step();
    ASSERT_TRUE(a->applied && b->applied);
    // Freeing a pool counts as leaving it. The first must leave the factor alone while the other
    // still applies it, and the second, being the last, gives full speed back.
    a->free_now();
    EXPECT_FLOAT_EQ(hero->scale, ColorPool::SLOW_SCALE);
    b->free_now();
    EXPECT_FLOAT_EQ(hero->scale, 1.0f);
}

// Hangs one vine wall, 16 px wide and 96 px tall, over x = 100 to 116 for each test.
class FauvoVine : public test::JungleTest {
protected:
    VineWall* vine() {
        auto v = std::make_unique<VineWall>();
        v->zone = Rect2{100, 100, 16, 96};
        v->player = WeakRef<LevelHero>(hero);
        return add(std::move(v));
    }
};

TEST_F(FauvoVine, ASlideBesideTheVinesIsBrakedOnlyInTheAirAgainstAWall) {
    VineWall* v = vine();
    struct Case {
        const char* what;
        float x;
        bool floor;
        bool wall;
        bool frozen;
        float vy;
        float after;
    };
    // The brake is a ceiling of 68 px/s on the fall, so slower falls and upward speeds pass
    // unchanged. The hero's box reaches 12 px to each side: at x = 133 its edge is at 121, 5 px
    // from the vines and within the 6 px reach, while at 136 it is at 124, 8 px away.
    const Case cases[] = {
        {"falling at full speed against the wall", 124.0f, false, true, false, 420.0f, 68.0f},
        {"at 68 px/s nothing changes", 124.0f, false, true, false, 68.0f, 68.0f},
        {"rising is left alone", 124.0f, false, true, false, -300.0f, -300.0f},
        {"on the floor nothing changes", 124.0f, true, true, false, 420.0f, 420.0f},
        {"not touching a wall", 124.0f, false, false, false, 420.0f, 420.0f},
        {"a frozen hero", 124.0f, false, true, true, 420.0f, 420.0f},
        {"6 px reach: box edge 5 px away", 133.0f, false, true, false, 420.0f, 68.0f},
        {"out of reach", 136.0f, false, true, false, 420.0f, 420.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->set_global_position(Vec2{c.x, 150.0f});
        hero->floor = c.floor;
        hero->wall = c.wall;
        hero->frozen = c.frozen;
        hero->set_velocity(Vec2{0.0f, c.vy});
        v->tick(DT);
        EXPECT_FLOAT_EQ(hero->velocity().y, c.after);
    }
}

TEST_F(FauvoVine, TheRustleRisesWhileGrippedAndDecaysAfter) {
    VineWall* v = vine();
    hero->set_global_position(Vec2{120.0f, 150.0f});
    hero->wall = true;
    for (int i = 0; i < 60; ++i) {
        // Set again on each tick because the vines brake it to 68 px/s.
        hero->set_velocity(Vec2{0.0f, 200.0f});
        v->tick(DT);
    }
    // At 3.5 a second the top is reached after about 0.29 s, or 18 ticks; the rest of the 60 check
    // that it goes no higher.
    EXPECT_NEAR(v->rustle, 1.0f, 1e-4f);  // 3.5 a second net, capped at 1
    hero->wall = false;
    // Twelve ticks are 0.2 s and cost 0.5, a decay of 2.5 a second. The next thirty would take off
    // 1.25 more, so the value must stop at zero.
    for (int i = 0; i < 12; ++i) v->tick(DT);
    EXPECT_NEAR(v->rustle, 0.5f, 1e-3f);
    for (int i = 0; i < 30; ++i) v->tick(DT);
    EXPECT_FLOAT_EQ(v->rustle, 0.0f);
}

}  // namespace
}  // namespace kelvo
