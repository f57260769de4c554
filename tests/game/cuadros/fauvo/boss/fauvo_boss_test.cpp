// The jungle's beast: its packaged record against the one in code, the rage by phase, the contact
// band, the stun pose, the freeing of fire and rings on a reset and a defeat, the record that stands
// in for a missing or foreign file, and a whole fight the level runner records.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite2d.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_fire_trail.h"
#include "game/cuadros/fauvo/boss/fauvo_pounce.h"
#include "game/cuadros/fauvo/boss/fauvo_ring.h"
#include "game/cuadros/fauvo/boss/fauvo_roar.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "tests/game/cuadros/fauvo/boss/fauvo_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

TEST_F(FauvoTest, ThePackagedRecordIsTheBeasts) {
    add_arena();
    auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
    ASSERT_TRUE(f && f->fd);
    EXPECT_NE(f->fd->source.find("game/cuadros/fauvo/boss/fauvo_data.json"), std::string::npos);
    const FauvoData& d = *f->fd;
    EXPECT_EQ(d.display_name, "El Fauvo");
    EXPECT_EQ(f->boss_id(), "fauvo");
    EXPECT_EQ(f->reward_pigment(), "llama_salvaje");
    EXPECT_EQ(d.size, (Vec2{36.0f, 58.0f}));
    EXPECT_EQ(d.max_health, 44);
    EXPECT_EQ(d.contact_damage, 3);
    EXPECT_EQ(d.weakness.size(), 1u);
    EXPECT_FLOAT_EQ(d.weakness.at("esquirla_vitral"), 3.0f);
    EXPECT_FLOAT_EQ(d.weakness_stun, 1.0f);
    ASSERT_EQ(d.phases.size(), 3u);
    EXPECT_FLOAT_EQ(d.phases[1].hp_fraction, 0.6f);
    EXPECT_FLOAT_EQ(d.phases[2].hp_fraction, 0.3f);
    // The chain belongs to the later phases only.
    for (const std::string& id : d.phases[0].patterns) EXPECT_NE(id, "cadena_salvaje");
    const FauvoData defaults;
    const float fields[][2] = {
        {d.dash_warning, defaults.dash_warning},     {d.dash_speed, defaults.dash_speed},
        {d.dash_recover, defaults.dash_recover},     {d.trail_interval, defaults.trail_interval},
        {d.trail_ember, defaults.trail_ember},       {d.trail_burn, defaults.trail_burn},
        {d.pounce_warning, defaults.pounce_warning}, {d.pounce_air_time, defaults.pounce_air_time},
        {d.pounce_height, defaults.pounce_height},   {d.pounce_impact_half, defaults.pounce_impact_half},
        {d.pounce_recover, defaults.pounce_recover}, {d.roar_warning, defaults.roar_warning},
        {d.roar_ring_gap, defaults.roar_ring_gap},   {d.roar_ring_speed, defaults.roar_ring_speed},
        {d.roar_recover, defaults.roar_recover},     {d.rage_speed, defaults.rage_speed},
        {d.chain_warning, defaults.chain_warning},   {d.chain_gap, defaults.chain_gap},
        {static_cast<float>(d.roar_rings), 3.0f},    {static_cast<float>(d.roar_ring_damage), 2.0f},
    };
    // Each row pairs the record's value with the default in code, so retuning one of them means
    // changing both. The last two rows, the roar's ring count and ring damage, are held against
    // plain numbers instead. The printed index counts pairs from left to right, two to a line:
    // field 4 is `trail_ember`.
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_FLOAT_EQ(fields[i][0], fields[i][1]) << "field " << i;
    // The size in code stands the beast on its marker before the record replaces it.
    EXPECT_FLOAT_EQ(f->global_position().y, FLOOR - 29.0f);
}

