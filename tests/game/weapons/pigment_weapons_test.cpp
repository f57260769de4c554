// The wash wave and the charcoal stroke in small rooms: how they move over the ground, where they
// end and what they strike, and the stroke's short-lived platform under the hero.

#include <gtest/gtest.h>

#include "engine/physics/static_body_2d.h"
#include "game/weapons/lavado_wave.h"
#include "game/weapons/trazo_carbon.h"
#include "weapon_fixture.h"

namespace kelvo::test {
namespace {

// A wave resting on a floor whose top is at `floor_y` (its test box sinks 1 px into the free space).
constexpr float wave_on(float floor_y) { return floor_y - 6.0f; }

class PigmentWeapons : public WeaponFixture {
protected:
    LavadoWave* wave(Vec2 at, int facing = 1) {
        auto w = std::make_unique<LavadoWave>();
        w->facing = facing;
        return add_weapon(std::move(w), at);
    }
    TrazoCarbon* stroke(Vec2 at, int facing = 1) {
        auto s = std::make_unique<TrazoCarbon>();
        s->facing = facing;
        return add_weapon(std::move(s), at);
    }
    // Runs the wave out; its last position.
    Vec2 run_out(LavadoWave* w, int* steps = nullptr) {
        WeakRef<LavadoWave> ref(w);
        Vec2 last = w->global_position();
        int n = 0;
        while (ref.get() && n < 400) {
            last = ref.get()->global_position();
            tick();
            ++n;
        }
        if (steps) *steps = n;
        return last;
    }
};

TEST_F(PigmentWeapons, WaveClimbsAOneTileStepAndEndsAtATwoTileWall) {
    auto rows = flat_room();
    for (int c = 9; c < 39; ++c) rows[11][static_cast<size_t>(c)] = '#';  // the step up at x = 144
    rows[9][14] = rows[10][14] = '#';                                     // two tiles high at x = 224
    build(rows);
    auto* behind = add_practice_body(*level, Vec2{236.0f, 168.0f});
    LavadoWave* w = wave(Vec2{100.0f, wave_on(FLAT_FLOOR)});
    tick(15);
    EXPECT_FLOAT_EQ(w->global_position().y, wave_on(FLAT_FLOOR - 16.0f)) << "up on the step";
    const Vec2 last = run_out(w);
    EXPECT_LT(last.x + 7.0f, 224.0f + 0.01f);
    EXPECT_GT(last.x, 200.0f);
    EXPECT_TRUE(behind->hits.empty()) << "nothing is struck past the wall";
}

TEST_F(PigmentWeapons, WaveFallsToTheFloorFromTheAirAndOffLedges) {
    build(flat_room());
    LavadoWave* w = wave(Vec2{100.0f, 100.0f});
    tick(30);
    EXPECT_FLOAT_EQ(w->global_position().y, wave_on(FLAT_FLOOR));
    EXPECT_GT(w->global_position().x, 100.0f);

    reset();
    auto rows = flat_room();
    for (int c = 1; c < 13; ++c) rows[8][static_cast<size_t>(c)] = '#';  // a ledge ending at x = 208
    build(rows);
    w = wave(Vec2{150.0f, wave_on(128.0f)});
    tick(5);
    EXPECT_FLOAT_EQ(w->global_position().y, wave_on(128.0f));
    const Vec2 last = run_out(w);
    EXPECT_FLOAT_EQ(last.y, wave_on(FLAT_FLOOR));
    EXPECT_GT(last.x, 208.0f);
}

TEST_F(PigmentWeapons, WaveRunsItsRangeAndStrikesABodyOnce) {
    build(flat_room());
    auto* body = add_practice_body(*level, Vec2{180.0f, FLAT_FLOOR - 16.0f}, Vec2{40.0f, 32.0f});
    LavadoWave* w = wave(Vec2{100.0f, wave_on(FLAT_FLOOR)});
    int steps = 0;
    const Vec2 last = run_out(w, &steps);
    // 43 full steps of 220/60 px, then the 2.3 px left of its 160 px range.
    EXPECT_EQ(steps, 44);
    EXPECT_NEAR(last.x, 100.0f + 43.0f * 220.0f / 60.0f, 0.01f);
    ASSERT_EQ(body->hits.size(), 1u);
    EXPECT_EQ(body->hits[0].kind, "lavado");
    EXPECT_EQ(body->hits[0].pigment, "lavado");
    EXPECT_EQ(body->hits[0].damage, 3);

    // Facing left, the record says so.
    reset();
    build(flat_room());
    body = add_practice_body(*level, Vec2{60.0f, FLAT_FLOOR - 16.0f});
    run_out(wave(Vec2{100.0f, wave_on(FLAT_FLOOR)}, -1));
    ASSERT_EQ(body->hits.size(), 1u);
    EXPECT_EQ(body->hits[0].direction, -1.0f);
}

TEST_F(PigmentWeapons, StrokePointBlankAtAWallEndsAtOnce) {
    build(flat_room());
    auto* body = add_practice_body(*level, Vec2{612.0f, 150.0f});
    WeakRef<TrazoCarbon> s(stroke(Vec2{600.0f, 150.0f}));
    tick();
    EXPECT_EQ(s.get() ? s.get()->state : TrazoCarbon::State::GONE, TrazoCarbon::State::GONE);
    tick();
    EXPECT_EQ(s.get(), nullptr);
    EXPECT_TRUE(body->hits.empty());
}

TEST_F(PigmentWeapons, StrokeStrikesOnceThenHoldsAsAPlatformAndGoes) {
    build(flat_room());
    auto* passed = add_practice_body(*level, Vec2{190.0f, 150.0f}, Vec2{40.0f, 16.0f});
    TrazoCarbon* s = stroke(Vec2{100.0f, 150.0f});
    WeakRef<TrazoCarbon> ref(s);
    int steps = 0;
    while (s->state == TrazoCarbon::State::ADVANCING && steps < 100) {
        tick();
        ++steps;
    }
    ASSERT_TRUE(s->is_platform());
    EXPECT_NEAR(s->travelled, TrazoCarbon::TRAVEL, 0.001f);
    EXPECT_NEAR(s->global_position().x, 100.0f + 32.0f + 96.0f, 0.001f);
    ASSERT_EQ(passed->hits.size(), 1u);
    EXPECT_EQ(passed->hits[0].kind, "trazo");
    EXPECT_EQ(passed->hits[0].damage, 2);
    EXPECT_EQ(passed->hits[0].pigment, "trazo_carbon");

    // A body inside the platform is never struck.
    auto* under = add_practice_body(*level, s->global_position(), Vec2{20.0f, 20.0f});
    ASSERT_TRUE(s->platform_body.get());
    EXPECT_EQ(s->platform_body.get()->collision_layer(), 1u);
    EXPECT_TRUE(s->platform_body.get()->is_one_way());
    tick(60);
    EXPECT_FALSE(s->is_warning());
    tick(10);
    EXPECT_TRUE(s->is_warning()) << "blinks during its last 0.4 s";
    EXPECT_LE(s->hold_left(), TrazoCarbon::WARNING);
    tick(25);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(under->hits.empty());
}

TEST_F(PigmentWeapons, StrokeStopsAtAWallButNotAtAnotherStrokesPlatform) {
    build(flat_room());
    TrazoCarbon* first = stroke(Vec2{520.0f, 150.0f});
    tick(30);
    ASSERT_TRUE(first->is_platform());
    EXPECT_LE(first->global_position().x + 31.0f, 624.0f) << "not moved into the wall";
    EXPECT_LT(first->travelled, TrazoCarbon::TRAVEL);

    TrazoCarbon* a = stroke(Vec2{100.0f, 100.0f});
    tick(30);
    ASSERT_TRUE(a->is_platform());
    TrazoCarbon* b = stroke(Vec2{60.0f, 100.0f});
    tick(30);
    ASSERT_TRUE(b->is_platform());
    EXPECT_NEAR(b->travelled, TrazoCarbon::TRAVEL, 0.001f) << "ran through the first platform";
}

TEST_F(PigmentWeapons, StrokePlatformHoldsTheHeroFromAboveAndLetsItJumpUpThrough) {
    build(flat_room());
    // From above: the hero lands on it and drops when it goes.
    TrazoCarbon* s = stroke(Vec2{100.0f, 146.0f});
    tick(24);
    ASSERT_TRUE(s->is_platform());
    spawn(Vec2{228.0f, 100.0f});
    tick(30);
    EXPECT_TRUE(hero->on_floor());
    EXPECT_NEAR(feet(), 142.0f, 0.5f);
    tick(70);
    EXPECT_GT(feet(), 142.5f) << "the platform went";

    // From below: the jump passes up through it and lands on top.
    reset();
    build(flat_room());
    spawn(standing(228.0f, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    s = stroke(Vec2{100.0f, 146.0f});
    tick(24);
    ASSERT_TRUE(s->is_platform());
    in->hold("jump");
    tick(40);
    in->release("jump");
    tick(5);
    EXPECT_TRUE(hero->on_floor());
    EXPECT_NEAR(feet(), 142.0f, 0.5f);
}

TEST_F(PigmentWeapons, StandingOnAStrokeIsNoSafePlaceForTheRescue) {
    assist(false, true);
    auto rows = flat_room();
    rows[12] = "####################.....###############";  // a hole at x 320..400
    rows[13] = "#.......................................#";
    build(rows);
    spawn(standing(300, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    hero->room_bottom = 224.0f;
    const Vec2 firm = hero->last_safe_pos;
    TrazoCarbon* s = stroke(Vec2{232.0f, 146.0f});  // its platform ends up over the hole
    tick(24);
    ASSERT_TRUE(s->is_platform());
    hero->place_at(Vec2{360.0f, 100.0f});
    tick(20);
    ASSERT_TRUE(hero->on_floor());
    EXPECT_EQ(hero->last_safe_pos, firm);
    int rescues = 0;
    hero->pit_rescued.connect([&] { ++rescues; });
    int guard = 0;
    while (rescues == 0 && ++guard < 300) tick();  // the stroke goes and the hero falls through
    ASSERT_EQ(rescues, 1);
    EXPECT_EQ(hero->global_position(), firm) << "back on the floor, not onto the vanished stroke";
}

}  // namespace
}  // namespace kelvo::test
