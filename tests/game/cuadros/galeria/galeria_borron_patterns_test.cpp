// Difuso's eight attacks on a bare arena from x 0 to 640 (floor y 320, ceiling y 32): their stages,
// how long each lasts, where it aims and what it leaves on the field.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"
#include "tests/game/cuadros/galeria/galeria_fixture.h"

namespace kelvo::test {
namespace {

// Each test puts the boss in the arena, starts one attack by its ID and steps the world at the
// fixed DT, watching the attack's stages and the hazards it adds to the world. The boss owns the
// running attack, so the pointer from current() is good only while boss->pattern is set; once that
// is null, the tests read the boss and the world alone. Attacks of the later forms need the boss
// brought down to that form first, and any attack then running aborted. Times are compared within
// a step or two, because a stage can end only on a step.
class GaleriaBorronPatterns : public GaleriaTest {
protected:
    // Steps until `done` answers true, at most `limit` seconds; the seconds it took.
    float until(const std::function<bool()>& done, float limit = 5.0f) {
        // The condition is tested before the first step, so one that already holds takes 0
        // seconds. Running out of time is not a failure here: about `limit` comes back, and the
        // caller's own check of the time or the stage has to catch it.
        float t = 0.0f;
        while (!done() && t < limit) {
            step();
            t += DT;
        }
        return t;
    }
    // What one drawing of the boss records: its texts (the emblem's label, a marker) and whether a
    // box of the melt's puddle colour is among its shapes.
    struct Drawn {
        int texts = 0;
        bool puddle = false;
    };
    static Drawn drawn(BorronBoss& boss) {
        DrawList list;
        Canvas canvas(list);
        boss.draw(canvas);
        Drawn d;
        for (const DrawOp& op : list.ops) {
            d.texts += op.kind == DrawOpKind::Text ? 1 : 0;
            d.puddle = d.puddle || (op.kind == DrawOpKind::Rect && op.color == Color::from_rgba8(0x1a, 0x0a, 0x2e));
        }
        return d;
    }
    template <class P>
    P* current(BorronBoss& boss) {
        // A null result means that no pattern runs or that it is of another type, so it needs a
        // check before use.
        return dynamic_cast<P*>(boss.pattern.get());
    }
};

TEST_F(GaleriaBorronPatterns, ASweepFromTheWallItFacesEndsInItsFirstStepWithoutMoving) {
    BorronBoss* boss = add_borron(600.0f);
    const float wall = boss->max_x();
    // At max_x with the hero further right, the boss has no room left in the direction it faces,
    // which is the case under test.
    boss->set_global_position(Vec2{wall, boss->global_position().y});
    hero->place_at(Vec2{630.0f, 300.0f});
    start(*boss, SweepPattern::ID);
    auto* sweep = current<SweepPattern>(*boss);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->dir, 1);
    EXPECT_EQ(boss->pose, "borron/f1_sweep");
    until([&] { return sweep->state != SweepPattern::Stage::WARN; });
    ASSERT_EQ(sweep->state, SweepPattern::Stage::SWEEP);
    EXPECT_TRUE(sweep->hurts);
    // One step is enough to meet the wall and end the attack. It also destroys the pattern, so
    // `sweep` must not be read past this point.
    step();
    EXPECT_FALSE(boss->pattern);
    EXPECT_FLOAT_EQ(boss->global_position().x, wall);
    EXPECT_EQ(boss->pose, "borron/f1_idle");
}

TEST_F(GaleriaBorronPatterns, ASweepLastsAtMostItsTimeHowEverWideTheArena) {
    BorronBoss* boss = add_borron(100.0f);
    boss->arena_right = 4000.0f;
    hero->place_at(Vec2{3000.0f, 300.0f});
    start(*boss, SweepPattern::ID);
    auto* sweep = current<SweepPattern>(*boss);
    until([&] { return sweep->state != SweepPattern::Stage::WARN; });
    const float from = boss->global_position().x;
    const float took = until([&] { return !boss->pattern; });
    EXPECT_NEAR(took, SweepPattern::SWEEP_TIME, 1.5f * DT);
    // 340 px/s for 0.85 s is 289 px, far short of the wall at 4000; the tolerance is the distance
    // covered in one and a half steps.
    EXPECT_NEAR(boss->global_position().x - from, 340.0f * 0.85f, 340.0f * 1.5f * DT);
    EXPECT_FALSE(boss->contact_active());
}

TEST_F(GaleriaBorronPatterns, TheMeltAimsTwiceTheSecondWinsAndTheHiddenBossCannotBeHit) {
    BorronBoss* boss = add_borron(320.0f);
    hero->place_at(Vec2{150.0f, 300.0f});
    start(*boss, MeltPattern::ID);
    auto* melt = current<MeltPattern>(*boss);
    ASSERT_TRUE(melt);
    EXPECT_FLOAT_EQ(melt->destination, 150.0f);
    EXPECT_EQ(boss->pose, "borron/f1_melt");
    // The hero runs to the right wall before the boss sinks: the aim is held inside the arena.
    hero->place_at(Vec2{639.0f, 300.0f});
    until([&] { return melt->state == MeltPattern::Stage::WARN; });
    // until() stops on the very step that changed the stage, so the stage clock is still near 0
    // and `warned` below measures the whole warning.
    EXPECT_NEAR(melt->stage_time(), 0.0f, 1e-4f);
    // The second aim replaces the 150 of the first. A hero at 639 is beyond max_x() - 8, so the
    // destination is held at that limit, and the hidden boss is already there.
    EXPECT_FLOAT_EQ(melt->destination, boss->max_x() - 8.0f);
    EXPECT_FLOAT_EQ(boss->global_position().x, boss->max_x() - 8.0f);
    EXPECT_TRUE(boss->vanished);
    EXPECT_FALSE(boss->can_be_hurt());
    // Even the pigment it is weak to is refused while it is hidden; the health check rules out a
    // hit that returns false but still wounds.
    EXPECT_FALSE(boss->take_hit(pigment_hit(3, boss->active_weakness)));
    EXPECT_EQ(boss->health, boss->max_health);
    EXPECT_EQ(boss->collision_layer(), 0u);
    // Hidden, it draws its puddle warning but not its emblem.
    EXPECT_TRUE(drawn(*boss).puddle);
    EXPECT_EQ(drawn(*boss).texts, 0);
    const float warned = until([&] { return melt->state != MeltPattern::Stage::WARN; });
    EXPECT_NEAR(warned, 0.55f, 1.5f * DT);
    EXPECT_FALSE(boss->vanished);
    EXPECT_TRUE(melt->hurts);
    EXPECT_EQ(boss->pose, "borron/f1_summon");
    EXPECT_FALSE(drawn(*boss).puddle);
    EXPECT_EQ(drawn(*boss).texts, 1);
    // The boss can be hit again as soon as it surfaces. The base pigment is not its weakness, so
    // this hit brings no stun while the eruption is being timed.
    EXPECT_TRUE(boss->take_hit(pigment_hit(1, "base")));
    const float erupted = until([&] { return !boss->pattern; });
    EXPECT_NEAR(erupted, 0.35f, 1.5f * DT);
    EXPECT_EQ(boss->pose, "borron/f1_idle");
}

TEST_F(GaleriaBorronPatterns, ColumnsEruptUnderTheHeroTogetherAndEndAfterTheirWait) {
    BorronBoss* boss = add_borron(500.0f);
    hero->place_at(Vec2{170.0f, 300.0f});  // column 10 of the bare arena
    start(*boss, ColumnsPattern::ID);
    auto* columns = current<ColumnsPattern>(*boss);
    ASSERT_TRUE(columns);
    EXPECT_EQ(boss->facing, -1);
    ASSERT_EQ(columns->columns.size(), 5u);
    EXPECT_NE(std::find(columns->columns.begin(), columns->columns.end(), 10), columns->columns.end());
    const auto made = [&] {
        std::vector<InkColumn*> out;
        for (const auto& c : world->children())
            if (auto* col = dynamic_cast<InkColumn*>(c.get()); col && !col->is_queued_for_deletion()) out.push_back(col);
        return out;
    };
    ASSERT_EQ(made().size(), 5u);
    for (InkColumn* c : made()) {
        EXPECT_FLOAT_EQ(c->global_position().y, FLOOR);
        EXPECT_FLOAT_EQ(c->ceiling_y, CEILING);
        EXPECT_FLOAT_EQ(c->warning_time, 0.6f);
    }
    // The 0.6 s of warning and the 0.7 s after it make 1.3 s. Each of the two parts can run over
    // by a fraction of a step, hence the wider tolerance.
    EXPECT_NEAR(until([&] { return !boss->pattern; }), 0.6f + 0.7f, 2.0f * DT);
    EXPECT_FALSE(hero->hurts.empty());
}

TEST_F(GaleriaBorronPatterns, ALungeAtAHeroOnTheBossStillRisesAndLandsWithAShake) {
    BorronBoss* boss = add_borron(320.0f);
    drop_to(*boss, 31);
    boss->abort_pattern();
    hero->place_at(Vec2{boss->global_position().x, 300.0f});
    std::vector<float> shakes;
    boss->shake_requested.connect([&](float s) { shakes.push_back(s); });
    const float rest = boss->rest_y();
    start(*boss, LungePattern::ID);
    auto* lunge = current<LungePattern>(*boss);
    ASSERT_TRUE(lunge);
    until([&] { return lunge->state == LungePattern::Stage::LUNGE; });
    EXPECT_EQ(boss->pose, "borron/f2_lunge");
    float top = rest;
    const float x = boss->global_position().x;
    // The condition also samples the height: y grows downward, so the smallest y is the top of the
    // arc, and until() calls it before each step and once after the last.
    const float took = until([&] {
        top = std::min(top, boss->global_position().y);
        return !boss->pattern;
    });
    EXPECT_NEAR(took, LungePattern::LUNGE_TIME, 1.5f * DT);
    EXPECT_NEAR(rest - top, 52.0f, 0.2f);
    EXPECT_FLOAT_EQ(boss->global_position().x, x);
    EXPECT_FLOAT_EQ(boss->global_position().y, rest);
    EXPECT_EQ(shakes, (std::vector<float>{2.5f}));
    EXPECT_EQ(boss->pose, "borron/f2_idle");
}

TEST_F(GaleriaBorronPatterns, TheWavesLeaveTogether48PxApartAndRunOnAfterThePattern) {
    BorronBoss* boss = add_borron(320.0f);
    drop_to(*boss, 31);
    boss->abort_pattern();
    hero->place_at(Vec2{100.0f, 300.0f});
    start(*boss, WavePattern::ID);
    auto* wave = current<WavePattern>(*boss);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->dir, -1);
    until([&] { return wave->state == WavePattern::Stage::FIRE; });
    std::vector<InkWave*> waves;
    // Children come in the order they were added, so waves[0] is the one sent toward the hero on
    // the left and waves[1] the one sent the other way.
    for (const auto& c : world->children())
        if (auto* w = dynamic_cast<InkWave*>(c.get())) waves.push_back(w);
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0]->dir, -1);
    EXPECT_EQ(waves[1]->dir, 1);
    // This must be read on the step the waves appear: at 250 px/s in opposite directions, the
    // space between them grows by 500 px each second.
    EXPECT_FLOAT_EQ(waves[1]->global_position().x - waves[0]->global_position().x, 48.0f);
    EXPECT_FLOAT_EQ(waves[0]->global_position().y, FLOOR);
    EXPECT_FLOAT_EQ(waves[0]->speed, 250.0f);
    EXPECT_NEAR(until([&] { return !boss->pattern; }), 0.45f, 1.5f * DT);
    EXPECT_EQ(live_in_group(InkWave::WAVES_GROUP), 2u);
}