TEST_F(FauvoTest, TheRageShowsFromTheSecondPhaseOn) {
    add_arena();
    auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
    ASSERT_TRUE(f);
    hero->place_at(Vec2{120.0f, 300.0f});
    fight(*f);
    struct Case {
        int health;
        int phase;
        float rage;
    };
    // 44 health: the second phase begins below 60 %, the third below 30 %.
    const Case cases[] = {{44, 0, 1.0f}, {27, 0, 1.0f}, {26, 1, 1.25f}, {14, 1, 1.25f}, {13, 2, 1.25f}};
    // One beast goes through all the cases and its health only falls, so they must stay in
    // descending order. From 44 the rows cost 0, 17, 1, 12 and 1 hits. They sit on both sides of
    // each threshold: 60 % of 44 is 26.4, so 27 is still the first phase and 26 the second; 30 %
    // is 13.2, so 14 is still the second and 13 the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        const int hits = f->health - c.health;
        for (int i = 0; i < hits; ++i) {
            // The beast can't be hurt at every moment, so each blow waits up to two seconds for an
            // opening. The assertion after it stops the test at a refused blow, which would
            // otherwise leave the health short of the row's value and blur the phase checks.
            for (int k = 0; k < 120 && !f->can_be_hurt(); ++k) step();
            ASSERT_TRUE(f->take_hit(hit(1)));
        }
        EXPECT_EQ(f->health, c.health);
        EXPECT_EQ(f->phase_index, c.phase);
        EXPECT_FLOAT_EQ(f->rage(), c.rage);
    }
    // A pattern entering from then on runs at the rage it read.
    for (int k = 0; k < 120 && !f->can_be_hurt(); ++k) step();
    // Whatever pattern the fight has chosen by itself is dropped first, so the charge looked at
    // below is a fresh one that began after the last phase change.
    f->abort_pattern();
    f->start_pattern(FauvoDash::ID);
    auto* dash = dynamic_cast<FauvoDash*>(f->pattern.get());
    ASSERT_TRUE(dash);
    EXPECT_FLOAT_EQ(dash->multiplier(), 1.25f);
}

TEST_F(FauvoTest, TheContactBandIsTheLowerBodyWidenedOnlyByALanding) {
    struct Case {
        const char* name;
        float impact_half;
        float width;
    };
    const Case cases[] = {{"standing", 0.0f, 36.0f}, {"landing a pounce", 30.0f, 96.0f}};
    add_arena();
    auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
    ASSERT_TRUE(f);
    // At its resting height the beast's centre is at y 291, half of its 58 px above the floor. The
    // band covers only the lowest 44 px, from y 276 to 320. A landing adds its half width on both
    // sides: 36 + 2 * 30 = 96.
    f->set_global_position(Vec2{300.0f, f->rest_y()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->impact_half = c.impact_half;
        const Rect2 band = f->rect();
        EXPECT_FLOAT_EQ(band.size.x, c.width);
        EXPECT_FLOAT_EQ(band.size.y, 44.0f);
        EXPECT_FLOAT_EQ(band.bottom(), FLOOR);
        EXPECT_FLOAT_EQ(band.center().x, 300.0f);
    }
    f->impact_half = 0.0f;
    // The head above the band never hurts, though shots still strike the whole body.
    f->abort_pattern();
    // The hero's centre is 20 px above his feet, so this puts his feet at y 272, 10 px below the
    // top of the beast's body at 262 but above the band's top at 276. Even drawn in by 2 px his
    // box still reaches 270, which meets the body and misses the band.
    hero->place_at(Vec2{300.0f, FLOOR - 58.0f - 20.0f + 10.0f});
    EXPECT_FALSE(hero->box(2.0f).intersects(f->rect()));
    EXPECT_TRUE(hero->box(2.0f).intersects(Rect2{f->global_position() - f->size * 0.5f, f->size}));
}

TEST_F(FauvoTest, TheSpriteTremblesByTheWallClockAndNeverUnderReducedMotion) {
    struct Case {
        const char* name;
        float shake;
        bool reduced;
        float offset;
    };
    // At 10 000 ms of uptime the trembling stands at sin(900) of its reach, 1.8 px at full shake.
    const float at_full = static_cast<float>(std::sin(10000.0 * 0.09)) * 1.8f;
    const Case cases[] = {
        {"winding up", 1.0f, false, at_full},
        {"inhaling", 0.6f, false, at_full * 0.6f},
        {"at rest", 0.0f, false, 0.0f},
        {"winding up under reduced motion", 1.0f, true, 0.0f},
    };
    add_arena();
    auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
    ASSERT_TRUE(f && f->sprite);
    // A clock stopped at 10 seconds pins the phase of the trembling, so one step gives the same
    // offset on every run: sin(900) is about 0.998, which makes about 1.80 px at full shake and
    // 1.08 px at 0.6.
    f->clock.set_source([] { return 10.0; });
    // The height is read before any shaking, since the trembling may only move the sprite
    // sideways.
    const float y = f->sprite->position().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->reduced = c.reduced;
        f->shake_amount = c.shake;
        step();
        EXPECT_NEAR(f->sprite->position().x, c.offset, 1e-4f);
        EXPECT_FLOAT_EQ(f->sprite->position().y, y);
    }
}

