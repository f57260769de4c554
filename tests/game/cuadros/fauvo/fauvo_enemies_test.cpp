// The jungle's three enemies against a hero that stays where it is put: the hopping mushroom's hop
// and stomp, the vine's lash and its cycle, the parrot's dive through where the hero stood.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/enemies/liana.h"
#include "game/cuadros/fauvo/enemies/loro_fauve.h"
#include "game/levels/level_room.h"
#include "tests/game/cuadros/fauvo/fauvo_rooms_fixture.h"

namespace kelvo {
namespace {

// Steps single enemies by hand with physics_process and compares their positions, speeds, counters
// and the hero's recorded hurts with worked figures. The enemy helper builds one, wires it to the
// shared hero, services and a solid probe, and hands it to the test tree; run then steps it until
// a condition holds and reports the time that took. An enemy's first physics_process also sets it
// up, so values such as health are read after it. The hero is placed by each test and stays there,
// which keeps distances exact. The last test lets a room create the three enemies from its markers
// instead.
class FauvoEnemies : public test::JungleTest {
protected:
    // An enemy of the defaults of EnemyData (or `data`) at `at`, seeing the hero and `solid`.
    template <class T>
    T* enemy(Vec2 at, std::function<bool(Vec2)> solid = {}, std::shared_ptr<EnemyData> data = nullptr) {
        // Everything the enemy reads is assigned before it is added, and add takes ownership. The
        // raw pointer handed back is good until the node is freed, which the looping tests do
        // themselves with free_now.
        auto e = std::make_unique<T>();
        e->data = data ? data : std::make_shared<EnemyData>();
        e->player = WeakRef<LevelHero>(hero);
        e->services = services;
        // Without a probe of its own the enemy gets an endless flat floor: a point is solid from y
        // = 320 downward, with no walls or roof.
        e->solid_probe = solid ? solid : [](Vec2 p) { return p.y >= FLOOR; };
        e->set_position(at);
        return add(std::move(e));
    }
    // Runs `e` in steps of `dt` until `done` or `limit` seconds; returns the time taken.
    template <class T>
    float run(T* e, float dt, const std::function<bool()>& done, float limit = 10.0f) {
        // The condition is tested before the first step, so one that already holds costs no time
        // and returns 0. The result is a whole number of steps, hence the tolerances of a few
        // steps in the callers. Running into the limit is not a failure here, so a caller that
        // depends on the condition asserts it afterwards.
        float t = 0.0f;
        while (!done() && t < limit) {
            e->physics_process(dt);
            t += dt;
        }
        return t;
    }
    // Height of the floor's surface. The mushroom starts at FLOOR - 8 because its position is its
    // centre and its box reaches 8 px below that.
    static constexpr float FLOOR = 320.0f;
};

// --- the hopping mushroom ---

TEST_F(FauvoEnemies, TheDefaultHopRisesFiftyFivePixelsAndLandsTwentyEightAwayAfterSevenTenths) {
    // The figures belong together: up at 315 px/s and back on the same level after 0.7 s means a
    // gravity of 2 * 315 / 0.7 = 900 px/s². The rise is then 315² / (2 * 900) = 55.1 px and the
    // distance 40 * 0.7 = 28 px.
    auto* h = enemy<HongoSaltarin>(Vec2{200.0f, FLOOR - 8.0f});
    hero->stand(300.0f, FLOOR);
    run(h, 0.001f, [h] { return h->is_hopping(); });
    ASSERT_TRUE(h->is_hopping());
    EXPECT_FLOAT_EQ(h->hop_velocity().y, -315.0f);
    EXPECT_FLOAT_EQ(h->hop_velocity().x, 40.0f);
    const Vec2 start = h->global_position();
    float top = start.y;
    // The condition doubles as a probe: run calls it before each step, so it records the smallest
    // y of the whole flight on the way to seeing the landing.
    const float air = run(h, 0.001f, [&] {
        top = std::min(top, h->global_position().y);
        return !h->is_hopping();
    });
    EXPECT_NEAR(air, 0.7f, 0.005f);
    EXPECT_NEAR(start.y - top, 55.1f, 0.5f);
    EXPECT_NEAR(h->global_position().x - start.x, 28.0f, 0.2f);
    // Landing puts the mushroom back at exactly its resting height, not at wherever the last step
    // of the fall ended.
    EXPECT_FLOAT_EQ(h->global_position().y, FLOOR - 8.0f);
    EXPECT_EQ(h->hops, 1);
}

TEST_F(FauvoEnemies, TheMushroomCrouchesForAHeroInsideItsSightOnly) {
    struct Case {
        Vec2 offset;
        bool warns;
    };
    // Pairs on either side of each limit: the mushroom sees less than 280 px sideways and less
    // than 160 px up, and the limit itself is already out of sight.
    const Case cases[] = {{{279, 0}, true}, {{280, 0}, false}, {{-279, 0}, true}, {{0, -159}, true}, {{0, -160}, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // Folds both offsets into one number for the failure message: {0, -159} shows as -159000
        // and {279, 0} as 279.
        SCOPED_TRACE(c.offset.x + 1000.0f * c.offset.y);
        auto* h = enemy<HongoSaltarin>(Vec2{x, FLOOR - 8.0f});
        // The next mushroom goes 2000 px further on, far beyond the sight of 280 px.
        x += 2000.0f;
        hero->set_global_position(h->global_position() + c.offset);
        // The condition is never true, so this simply lets 0.6 s pass: the cooldown of 0.45 s ends
        // and about 0.15 s remain for the reaction. By then the mushroom may be crouching or
        // already in the air, so either counts.
        run(
            h, 1.0f / 60.0f, [] { return false; }, 0.6f);  // the first cooldown is 0.45 s
        EXPECT_EQ(h->is_warning() || h->is_hopping(), c.warns);
        h->free_now();
    }
}

// The box reaches 12 px to each side of the centre, so a mushroom starting at x = 200 meets the
// wall at 230 after less than 18 px, well inside its 28 px hop. The speed of 40 px/s comes back as
// -0.4 * 40 = -16.
TEST_F(FauvoEnemies, AHopIntoAWallBouncesBackAtFourTenthsAndTurnsTheMushroom) {
    // A wall 30 px to the right, the hero beyond it.
    auto* h = enemy<HongoSaltarin>(Vec2{200.0f, FLOOR - 8.0f}, [](Vec2 p) { return p.y >= FLOOR || p.x >= 230.0f; });
    hero->stand(260.0f, FLOOR);
    run(h, 1.0f / 60.0f, [h] { return h->is_hopping(); });
    ASSERT_EQ(h->facing(), 1);
    // Stops at the turn or at a landing, whichever comes first; the assertion after it makes sure
    // that it was the turn, in mid-air.
    run(h, 1.0f / 60.0f, [h] { return h->facing() != 1 || !h->is_hopping(); });
    ASSERT_TRUE(h->is_hopping());
    EXPECT_EQ(h->facing(), -1);
    EXPECT_FLOAT_EQ(h->hop_velocity().x, -16.0f);
    EXPECT_LT(h->global_position().x + 12.0f, 230.0f);
}

TEST_F(FauvoEnemies, AStompBouncesTheHeroAndHurtsTheMushroomOncePerSixteenHundredths) {
    auto* h = enemy<HongoSaltarin>(Vec2{200.0f, FLOOR - 8.0f});
    // A step of zero length runs the set-up without using up any time, so the health read next is
    // the starting value.
    h->physics_process(0.0f);  // set up, resting
    const int health = h->health;
    int stomps = 0;
    h->stomped.connect([&stomps](LevelHero*) { ++stomps; });
    // No air dash is left, so the 1 found after the stomp was given by it.
    hero->dashes = 0;
    // The feet are 1 px below the mushroom's centre and the hero is falling at 240 px/s, which
    // together count as a stomp.
    hero->stand(200.0f, h->global_position().y + 1.0f);
    hero->set_velocity(Vec2{20.0f, 240.0f});
    h->physics_process(1.0f / 60.0f);
    EXPECT_EQ(stomps, 1);
    EXPECT_EQ(h->health, health - HongoSaltarin::STOMP_DAMAGE);
    // The sideways 20 px/s survives the bounce; only the vertical speed is replaced, by 460 px/s
    // upward.
    EXPECT_EQ(hero->velocity(), (Vec2{20.0f, -460.0f}));
    EXPECT_TRUE(hero->airborne);
    EXPECT_EQ(hero->dashes, 1);
    EXPECT_TRUE(hero->hurts.empty());
    // One stomp plays exactly two sounds in this order, the hero's jump at a raised pitch and then
    // the hit.
    ASSERT_EQ(services->sounds.size(), 2u);
    EXPECT_EQ(services->sounds[0], "jump");
    EXPECT_DOUBLE_EQ(services->pitches[0], 1.18);
    EXPECT_EQ(services->sounds[1], "hit_enemy");
    // Still on the cap 0.15 s later: no second stomp (the body's contact applies instead).
    for (int i = 0; i < 9; ++i) {
        // The fall is renewed before each step because the hero has no physics of its own here;
        // otherwise the upward bounce speed would remain and nothing would look like a stomp.
        // After nine steps, 9 / 60 = 0.15 s, the speed is still 240, so no bounce took place.
        hero->set_velocity(Vec2{0.0f, 240.0f});
        h->physics_process(1.0f / 60.0f);
    }
    EXPECT_EQ(stomps, 1);
    EXPECT_EQ(h->health, health - HongoSaltarin::STOMP_DAMAGE);
    EXPECT_FLOAT_EQ(hero->velocity().y, 240.0f);
    // The tenth step brings the time since the first stomp to 10 / 60 = 0.167 s, past the 0.16 s
    // pause, and the next stomp counts.
    hero->set_velocity(Vec2{0.0f, 240.0f});
    h->physics_process(1.0f / 60.0f);
    EXPECT_EQ(stomps, 2);
}

TEST_F(FauvoEnemies, AHeroRisingThroughTheMushroomIsHurtNotCountedAsAStomp) {
    auto* h = enemy<HongoSaltarin>(Vec2{200.0f, FLOOR - 8.0f});
    h->physics_process(0.0f);
    const int health = h->health;
    // The feet are 12 px below the mushroom's centre, so the boxes overlap, but the hero moves
    // upward and the touch is plain contact.
    hero->stand(200.0f, h->global_position().y + 12.0f);
    hero->set_velocity(Vec2{0.0f, -200.0f});
    h->physics_process(1.0f / 60.0f);
    ASSERT_EQ(hero->hurts.size(), 1u);
    // Contact costs the hero 2 with the default record, and the hurt carries the mushroom's x as
    // the side it came from. Neither the mushroom's health nor the hero's speed changes.
    EXPECT_EQ(hero->hurts[0].amount, 2);
    EXPECT_FLOAT_EQ(hero->hurts[0].attacker_x, 200.0f);
    EXPECT_EQ(h->health, health);
    EXPECT_FLOAT_EQ(hero->velocity().y, -200.0f);
}

TEST_F(FauvoEnemies, AHopOffALedgeGivesUpAfterTwoSecondsAndHangsWhereItIs) {
    // No floor at all under it: the hop never lands.
    auto* h = enemy<HongoSaltarin>(Vec2{200.0f, FLOOR - 8.0f}, [](Vec2) { return false; });
    hero->stand(300.0f, FLOOR);
    run(h, 1.0f / 60.0f, [h] { return h->is_hopping(); });
    // The count starts once the hop has begun, so it measures the hop alone; two steps of
    // tolerance cover the start and the end falling between steps.
    const float air = run(h, 1.0f / 60.0f, [h] { return !h->is_hopping(); });
    EXPECT_NEAR(air, HongoSaltarin::MAX_HOP_TIME, 2.0f / 60.0f);
    const Vec2 hung = h->global_position();
    // A loose bound: it shows that the mushroom fell well past the usual floor before the hop was
    // given up.
    EXPECT_GT(hung.y, FLOOR + 100.0f);
    hero->stand(5000.0f, FLOOR);  // out of sight: it rests
    run(
        h, 1.0f / 60.0f, [] { return false; }, 1.0f);
    // A full second later the position is identical, so a resting mushroom does not fall even with
    // nothing under it.
    EXPECT_EQ(h->global_position(), hung);
}

// --- the vine ---

TEST_F(FauvoEnemies, TheVineReactsToAHeroBelowItWithinItsReach) {
    struct Case {
        Vec2 offset;
        bool coils;
    };
    // The reach is lopsided, measured from where the vine hangs: less than 64 px to either side,
    // less than 16 px above and less than 192 px below. Each limit value itself is outside.
    const Case cases[] = {{{63, 40}, true},  {{64, 40}, false}, {{-63, 40}, true}, {{0, -15}, true},
                          {{0, -16}, false}, {{0, 191}, true},  {{0, 192}, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x + 1000.0f * c.offset.y);
        auto* v = enemy<LianaEnemy>(Vec2{x, 100.0f});
        x += 2000.0f;
        hero->set_global_position(v->global_position() + c.offset);
        // The rest of 0.3 s is over after 0.35 s and the coil, if any, has just begun, so
        // is_warning alone is enough to check.
        run(
            v, 1.0f / 60.0f, [] { return false; }, 0.35f);  // the first rest is 0.3 s
        EXPECT_EQ(v->is_warning(), c.coils);
        v->free_now();
    }
}

TEST_F(FauvoEnemies, AHeroWhoStaysNearIsLashedEveryThreePointTwelveSeconds) {
    auto* v = enemy<LianaEnemy>(Vec2{200.0f, 100.0f});
    hero->set_global_position(Vec2{230.0f, 150.0f});
    hero->frozen = true;  // keeps the count of lashes clear of the hurts
    const float dt = 0.001f;
    // The first lash is only the starting mark, since it comes after the shorter first rest. From
    // one count of whips to the next is a whole cycle of lash, rest and coil.
    run(v, dt, [v] { return v->whips == 1; });
    const float cycle = run(v, dt, [v] { return v->whips == 2; });
    EXPECT_NEAR(cycle, 3.12f, 0.005f);
}

TEST_F(FauvoEnemies, TheLashReachesSixtyFourPixelsAtItsMiddleTheWayChosenWhenTheCoilBegan) {
    auto* v = enemy<LianaEnemy>(Vec2{200.0f, 100.0f});
    hero->set_global_position(Vec2{230.0f, 150.0f});
    // The step of 1 ms matters here: the lash is sampled at its exact middle, and 1/60 s would
    // miss it by up to several pixels.
    run(v, 0.001f, [v] { return v->is_warning(); });
    ASSERT_EQ(v->facing(), 1);
    hero->set_global_position(Vec2{170.0f, 150.0f});  // crosses over during the coil
    run(v, 0.001f, [v] { return v->is_whipping(); });
    // The hero now stands to the left, yet the vine still faces right: the side is settled when
    // the coil begins and is not looked up again.
    EXPECT_EQ(v->facing(), 1);
    // Time is what should end this run, after half the lash. The condition is there to cut it
    // short if the tip rises above the vine or the lash ends early, and the 0.13 s checked next
    // shows that neither happened.
    const float lash = run(
        v, 0.001f, [v] { return v->whip_tip(0.0f).y < 0.0f || !v->is_whipping(); }, LianaEnemy::WHIP_TIME / 2.0f);
    EXPECT_NEAR(lash, 0.13f, 0.002f);
    const Rect2 whip = v->whip_rect();
    // At its middle the tip is 54 px out and the hurting box extends 10 px beyond it, which makes
    // the 64 px at which the vine notices the hero.
    EXPECT_NEAR(whip.right(), 200.0f + 54.0f + 10.0f, 0.1f);
    EXPECT_NEAR(v->whip_tip(0.13f).y, 25.9f, 0.01f);
    const float lasted = run(v, 0.001f, [v] { return !v->is_whipping(); });
    // The half already spent is added back, so the two parts must make up one whole lash.
    EXPECT_NEAR(0.13f + lasted, LianaEnemy::WHIP_TIME, 0.003f);
}

TEST_F(FauvoEnemies, TheWhipHurtsOnlyWhileItLashesAndNotAtAllWithoutContactDamage) {
    // The same scene runs with damage and without; the second vine hangs 6000 px from the first,
    // and the hurts are cleared in between.
    for (int damage : {2, 0}) {
        SCOPED_TRACE(damage);
        auto data = std::make_shared<EnemyData>();
        data->contact_damage = damage;
        auto* v = enemy<LianaEnemy>(Vec2{200.0f + 3000.0f * static_cast<float>(damage), 100.0f}, {}, data);
        hero->hurts.clear();
        hero->set_global_position(v->global_position() + Vec2{50.0f, 30.0f});
        run(v, 1.0f / 60.0f, [v] { return v->is_whipping(); });
        EXPECT_TRUE(hero->hurts.empty()) << "the coil does not hurt";
        // The hero stands 50 px out and 30 px down, inside the swing, for the complete lash, so a
        // vine with damage must have hurt it by the end.
        run(v, 1.0f / 60.0f, [v] { return !v->is_whipping(); });
        EXPECT_EQ(hero->hurts.empty(), damage == 0);
        v->free_now();
    }
}

// --- the parrot ---

TEST_F(FauvoEnemies, AtTheMiddleOfAnOpenDiveTheParrotIsWhereTheHeroStood) {
    // A probe that finds nothing solid leaves the dive uncut, so its end is the plain one: 96 px
    // beyond the hero and 8 px below the perch.
    auto* p = enemy<LoroFauve>(Vec2{200.0f, 100.0f}, [](Vec2) { return false; });
    hero->set_global_position(Vec2{240.0f, 180.0f});
    const float dt = 0.01f;
    run(p, dt, [p] { return p->is_warning(); });
    const Vec2 stood = hero->global_position();
    // Target and end are fixed as the squawk begins. With the hero at (240, 180) and the perch at
    // y = 100 the end is (336, 108).
    EXPECT_EQ(p->target, stood);
    EXPECT_EQ(p->facing(), 1);
    EXPECT_EQ(p->dive_to, (Vec2{stood.x + 96.0f, p->anchor.y + 8.0f}));
    hero->set_global_position(Vec2{150.0f, 150.0f});  // moving away does not change the dive
    run(p, dt, [p] { return p->is_diving(); });
    // A dive lasts 0.7 s, so 35 steps of 0.01 s are exactly half of it, the moment the curve
    // passes through the target.
    for (int i = 0; i < 35; ++i) p->physics_process(dt);
    EXPECT_NEAR(p->global_position().x, stood.x, 0.01f);
    EXPECT_NEAR(p->global_position().y, stood.y, 0.01f);
}

TEST_F(FauvoEnemies, TheParrotReactsToAHeroBelowItWithinItsReach) {
    struct Case {
        Vec2 offset;
        bool squawks;
    };
    // Less than 64 px to the side, less than 24 px above and less than 128 px below the parrot;
    // the limits themselves are outside.
    const Case cases[] = {{{63, 30}, true},  {{64, 30}, false}, {{0, -23}, true},
                          {{0, -24}, false}, {{0, 127}, true},  {{0, 128}, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset.x + 1000.0f * c.offset.y);
        auto* p = enemy<LoroFauve>(Vec2{x, 100.0f}, [](Vec2) { return false; });
        x += 2000.0f;
        // Under reduced motion the parrot sits still, so the offset is exact.
        services->reduced = true;
        hero->set_global_position(p->global_position() + c.offset);
        run(
            p, 1.0f / 60.0f, [] { return false; }, 0.4f);  // the first rest is 0.35 s
        EXPECT_EQ(p->is_warning(), c.squawks);
        p->free_now();
    }
}

TEST_F(FauvoEnemies, ADiveTowardAWallEndsAtTheLastFreeSampleBeforeIt) {
    services->reduced = true;
    // With the hero at x = 250 the dive would end 96 px further on, at 346, behind the wall at
    // 300.
    auto* p = enemy<LoroFauve>(Vec2{200.0f, 100.0f}, [](Vec2 q) { return q.x >= 300.0f; });
    hero->set_global_position(Vec2{250.0f, 150.0f});
    run(p, 1.0f / 60.0f, [p] { return p->is_warning(); });
    // The raw end (346, 108) lies in the wall; the samples step 146/24 px along x.
    const Vec2 from{200.0f, 100.0f}, raw{346.0f, 108.0f};
    // Repeats the search by hand. Sample 16 lies at 200 + 16 * 6.083 = 297.3 and is free, sample
    // 17 at 303.4 is solid, so the dive must end at sample 16, about (297.3, 105.3).
    int first_solid = 1;
    while ((from + (raw - from) * (static_cast<float>(first_solid) / 24.0f)).x < 300.0f) ++first_solid;
    const Vec2 expected = from + (raw - from) * (static_cast<float>(first_solid - 1) / 24.0f);
    EXPECT_NEAR(p->dive_to.x, expected.x, 1e-3f);
    EXPECT_NEAR(p->dive_to.y, expected.y, 1e-3f);
    EXPECT_LT(p->dive_to.x, 300.0f);
}

TEST_F(FauvoEnemies, TheReturnStartsFromTheDivesEndWhereverTheParrotHalted) {
    services->reduced = true;
    // Captured by reference, so flipping it changes the world for a parrot that already holds the
    // probe. It must stay false until the dive has begun, or dive_to would be cut short as well.
    bool walled = false;
    // Once the dive starts, everything right of the hero turns solid: the parrot halts there.
    auto* p = enemy<LoroFauve>(Vec2{200.0f, 100.0f}, [&walled](Vec2 q) { return walled && q.x > 245.0f; });
    hero->set_global_position(Vec2{240.0f, 160.0f});
    run(p, 1.0f / 60.0f, [p] { return p->is_warning(); });
    run(p, 1.0f / 60.0f, [p] { return p->is_diving(); });
    walled = true;
    run(p, 1.0f / 60.0f, [p] { return p->state == LoroFauve::State::RETURN; });
    const Vec2 halted = p->global_position();
    EXPECT_LE(halted.x, 245.0f);
    p->physics_process(1.0f / 60.0f);
    // One step into the return it is next to dive_to, not next to where it halted.
    EXPECT_LT((p->global_position() - p->dive_to).length(), 2.0f);
    // The end of the dive was set at x = 240 + 96 = 336 while the way was open, and the parrot
    // stopped at 245 at the furthest, so the two points lie about 90 px apart.
    EXPECT_GT((p->global_position() - halted).length(), 40.0f);
}

TEST_F(FauvoEnemies, AFullParrotCycleAndTheShortestSquawk) {
    services->reduced = true;
    auto quick = std::make_shared<EnemyData>();
    quick->warning_time = 0.2f;
    auto* fast = enemy<LoroFauve>(
        Vec2{5000.0f, 100.0f}, [](Vec2) { return false; }, quick);
    // The first step, even one of zero length, takes the warning time over from the record and
    // raises the 0.2 s asked for to the minimum of 0.4 s.
    fast->physics_process(0.0f);
    EXPECT_FLOAT_EQ(fast->warning_time, 0.4f);
    fast->free_now();

    auto* p = enemy<LoroFauve>(Vec2{200.0f, 100.0f}, [](Vec2) { return false; });
    hero->set_global_position(Vec2{230.0f, 150.0f});
    const float dt = 0.001f;
    run(p, dt, [p] { return p->is_warning(); });
    // Each run starts where the one before ended, so the four times are consecutive phases: 0.5 +
    // 0.7 + 1.1 + 2.0 = 4.3 s from one squawk to the next.
    const float squawk = run(p, dt, [p] { return !p->is_warning(); });
    const float dive = run(p, dt, [p] { return !p->is_diving(); });
    const float back = run(p, dt, [p] { return p->state == LoroFauve::State::PERCH; });
    // The return finishes on the perch exactly, without rounding left over from the curve.
    EXPECT_EQ(p->global_position(), p->anchor);
    const float rest = run(p, dt, [p] { return p->is_warning(); });
    EXPECT_NEAR(squawk, 0.5f, 0.003f);
    EXPECT_NEAR(dive, 0.7f, 0.003f);
    EXPECT_NEAR(back, 1.1f, 0.003f);
    EXPECT_NEAR(rest, 2.0f, 0.003f);
    EXPECT_EQ(p->dives, 1);
}

TEST_F(FauvoEnemies, TheRoomMakesEachEnemyFromItsMarkerWithItsOwnRecord) {
    // Cells are 16 px and the room's corner is at x = 320. The vine's marker is in column 4 of row
    // 1, so its centre is at (320 + 4 * 16 + 8, 16 + 8) = (392, 24). The mushroom's marker is in
    // row 4, whose floor starts at 5 * 16 = 80.
    LevelRoom* r = room({"##########", "#...!....#", "#......*.#", "#........#", "#..&.....#", "##########"}, Vec2{320, 0});
    step();
    HongoSaltarin* hongo = nullptr;
    LianaEnemy* liana = nullptr;
    LoroFauve* loro = nullptr;
    // Sorts the enemies by class, so the order in which the room lists them does not matter.
    for (const WeakRef<Node>& e : r->enemies) {
        if (auto* h = dynamic_cast<HongoSaltarin*>(e.get())) hongo = h;
        if (auto* l = dynamic_cast<LianaEnemy*>(e.get())) liana = l;
        if (auto* p = dynamic_cast<LoroFauve*>(e.get())) loro = p;
    }
    ASSERT_TRUE(hongo && liana && loro);
    EXPECT_EQ(hongo->data->display_name, "Hongo saltarín");
    EXPECT_EQ(liana->data->display_name, "Liana");
    EXPECT_EQ(loro->data->display_name, "Loro fauve");
    // The mushroom stands on its cell's floor; the vine hangs at its cell's centre, under the roof.
    EXPECT_FLOAT_EQ(hongo->rect().bottom(), 80.0f);
    EXPECT_EQ(liana->global_position(), (Vec2{320.0f + 72.0f, 24.0f}));
    for (Node* n : {static_cast<Node*>(hongo), static_cast<Node*>(liana), static_cast<Node*>(loro)})
        EXPECT_TRUE(n->is_in_group("telegraphed"));
}

}  // namespace
}  // namespace kelvo