TEST_F(GaleriaBorronPatterns, TheFourthDripNeverLandsNearTheHero) {
    // The order of xs is 16 px in from either wall, then the hero's own x, then the fourth drip.
    // That one goes to mid - 96 unless the hero is 48 px or less from it, and then to mid + 96:
    // 272 - 224 is 48, so it lands at 416. A hero at 2 is brought in to 44 for the third.
    struct Case {
        const char* name;
        float hero;
        std::vector<float> xs;
    };
    // Arena 0..640: mid 320, mid - 96 = 224.
    const Case cases[] = {
        {"hero far from mid - 96", 100.0f, {16.0f, 624.0f, 100.0f, 224.0f}},
        {"hero on mid - 96", 224.0f, {16.0f, 624.0f, 224.0f, 416.0f}},
        {"hero 48 px from it", 272.0f, {16.0f, 624.0f, 272.0f, 416.0f}},
        {"hero against the left wall", 2.0f, {16.0f, 624.0f, 44.0f, 224.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WallDripPattern::drip_xs(LEFT, RIGHT, c.hero), c.xs);
    }
    BorronBoss* boss = add_borron(320.0f);
    drop_to(*boss, 31);
    boss->abort_pattern();
    hero->place_at(Vec2{224.0f, 300.0f});
    std::vector<float> shakes;
    boss->shake_requested.connect([&](float s) { shakes.push_back(s); });
    start(*boss, WallDripPattern::ID);
    EXPECT_EQ(shakes, (std::vector<float>{2.2f}));
    std::vector<float> xs;
    for (const auto& ch : world->children())
        if (auto* d = dynamic_cast<WallDrip*>(ch.get())) {
            xs.push_back(d->global_position().x);
            EXPECT_FLOAT_EQ(d->global_position().y, CEILING + 12.0f);
        }
    EXPECT_EQ(xs, (std::vector<float>{16.0f, 624.0f, 224.0f, 416.0f}));
    EXPECT_NEAR(until([&] { return !boss->pattern; }), 0.6f + 0.75f, 2.0f * DT);
}

TEST_F(GaleriaBorronPatterns, ThePulseFiresTwoRings045sApartAndEndsAt095s) {
    BorronBoss* boss = add_borron(320.0f);
    drop_to(*boss, 15);
    boss->abort_pattern();
    start(*boss, PulsePattern::ID);
    auto* pulse = current<PulsePattern>(*boss);
    ASSERT_TRUE(pulse);
    EXPECT_EQ(boss->pose, "borron/f3_pulse");
    until([&] { return pulse->state == PulsePattern::Stage::FIRE; });
    std::vector<float> ring_times;
    size_t seen = 1;
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 1u);
    ring_times.push_back(0.0f);
    float t = 0.0f;
    while (boss->pattern && t < 3.0f) {
        step();
        t += DT;
        size_t rings = 0;
        for (const auto& c : world->children()) rings += dynamic_cast<PulseRing*>(c.get()) ? 1 : 0;
        // A new ring shows only as a count above the highest so far, which works because the first
        // ring is still alive when the second appears.
        if (rings > seen) ring_times.push_back(t);
        seen = std::max(seen, rings);
    }
    ASSERT_EQ(ring_times.size(), 2u);
    EXPECT_NEAR(ring_times[1], 0.45f, 1.5f * DT);
    EXPECT_NEAR(t, 0.95f, 1.5f * DT);
    EXPECT_EQ(boss->pose, "borron/f3_idle");
}