TEST_F(FauvoTest, AStunShowsTheHurtPoseAndTheIdlePoseComesBackAfterIt) {
    FauvoBoss* f = ready(0, 400.0f, 120.0f);
    ASSERT_TRUE(f);
    f->start_pattern(FauvoDash::ID);
    // The warning takes 0.5 s, or 30 steps, so the beast is about 10 steps into its charge. At 5
    // px a step it is still far from the left edge, and the blow below lands on a running pattern.
    step(40);  // charging
    ASSERT_EQ(f->pose, FauvoBoss::POSE_DASH);
    ASSERT_TRUE(f->take_hit(pigment_hit(1, "esquirla_vitral")));
    EXPECT_TRUE(f->is_stunned());
    EXPECT_FALSE(f->pattern);
    EXPECT_EQ(f->pose, FauvoBoss::POSE_HURT);
    // The stun lasts a second, about 60 steps; the limit of 300 only keeps a stun that never ends
    // from hanging the test. The pose is checked before each step, so the step that ends the stun
    // is not held to the hurt pose.
    for (int i = 0; i < 300 && f->is_stunned(); ++i) {
        EXPECT_EQ(f->pose, FauvoBoss::POSE_HURT);
        step();
    }
    EXPECT_EQ(f->pose, FauvoBoss::POSE_IDLE);
    EXPECT_FALSE(f->pattern);
}

TEST_F(FauvoTest, AResetOrADefeatFreesEveryPatchAndRing) {
    for (const bool defeat : {false, true}) {
        SCOPED_TRACE(defeat ? "defeat" : "reset");
        FauvoBoss* f = ready(0, 200.0f, 560.0f);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoDash::ID);
        step(50);  // charging, with patches behind
        ASSERT_FALSE(tree.nodes_in_group(FauvoFireTrail::GROUP).empty());
        f->abort_pattern();
        f->start_pattern(FauvoRoar::ID);
        // The patches from the charge must outlast this wait. The first drops about 8 steps into
        // the charge, near step 38, and lives 60 steps, so after 50 + 45 steps it has only a few
        // left. A longer wait here or above would let it burn out by itself, and the test would no
        // longer show that the defeat or reset removed it.
        step(45);  // the first pair is out
        ASSERT_FALSE(tree.nodes_in_group(FauvoRing::GROUP).empty());
        ASSERT_FALSE(tree.nodes_in_group(FauvoFireTrail::GROUP).empty());
        if (defeat)
            f->die();
        else
            f->reset();
        step();
        EXPECT_TRUE(tree.nodes_in_group(FauvoFireTrail::GROUP).empty());
        EXPECT_TRUE(tree.nodes_in_group(FauvoRing::GROUP).empty());
        // Hits taken during the charge and the roar don't count. The 60 steps that follow are as
        // long as a patch's whole life, so one that had survived would have its full time to burn.
        hero->hurts.clear();
        step(60);
        EXPECT_TRUE(hero->hurts.empty());
        room->queue_free();
        step();
    }
}

