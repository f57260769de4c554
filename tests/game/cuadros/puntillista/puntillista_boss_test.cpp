// The lady of dots: the sky-column chooser, the timings and shapes of her four attacks, her stun
// during the dissolve, and her record standing in when the packaged one cannot be read.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "game/cuadros/puntillista/boss/madame_puntillista.h"
#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/cuadros/puntillista/boss/puntillista_patterns.h"
#include "game/cuadros/puntillista/boss/puntillista_sky_column.h"
#include "tests/game/cuadros/puntillista/puntillista_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

constexpr float PI_F = 3.14159265358979f;

// Columns come back in ascending order and the comparison is exact, so a change of order fails as
// well as a change of choice. The hero's column counts toward `count`, yet it is still returned
// when `count` is 0. When too few candidates are left, the result is simply shorter: arena 3 to 6
// yields one column though six are asked for.
TEST(PuntillistaSkyColumns, TheHerosColumnAlwaysFallsAndTheGapStaysFree) {
    struct Case {
        const char* name;
        int first, last, count, gap, hero;
        std::vector<uint32_t> draws;  // repeated as needed
        std::vector<int> expected;
    };
    // The draws matter only when there are more candidates than places. With the hero at 19, draws
    // of 0 leave out column 2, while 5, 4, 3, 2, 1 leave out column 12. A hero outside the arena
    // counts as standing in its nearest column, so 30 becomes 20 and -5 becomes 1.
    const Case cases[] = {
        // Gap 7..10; the candidates 2, 12, 14, 16, 18 are all taken whatever is drawn.
        {"gap on the right, all candidates", 1, 20, 6, 4, 5, {0}, {2, 5, 12, 14, 16, 18}},
        {"gap on the right, other draws", 1, 20, 6, 4, 5, {3, 1, 2}, {2, 5, 12, 14, 16, 18}},
        // Gap 14..17 on the left; candidates 2..12, five of six drawn.
        {"gap on the left, draws of 0", 1, 20, 6, 4, 19, {0}, {4, 6, 8, 10, 12, 19}},
        {"gap on the left, no swaps", 1, 20, 6, 4, 19, {5, 4, 3, 2, 1}, {2, 4, 6, 8, 10, 19}},
        {"hero right of the arena is clamped", 1, 20, 6, 4, 30, {0}, {4, 6, 8, 10, 12, 20}},
        {"hero left of the arena is clamped", 1, 20, 3, 4, -5, {0}, {1, 10, 12}},
        {"count 1", 1, 20, 1, 4, 9, {0}, {9}},
        {"count 0", 1, 20, 0, 4, 9, {0}, {9}},
        {"a narrow arena", 3, 6, 6, 4, 4, {0}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t k = 0;
        // Hands out the case's draws in order and starts again at the end, so {0} serves however
        // many numbers the chooser asks for. `k` restarts with each case.
        const auto draw = [&] { return c.draws[k++ % c.draws.size()]; };
        EXPECT_EQ(MadamePuntillistaBoss::choose_sky_cols(c.first, c.last, c.count, c.gap, c.hero, draw), c.expected);
    }
}

// Holds what the pattern tests share: a boss in a bare arena, a search for the nodes she throws,
// and a loop that plays one pattern from enter to exit.
class Puntillista : public GardenTest {
protected:
    // Her alone on an arena from x 0 to 640, floor at 320, ceiling at 16, the hero at `hero_at`.
    MadamePuntillistaBoss* add_lady(Vec2 hero_at = Vec2{150.0f, 300.0f}) {
        auto made = std::make_unique<MadamePuntillistaBoss>();
        made->services = services;
        made->feedback = feedback;
        made->player = WeakRef<LevelHero>(hero);
        // Her body is 78 px tall, so a centre at 281 puts her feet at 281 + 39 = 320, exactly on
        // the floor.
        made->set_position(Vec2{400.0f, 281.0f});
        MadamePuntillistaBoss* boss = world->add_child(std::move(made));
        boss->arena_left = 0.0f;
        boss->arena_right = 640.0f;
        boss->floor_top = 320.0f;
        boss->ceiling_y = 16.0f;
        hero->place_at(hero_at);
        step();
        return boss;
    }
    // Looks at the world's direct children only and skips those already queued for deletion.
    // Results keep the children's order, which the homing test relies on when it takes back() as
    // the newest dot.
    template <class T>
    std::vector<T*> spawned() {
        std::vector<T*> out;
        for (const auto& c : world->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
    // Runs `p` on `boss` step by step (as the fight does) until done or `limit` seconds.
    float run(Pattern& p, MadamePuntillistaBoss& boss, float limit, const std::function<void(float)>& each = {}) {
        // `each` runs after the pattern's tick but before the world's step, so it sees a new node
        // before that node has moved. If the pattern never ends, the loop stops at `limit` and the
        // returned time shows it; exit is called either way.
        float t = 0.0f;
        p.enter(boss);
        while (!p.is_done() && t < limit) {
            p.tick(boss, DT);
            t += DT;
            if (each) each(t);
            step();
        }
        p.exit(boss);
        return t;
    }
};

TEST_F(Puntillista, ThePackagedRecordIsHers) {
    MadamePuntillistaBoss* boss = add_lady();
    ASSERT_TRUE(boss->pd);
    EXPECT_EQ(boss->pd->boss_id, "puntillista");
    EXPECT_EQ(boss->pd->reward_pigment, "lluvia_puntos");
    EXPECT_EQ(boss->size, (Vec2{36.0f, 78.0f}));
    EXPECT_FALSE(boss->pd->source.empty()) << "read from the packaged file";
    EXPECT_EQ(boss->pd->max_health, 34);
    ASSERT_EQ(boss->pd->phases.size(), 2u);
    EXPECT_EQ(boss->pd->phases[1].patterns, (std::vector<std::string>{"puntos_guia", "parasol", "disolver", "columnas_cielo"}));
    EXPECT_FLOAT_EQ(boss->pd->weakness.at("hoja_oro"), 3.0f);
    EXPECT_FLOAT_EQ(boss->pd->weakness_stun, 0.9f);
}

// Two ways to fail are covered: a path with no file, and a file that reads as JSON but declares
// the type BossData. Both must give a usable record marked `unread`, not a null one.
TEST_F(Puntillista, AMissingOrForeignRecordLogsOnceAndSheStillFightsAsHerself) {
    const std::string foreign = std::string(KELVO_SOURCE_ROOT) + "/build/puntillista_foreign_record.json";
    {
        std::ofstream out(foreign);
        out << R"({"type": "BossData", "display_name": "Otro", "max_health": 3})";
    }
    for (const std::string& path : {std::string("no/existe/madame_puntillista_data.json"), foreign}) {
        SCOPED_TRACE(path);
        std::shared_ptr<const MadamePuntillistaData> d;
        {
            // The capture lasts for this block only, so lines logged while the room is built later
            // do not count.
            LogCapture log;
            d = load_boss_record<MadamePuntillistaData>(path);
            EXPECT_EQ(log.lines.size(), 1u) << log.all();
        }
        EXPECT_TRUE(d->unread);
        hero->place_at(Vec2{150.0f, 300.0f});
        LevelRoom* room = add_garden_room(arena_rows(), [&](LevelRoom& r) {
            if (auto* b = dynamic_cast<MadamePuntillistaBoss*>(r.boss.get())) b->boss_data = d;
        });
        auto* boss = dynamic_cast<MadamePuntillistaBoss*>(room->boss.get());
        ASSERT_TRUE(boss);
        step();
        // Her painting's id and pigment: her defeat is counted as hers. Her body keeps its size.
        EXPECT_EQ(boss->boss_id(), "puntillista");
        EXPECT_EQ(boss->reward_pigment(), "lluvia_puntos");
        EXPECT_EQ(boss->size, (Vec2{36.0f, 78.0f}));
        ASSERT_TRUE(boss->pd);
        fight(*boss, true);
        ASSERT_TRUE(boss->pattern);
        room->queue_free();
        step();
    }
    std::remove(foreign.c_str());
}

TEST_F(Puntillista, HomingDotsLeaveAQuarterSecondApartAfterTheWarning) {
    MadamePuntillistaBoss* boss = add_lady();
    struct Case {
        int count;
        std::vector<float> dots;  // seconds after the warning
        float total;
    };
    // Three dots take 0.5 s of warning, two gaps of 0.22 s and 0.6 s of recovery, 1.54 s in all.
    // With no dots the warning and recovery still run, 1.1 s.
    for (const Case& c : {Case{3, {0.0f, 0.22f, 0.44f}, 0.5f + 0.44f + 0.6f}, Case{0, {}, 0.5f + 0.6f}}) {
        SCOPED_TRACE(c.count);
        auto d = packaged_copy<MadamePuntillistaData>();
        d->homing_count = c.count;
        boss->pd = d;
        PuntillistaHomingPattern p;
        std::vector<float> seen;
        // Dots left over from the previous case may still be flying, so counting starts from those
        // already there.
        size_t before = spawned<PuntillistaHomingDot>().size();
        const float total = run(p, *boss, 4.0f, [&](float t) {
            const size_t now = spawned<PuntillistaHomingDot>().size();
            for (size_t i = before; i < now; ++i) seen.push_back(t - 0.5f);
            before = now;
        });
        ASSERT_EQ(seen.size(), c.dots.size());
        // The first on the step after the warning; each countdown ends on the step that crosses it.
        if (!seen.empty()) {
            EXPECT_NEAR(seen[0], DT, 0.5f * DT);
        }
        // A countdown that ends between two steps is noticed at the later one, and the delay can
        // add up: dot 2 may come up to two steps after 0.44 s, but not more than half a step
        // before it.
        for (size_t i = 1; i < seen.size(); ++i) {
            EXPECT_GE(seen[i] - seen[0], c.dots[i] - 0.5f * DT) << i;
            EXPECT_LE(seen[i] - seen[0], c.dots[i] + static_cast<float>(i) * DT) << i;
        }
        EXPECT_NEAR(total, c.total, 4.0f * DT);
        EXPECT_EQ(boss->pose, MadamePuntillistaBoss::IDLE);
        EXPECT_FALSE(p.hurts);
    }
}

TEST_F(Puntillista, TheHomingFanAimsAtTheHeroAndSteersOnlyForItsDuration) {
    MadamePuntillistaBoss* boss = add_lady(Vec2{150.0f, 200.0f});
    PuntillistaHomingPattern p;
    p.enter(*boss);
    std::vector<float> angles;
    while (p.dots_spawned < 3) {
        p.tick(*boss, DT);
        auto now = spawned<PuntillistaHomingDot>();
        // The direction is read before the world steps, because the dot starts steering once it is
        // ticked.
        if (now.size() > angles.size()) angles.push_back(now.back()->dir.angle());
        step();
    }
    auto dots = spawned<PuntillistaHomingDot>();
    ASSERT_EQ(dots.size(), 3u);
    const Vec2 hand = boss->global_position() + PuntillistaHomingPattern::hand_point(-1);
    // The hero stands to her left, where angles jump between pi and -pi. std::remainder brings
    // each difference back to the nearest turn, so equal directions compare as equal. The three
    // dots lie at -16, 0 and +16 degrees from this aim.
    const float aim = (hero->global_position() - hand).angle();
    const float fan = 16.0f * PI_F / 180.0f;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(std::remainder(angles[static_cast<size_t>(i)] - (aim + static_cast<float>(i - 1) * fan), 2.0f * PI_F), 0.0f,
                    1e-3f)
            << i;
    PuntillistaHomingDot* dot = dots.back();
    EXPECT_FLOAT_EQ(dot->homing_duration, 1.05f);
    EXPECT_FLOAT_EQ(dot->speed, 128.0f);
    // After its steering time the dot flies straight whatever the hero does.
    while (dot->age() < 1.1f) step();
    // At 1.1 s the 1.05 s of steering are over. The hero then jumps to the far side, so a dot
    // still homing would turn within the 30 steps.
    const Vec2 dir = dot->dir;
    hero->place_at(Vec2{600.0f, 40.0f});
    step(30);
    EXPECT_FLOAT_EQ(dot->dir.x, dir.x);
    EXPECT_FLOAT_EQ(dot->dir.y, dir.y);
}

TEST_F(Puntillista, TheParasolRingHasEightDotsThenTenTheFirstAtTheHero) {
    MadamePuntillistaBoss* boss = add_lady();
    for (int phase : {0, 1}) {
        SCOPED_TRACE(phase);
        // The last phase's ring is cleared first, or its eight dots would be counted with the ten
        // of the next.
        for (auto* d : spawned<PuntillistaRingDot>()) d->queue_free();
        step();
        boss->phase_index = phase;
        PuntillistaParasolPattern p;
        p.enter(*boss);
        const Vec2 centre = boss->global_position() + PuntillistaParasolPattern::RING_CENTRE;
        const float to_hero = (hero->global_position() - centre).angle();
        while (p.state == PuntillistaParasolPattern::S::WARN) p.tick(*boss, DT);
        // The ring appears on the tick that leaves WARN, and the world has not stepped since, so
        // the dots are still on their starting circle of 18 px. They stand 45 degrees apart when
        // there are eight and 36 when there are ten.
        auto ring = spawned<PuntillistaRingDot>();
        const size_t n = phase == 0 ? 8u : 10u;
        ASSERT_EQ(ring.size(), n);
        for (size_t i = 0; i < n; ++i) {
            const float want = to_hero + 2.0f * PI_F * static_cast<float>(i) / static_cast<float>(n);
            EXPECT_NEAR(std::remainder(ring[i]->velocity.angle() - want, 2.0f * PI_F), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(ring[i]->velocity.length(), 126.0f, 1e-3f);
            EXPECT_NEAR(ring[i]->global_position().distance_to(centre), 18.0f, 1e-3f);
        }
    }
}

TEST_F(Puntillista, TheDissolveLastsAlmostOneAndAHalfSecondsHiddenForHalfOfOne) {
    MadamePuntillistaBoss* boss = add_lady(Vec2{150.0f, 300.0f});
    PuntillistaDissolvePattern p;
    float hidden = 0.0f, hurting = 0.0f;
    // Adds DT for each step on which a flag is up, so each sum can be off by about a step at
    // either end.
    const float total = run(p, *boss, 3.0f, [&](float) {
        if (boss->vanished) hidden += DT;
        if (p.hurts) hurting += DT;
    });
    EXPECT_NEAR(total, 1.42f, 2.5f * DT);
    EXPECT_NEAR(hidden, 0.5f, 1.5f * DT);
    EXPECT_NEAR(hurting, 0.24f, 1.5f * DT);
    EXPECT_FLOAT_EQ(boss->global_position().x, 164.0f) << "14 px from the hero, toward the centre";
    EXPECT_FALSE(boss->vanished);
    EXPECT_FLOAT_EQ(boss->sprite_alpha, 1.0f);
    EXPECT_EQ(count("sfx erase"), 1u);
}

// Half her width plus 4 px is 22, hence 22 to 640 - 22 = 618. The spot is 14 px from the hero
// toward 320, then clamped: a hero at 2 gives 16, raised to 22, and one at 636 gives 622, lowered
// to 618. A hero exactly at the centre gets the spot on the right.
TEST_F(Puntillista, TheDissolveSpotSitsBesideTheHeroTowardTheCentreInsideHerRange) {
    MadamePuntillistaBoss* boss = add_lady();
    struct Case {
        const char* name;
        float hero_x;
        float spot;
    };
    // Her range is 22 to 618 (the arena less half her width and 4 px).
    for (const Case& c :
         {Case{"at the centre", 320.0f, 334.0f}, Case{"right of it", 400.0f, 386.0f}, Case{"by the left wall", 10.0f, 24.0f},
          Case{"against the left wall", 2.0f, 22.0f}, Case{"against the right wall", 636.0f, 618.0f}}) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{c.hero_x, 300.0f});
        EXPECT_FLOAT_EQ(PuntillistaDissolvePattern::choose_destination(*boss), c.spot);
    }
}

TEST_F(Puntillista, TheBurstHurtsAHeroWithinItsReachOfThePointAboveTheSpot) {
    MadamePuntillistaBoss* boss = add_lady(Vec2{300.0f, 300.0f});
    struct Case {
        Vec2 hero;
        bool hurt;
    };
    // The spot is 314; the burst centre (314, 296).
    for (const Case& c : {Case{{300.0f, 300.0f}, true}, Case{{314.0f, 255.0f}, true}, Case{{314.0f, 250.0f}, false}}) {
        PuntillistaDissolvePattern p;
        // The hero goes back to 300 before each enter, so the spot is 314 every time. Only once
        // the burst state is reached does he move to the tested point, which the spot no longer
        // follows.
        hero->place_at(Vec2{300.0f, 300.0f});
        p.enter(*boss);
        while (p.state != PuntillistaDissolvePattern::S::BURST) p.tick(*boss, DT);
        hero->place_at(c.hero);
        // Cleared so that only the single burst tick below can count. Straight above the burst
        // centre, a hero 41 px up is hit and one 46 px up is not.
        hero->hurts.clear();
        p.tick(*boss, DT);
        EXPECT_EQ(!hero->hurts.empty(), c.hurt) << c.hero.x << "," << c.hero.y;
        p.exit(*boss);
    }
}

TEST_F(Puntillista, SkyColumnsFallOnTheChosenColumnsAndHurtUntilTheTailLands) {
    MadamePuntillistaBoss* boss = add_lady(Vec2{150.0f, 300.0f});
    PuntillistaSkyPattern p;
    p.enter(*boss);
    ASSERT_FALSE(p.cols.empty());
    // Columns are 16 px wide: x 150 falls in column 9, which spans 144 to 160 and has its centre
    // at 152, the x searched for below.
    EXPECT_NE(std::find(p.cols.begin(), p.cols.end(), 9), p.cols.end()) << "the hero's column falls";
    auto cols = spawned<PuntillistaSkyColumn>();
    ASSERT_EQ(cols.size(), p.cols.size());
    PuntillistaSkyColumn* mine = nullptr;
    for (auto* c : cols)
        if (std::fabs(c->global_position().x - 152.0f) < 0.5f) mine = c;
    ASSERT_TRUE(mine);
    EXPECT_FLOAT_EQ(mine->global_position().y, 16.0f + 18.0f);
    float first = -1.0f, last = -1.0f, t = 0.0f;
    WeakRef<PuntillistaSkyColumn> weak(mine);
    while (!p.is_done() && t < 5.0f) {
        // Emptied before each step, so a non-empty list means a hit on this very step. `first`
        // keeps the earliest such time and `last` the latest.
        hero->hurts.clear();
        p.tick(*boss, DT);
        step();
        t += DT;
        if (!hero->hurts.empty()) {
            if (first < 0.0f) first = t;
            last = t;
        }
    }
    // The hit box (2 px below the head) meets the hero's box top (280) after a fall of 244 px; the
    // tail lands 36 px past the floor, 286 px below the start.
    EXPECT_NEAR(first, 0.6f + 244.0f / 290.0f, 3.0f * DT);
    EXPECT_NEAR(last, 0.6f + (286.0f + 36.0f) / 290.0f, 3.0f * DT);
    EXPECT_FALSE(weak.get());
    EXPECT_LT(t, 4.0f);
    p.exit(*boss);
}

TEST_F(Puntillista, ColumnsWithNoParentNeverFallAndTheAttackEndsByItsLimit) {
    auto made = std::make_unique<MadamePuntillistaBoss>();
    made->services = services;
    made->player = WeakRef<LevelHero>(hero);
    MadamePuntillistaBoss* boss = world->add_child(std::move(made));
    boss->arena_left = 0.0f;
    boss->arena_right = 640.0f;
    boss->floor_top = 320.0f;
    step();
    // Taken out of the level: her columns have nowhere to go.
    std::unique_ptr<Node> alone = world->remove_child(boss);
    auto d = packaged_copy<MadamePuntillistaData>();
    // With a count of 1 only the hero's own column is chosen, so there is a single column to
    // follow.
    d->sky_count = 1;
    boss->pd = d;
    PuntillistaSkyPattern p;
    p.enter(*boss);
    EXPECT_EQ(p.cols.size(), 1u);
    float t = 0.0f;
    // Only the pattern is ticked here. The column stays in WARN and never lands, so the attack can
    // end only by its own limit of 4 s. `alone` keeps the boss alive meanwhile, since the world no
    // longer owns her.
    while (!p.is_done() && t < 6.0f) {
        p.tick(*boss, DT);
        t += DT;
    }
    EXPECT_NEAR(t, 4.0f, 1.5f * DT);
    ASSERT_EQ(p.columns.size(), 1u);
    EXPECT_EQ(p.columns.front().get()->state, PuntillistaSkyColumn::State::WARN);
    p.exit(*boss);
    EXPECT_TRUE(p.columns.empty());
}

TEST_F(Puntillista, AStunDuringTheDissolveShowsHerHurtThenIdle) {
    LevelRoom* room = add_garden_room(arena_rows());
    auto* boss = dynamic_cast<MadamePuntillistaBoss*>(room->boss.get());
    ASSERT_TRUE(boss);
    hero->place_at(Vec2{120.0f, 300.0f});
    fight(*boss, true);
    // The fight may already have begun an attack of its own; it is dropped so that the dissolve is
    // the one running.
    boss->abort_pattern();
    boss->start_pattern(PuntillistaDissolvePattern::ID);
    step(6);  // fading
    ASSERT_LT(boss->sprite_alpha, 1.0f);
    // Gold leaf is her weakness, so this hit also stuns. Her opacity and pose are checked without
    // a step in between: the hit itself must end the fade, or she would stay half transparent
    // through the stun.
    EXPECT_TRUE(boss->take_hit(pigment_hit(1, "hoja_oro")));
    EXPECT_TRUE(boss->is_stunned());
    EXPECT_FALSE(boss->vanished);
    EXPECT_FLOAT_EQ(boss->sprite_alpha, 1.0f);
    EXPECT_EQ(boss->pose, MadamePuntillistaBoss::HURT);
    while (boss->is_stunned()) step();
    EXPECT_EQ(boss->pose, MadamePuntillistaBoss::IDLE) << "the step the stun runs out";
}

TEST_F(Puntillista, AResetFreesHerDotsAndColumns) {
    LevelRoom* room = add_garden_room(arena_rows());
    auto* boss = dynamic_cast<MadamePuntillistaBoss*>(room->boss.get());
    ASSERT_TRUE(boss);
    fight(*boss, true);
    boss->abort_pattern();
    boss->start_pattern(PuntillistaSkyPattern::ID);
    step();
    // This second pattern is entered by hand beside the sky attack she is running. The reset must
    // therefore also free dots thrown by a pattern that is not her current one.
    PuntillistaParasolPattern ring;
    ring.enter(*boss);
    while (ring.state == PuntillistaParasolPattern::S::WARN) ring.tick(*boss, DT);
    EXPECT_FALSE(all<PuntillistaSkyColumn>(*room).empty());
    EXPECT_FALSE(all<PuntillistaRingDot>(*room).empty());
    boss->reset();
    step();
    EXPECT_TRUE(all<PuntillistaSkyColumn>(*room).empty());
    EXPECT_TRUE(all<PuntillistaRingDot>(*room).empty());
}

}  // namespace
}  // namespace kelvo::test