TEST_F(GaleriaBorronPatterns, TheDriftEnds140PxFromTheFarWallWithThreeAimedTears) {
    services->reduced = true;  // no bobbing: the boss's centre moves only sideways
    BorronBoss* boss = add_borron(320.0f);
    drop_to(*boss, 15);
    boss->abort_pattern();
    boss->set_global_position(Vec2{500.0f, boss->global_position().y});
    hero->place_at(Vec2{600.0f, 300.0f});
    start(*boss, SparkPattern::ID);
    auto* spark = current<SparkPattern>(*boss);
    ASSERT_TRUE(spark);
    EXPECT_FLOAT_EQ(spark->destination, LEFT + 140.0f);
    until([&] { return spark->state == SparkPattern::Stage::DRIFT; });
    std::vector<float> tear_times{0.0f};
    auto newest_tear = [&]() -> InkTear* {
        InkTear* out = nullptr;
        for (const auto& c : world->children())
            if (auto* tear = dynamic_cast<InkTear*>(c.get())) out = tear;
        return out;
    };
    // Each tear flies at 195 px/s toward where the hero stood when it was shot.
    auto expect_aimed = [&](Vec2 hero_at, Vec2 boss_at) {
        InkTear* tear = newest_tear();
        // A failed ASSERT here leaves only this lambda, not the test.
        ASSERT_TRUE(tear);
        EXPECT_NEAR(tear->vel.length(), 195.0f, 0.01f);
        const Vec2 want = (hero_at - boss_at).normalized();
        EXPECT_NEAR(tear->vel.normalized().x, want.x, 1e-3f);
        EXPECT_NEAR(tear->vel.normalized().y, want.y, 1e-3f);
    };
    expect_aimed(Vec2{600.0f, 300.0f}, boss->global_position());
    float t = 0.0f;
    while (boss->pattern && t < 3.0f) {
        // The hero walks left; each tear aims where it is when shot.
        const Vec2 hero_at{600.0f - 200.0f * t, 300.0f};
        hero->place_at(hero_at);
        step();
        t += DT;
        // The pattern is tested first because `spark` dies with it. `fired` starts level with the
        // one time already listed, so a higher count means that this step shot a tear.
        if (boss->pattern && spark->fired > static_cast<int>(tear_times.size())) {
            tear_times.push_back(t);
            expect_aimed(hero_at, boss->global_position());
        }
    }
    // Tears come every 0.42 s; a fourth would be due at 1.26 s, after the drift has ended at 1.1
    // s.
    ASSERT_EQ(tear_times.size(), 3u);
    EXPECT_NEAR(tear_times[1], 0.42f, 1.5f * DT);
    EXPECT_NEAR(tear_times[2], 0.84f, 1.5f * DT);
    EXPECT_NEAR(t, 1.1f, 1.5f * DT);
    EXPECT_FLOAT_EQ(boss->global_position().x, LEFT + 140.0f);
    EXPECT_FALSE(boss->contact_active());
}

}  // namespace
}  // namespace kelvo::test