TEST_F(FauvoTest, AMissingOrForeignRecordIsToldOnceAndTheBeastStillFightsAsItself) {
    const std::string cases[] = {fauvo_fixture("no_existe.json"), fauvo_fixture("fauvo_plain_boss.json")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        // The record's path is set in the callback because the beast is told of it after the
        // room's setup but before the room enters the level. The first path names a file that
        // isn't there, the second a record that belongs to a plain boss.
        add_arena([&](LevelRoom&, FauvoBoss& f) { f.record_file = path; });
        auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
        ASSERT_TRUE(f && f->fd);
        // The capture is made anew for each path, so both counts start from nothing. One warning
        // that names the path once is what is asked for; a second warning for the same record
        // fails the test.
        EXPECT_EQ(log.count_at_least(LogLevel::Warning), 1u) << log.all();
        EXPECT_EQ(log.count(path), 1u) << log.all();
        EXPECT_TRUE(f->fd->unread);
        EXPECT_EQ(f->size, (Vec2{36.0f, 58.0f}));
        hero->place_at(Vec2{120.0f, 300.0f});
        fight(*f, true);
        ASSERT_TRUE(f->pattern);
        EXPECT_EQ(f->boss_id(), "fauvo");
        room->queue_free();
        step();
    }
}

TEST_F(FauvoTest, AScriptedHeroBeatsTheBeastAndTheRunnerRecordsThePainting) {
    services->progress = true;
    services->calls.clear();
    auto* runner = world->add<LevelRunner>();
    auto* camera = world->add<RoomCamera>();
    runner->services = services;
    runner->cuadro_def = fauvo_def();
    ASSERT_TRUE(runner->cuadro_def);
    ASSERT_TRUE(runner->configure({RoomSource::text(arena_rows())}, hero, camera));
    runner->start(0);
    step();
    LevelRoom* arena = runner->current_room();
    ASSERT_TRUE(arena);
    // The beast may be freed while the fight goes on, so it is held by a weak reference, and the
    // loop and the check after it test the reference before asking whether the beast lives.
    WeakRef<FauvoBoss> boss(dynamic_cast<FauvoBoss*>(arena->boss.get()));
    ASSERT_TRUE(boss);
    int completed = 0;
    runner->level_completed.connect([&](double, int) { ++completed; });
    // The hero walks in past the door and stays there, landing a shot now and then; every fourth
    // is a shard of glass, the beast's weakness.
    hero->place_at(arena->global_position() + Vec2{160.0f, 300.0f});
    int shots = 0;
    for (int i = 0; i < 60 * 240 && boss && boss->alive(); ++i) {
        // A blow is tried at most every half second, and `shots` counts only those thrown, so the
        // 4th, 8th and later multiples of four are glass whatever openings were missed.
        if (boss->can_be_hurt() && i % 30 == 0) boss->take_hit(pigment_hit(1, ++shots % 4 == 0 ? "esquirla_vitral" : "base"));
        step();
    }
    EXPECT_FALSE(boss && boss->alive());
    step(3);
    // Exactly one completion: a runner that announced the same victory twice would fail here.
    EXPECT_EQ(completed, 1);
    const std::vector<std::string> expected{"mark_defeated fauvo", "grant_pigment llama_salvaje"};
    ASSERT_EQ(services->calls.size(), expected.size());
    // Only the start of each call is compared, so whatever follows the name is left open, but the
    // order is fixed: the defeat is marked before the pigment is granted.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(services->calls[i].rfind(expected[i], 0), 0u) << services->calls[i];
}

}  // namespace
}  // namespace kelvo::test
