// The garden's enemies: the snail's trail of slippery patches and how a patch carries the hero,
// the flower's lobbed volley and the firefly's fan, with their cadence.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/cuadros/puntillista/enemies/caracol_punteado.h"
#include "game/cuadros/puntillista/enemies/dot_slip_patch.h"
#include "game/cuadros/puntillista/enemies/garden_shooters.h"
#include "tests/game/cuadros/puntillista/puntillista_fixture.h"

namespace kelvo::test {
namespace {

// Steps small text-built rooms and records when the enemies' patches and dots appear, where they
// lie and how they move. The fixture tests place the hero by distance and side, since that decides
// whether a patch is dropped and which way a shot goes, then fetch the enemy from the room. Event
// times come from adding DT after each step(), so they are compared with a tolerance of a step or
// more. DotSlipPatch::carried and Luciernaga::fan_directions are also called directly, with no
// room involved.
TEST(PuntillistaSlipPatches, APatchCarriesARunnerOnAndLetsAStandingHeroBe) {
    struct Case {
        const char* name;
        float vx;
        // Goes in and comes back changed: carried() takes it by reference and leaves the
        // remembered slide direction in it, which dir_after checks. A moving hero sets it (50 px/s
        // gives 1), while a hero who has stopped is pushed along the stored one.
        int dir;
        float goal;  // where the patch pulls the speed this step
        float rate;  // px/s per second at most
        int dir_after;
    };
    const Case cases[] = {
        {"walking at 50", 50.0f, 0, 119.0f, 220.0f, 1},
        {"running at 200", 200.0f, 0, 224.0f, 220.0f, 1},
        {"running left at 150", -150.0f, 0, -174.0f, 220.0f, -1},
        {"let go after sliding right", 0.0f, 1, 70.0f, 143.0f, 1},
        {"barely moving after sliding left", -10.0f, -1, -70.0f, 143.0f, -1},
        {"standing on a fresh patch", 0.0f, 0, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A long step reaches the goal; a frame's step moves toward it by the rate.
        int dir = c.dir;
        // One second allows up to 220 or 143 px/s of change, more than any row needs (the largest
        // is 69, from 50 to 119), so the result is the goal itself.
        EXPECT_NEAR(DotSlipPatch::carried(c.vx, dir, 1.0f), c.goal, 1e-3f);
        EXPECT_EQ(dir, c.dir_after);
        // The call above may have rewritten dir, so the frame-long call needs the starting value
        // again.
        dir = c.dir;
        const float one = DotSlipPatch::carried(c.vx, dir, 1.0f / 60.0f);
        // At 220 px/s per second one frame changes the speed by 220 / 60, about 3.67 px/s, signed
        // toward the goal. The standing case has goal equal to speed, so its expected change is 0.
        EXPECT_NEAR(one - c.vx, (c.goal > c.vx ? 1.0f : c.goal < c.vx ? -1.0f : 0.0f) * c.rate / 60.0f, 1e-3f);
    }
}

class PuntillistaEnemies : public GardenTest {};

TEST_F(PuntillistaEnemies, TheSnailDropsAPatchEveryHopKeepingThreeAndNoneForAFarHero) {
    hero->place_at(Vec2{40.0f, 300.0f});
    LevelRoom* room = add_garden_room(grid(40, 22, 20, {{{20, 19}, 'b'}}));
    auto* snail = first<CaracolPunteado>(*room);
    ASSERT_TRUE(snail);
    EXPECT_EQ(snail->size, (Vec2{28.0f, 18.0f}));
    std::vector<float> drops;
    std::set<const DotSlipPatch*> known;
    float t = 0.0f;
    // Drops are due at 0.35, 1.40, 2.45, 3.50 and 4.55 s. More than three therefore fall inside
    // the window, which makes the cap on live patches take effect; four are required, as the fifth
    // comes right at the end.
    while (t < 4.6f) {
        step();
        t += DT;
        size_t live = 0;
        for (DotSlipPatch* p : all<DotSlipPatch>(*room)) {
            // A retired patch can still be listed while its deletion is pending, and counting it
            // would break the limit of three.
            if (p->is_queued_for_deletion()) continue;
            ++live;
            // A patch can be younger than 0.1 s over several steps; the set lets each one record
            // its drop time only once.
            if (p->age() < 0.1f && known.insert(p).second) drops.push_back(t);
        }
        EXPECT_LE(live, 3u);
    }
    ASSERT_GE(drops.size(), 4u);
    EXPECT_NEAR(drops[0], 0.35f, 1.5f * DT);
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_NEAR(drops[i] - drops[i - 1], 1.05f, 1.5f * DT);
    // The patch lies just behind the snail, at its feet.
    DotSlipPatch* last = all<DotSlipPatch>(*room).back();
    // Ground is row 20 of 16 px cells, so its surface is at y 320.
    EXPECT_FLOAT_EQ(last->global_position().y, 320.0f);

    // Measured from the snail's present position, because it has been moving during the first
    // part.
    hero->place_at(Vec2{snail->global_position().x + 500.0f, 300.0f});
    const size_t before = snail->patches().size();
    const float age = last->age();
    // Longer than two hop periods (2.1 s), so a snail still dropping would leave a patch younger
    // than the 2.0 s demanded below.
    seconds(2.2);
    EXPECT_LE(snail->patches().size(), before);
    EXPECT_GT(last->age(), age);
    for (DotSlipPatch* p : all<DotSlipPatch>(*room)) EXPECT_GT(p->age(), 2.0f) << "no new patch for a far hero";
}

TEST_F(PuntillistaEnemies, TheSnailTurnsAtAWallAndAtTheEndOfItsLedge) {
    hero->place_at(Vec2{-2000.0f, 300.0f});
    for (int variant = 0; variant < 2; ++variant) {
        RoomRows rows = grid(40, 22, 20, {{{20, 19}, 'b'}});
        // Both variants put the turning point at x 256: the wall fills column 15, and the ledge
        // variant removes the ground from columns 1 to 15 so that it begins at column 16.
        if (variant == 0) {
            rows[19][15] = '#';
        } else {
            for (int c = 1; c < 16; ++c) rows[20][static_cast<size_t>(c)] = '.';
        }
        SCOPED_TRACE(variant == 0 ? "a wall" : "a ledge");
        LevelRoom* room = add_garden_room(rows);
        auto* snail = first<CaracolPunteado>(*room);
        ASSERT_TRUE(snail);
        float before = snail->global_position().x;
        // Keeps the position from before each step. When dir flips, before belongs to the turning
        // step, so equality afterwards means that step moved nothing. The step limit ends the loop
        // if the snail never turns.
        for (int i = 0; i < 60 * 8 && snail->dir == -1; ++i) {
            before = snail->global_position().x;
            step();
        }
        EXPECT_EQ(snail->dir, 1);
        EXPECT_FLOAT_EQ(snail->global_position().x, before) << "it turns without moving";
        EXPECT_GT(snail->global_position().x, 16.0f * 16.0f);
        // Deletion is deferred, so a step is run to remove this room before the next variant
        // builds its own.
        room->queue_free();
        step();
    }
}

TEST_F(PuntillistaEnemies, FlowerAndFireflyWarnThenShootAtTheirCadence) {
    hero->place_at(Vec2{200.0f, 300.0f});
    LevelRoom* room = add_garden_room(grid(40, 22, 20, {{{20, 19}, 'F'}, {{18, 14}, 'L'}}));
    auto* flower = first<FlorDisparadora>(*room);
    auto* fly = first<Luciernaga>(*room);
    ASSERT_TRUE(flower && fly);
    struct Seen {
        std::vector<float> warns, shots;
        bool was_warning = false;
    };
    Seen f, l;
    size_t dots = 0;
    float t = 0.0f;
    // Works on edges: the warning switching on is a warn, and switching off counts as the shot.
    // The dot count taken below confirms that projectiles really appear.
    auto watch = [&](Seen& s, bool warning) {
        if (warning && !s.was_warning) s.warns.push_back(t);
        if (!warning && s.was_warning) s.shots.push_back(t);
        s.was_warning = warning;
    };
    // Long enough for two shots each: the flower's fall at about 1.4 and 3.9 s, the firefly's at
    // about 1.3 and 3.8 s.
    while (t < 6.0f) {
        step();
        t += DT;
        watch(f, flower->is_warning());
        watch(l, fly->is_warning());
        dots = std::max(dots, all<PuntillistaDotProj>(*room).size());
    }
    struct Case {
        const char* name;
        Seen& s;
        float first_warn;
    };
    for (const Case& c : {Case{"flower", f, 0.9f}, Case{"firefly", l, 0.8f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.s.warns.size(), 2u);
        ASSERT_GE(c.s.shots.size(), 2u);
        EXPECT_NEAR(c.s.warns[0], c.first_warn, 1.5f * DT);
        EXPECT_NEAR(c.s.shots[0], c.first_warn + 0.5f, 2.5f * DT);
        EXPECT_NEAR(c.s.shots[1] - c.s.shots[0], 2.5f, 2.5f * DT);
    }
    EXPECT_GE(dots, 3u);
}

TEST_F(PuntillistaEnemies, TheVolleyLobsThreeDotsTowardTheHerosSideAndTheFanAimsAtTheHero) {
    hero->place_at(Vec2{500.0f, 300.0f});
    LevelRoom* room = add_garden_room(grid(40, 22, 20, {{{20, 19}, 'F'}}));
    auto* flower = first<FlorDisparadora>(*room);
    ASSERT_TRUE(flower);
    while (all<PuntillistaDotProj>(*room).empty()) step();
    auto dots = all<PuntillistaDotProj>(*room);
    ASSERT_EQ(dots.size(), 3u);
    const float degrees[3] = {16.0f, 34.0f, 52.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GT(dots[i]->velocity.x, 0.0f) << "toward the hero on the right";
        EXPECT_EQ(dots[i]->color_variant, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(dots[i]->gravity, 190.0f);
        // Screen y grows downward, so an upward launch needs a negative sine.
        const Vec2 launch{std::cos(degrees[i] * 3.14159265f / 180.0f), -std::sin(degrees[i] * 3.14159265f / 180.0f)};
        // Only direction is compared, not speed. A dot product within 0.02 of 1 allows about 11
        // degrees, less than the 18 between neighbouring launches, so a swapped order would fail.
        EXPECT_NEAR(dots[i]->velocity.normalized().dot(launch), 1.0f, 0.02f) << i;
    }

    // The fan: max(1, count) dots, 22 degrees apart about the aim; on the hero, along the side faced.
    const auto three = Luciernaga::fan_directions(Vec2{1.0f, 0.0f}, 3, 22.0f);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NEAR(three[0].angle(), -22.0f * 3.14159265f / 180.0f, 1e-4f);
    EXPECT_NEAR(three[2].angle(), 22.0f * 3.14159265f / 180.0f, 1e-4f);
    for (int count : {0, -2}) {
        const auto one = Luciernaga::fan_directions(Vec2{0.0f, 1.0f}, count, 22.0f);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_NEAR(one[0].y, 1.0f, 1e-5f);
    }
}

TEST_F(PuntillistaEnemies, AFireflyOnTheHeroAimsAlongItsSideAndUnderCalmStaysPut) {
    services->reduced = true;
    LevelRoom* room = add_garden_room(grid(40, 22, 20, {{{18, 14}, 'L'}}));
    auto* fly = first<Luciernaga>(*room);
    ASSERT_TRUE(fly);
    // Puts the hero exactly on the firefly, leaving a zero-length offset with no direction to aim
    // along. The aim must then fall back to the side faced.
    hero->place_at(fly->global_position());
    const Vec2 anchor = fly->global_position();
    while (!fly->is_warning()) {
        step();
        EXPECT_EQ(fly->global_position(), anchor);
    }
    EXPECT_EQ(fly->aim, (Vec2{static_cast<float>(fly->side), 0.0f}));
    while (fly->is_warning()) step();
    EXPECT_FALSE(all<PuntillistaDotProj>(*room).empty()) << "it still shoots";
}

}  // namespace
}  // namespace kelvo::test
