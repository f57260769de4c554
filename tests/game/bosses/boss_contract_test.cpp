// The boss contract: the phase rule, the choice of patterns, the damage of a hit, the mode machine
// with its stuns, the reset and the checks a record gets when the boss takes it.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/life_drop.h"
#include "game/enemies/splash.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/game/bosses/boss_tour_arena.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Adds nothing to BossTest; it gives the suite its name. GoogleTest builds a new fixture for each
// test, so the event list, the world and the hero start afresh in each, but not between the cases
// looped over inside one test.
class BossContract : public BossTest {};

// The phase is the last one whose fraction of maximum health lies strictly above the current
// share. With 24 health and a second phase at 0.5, 12 left is exactly one half and stays in phase
// 0, while 11 gives phase 1.
TEST_F(BossContract, ThePhaseFollowsHealthStrictlyBelowEachThreshold) {
    LogCapture quiet;  // the records out of order and without phases are told about
    struct Case {
        std::vector<float> fractions;
        int health;
        int phase;
    };
    // In the unordered list 12 of 24 is 0.5: not below 0.3 but below 0.6, so index 2 wins although
    // index 1 does not apply. An empty list must yield 0 rather than an index out of range.
    const Case cases[] = {
        {{1.0f, 0.5f}, 24, 0},
        {{1.0f, 0.5f}, 12, 0},
        {{1.0f, 0.5f}, 11, 1},
        {{1.0f, 0.5f}, 0, 1},
        {{1.0f, 0.6f, 0.3f}, 6, 2},
        {{}, 5, 0},
        // Listed out of order, the rule still takes the last phase above: the 0.3 one is skipped.
        {{1.0f, 0.3f, 0.6f}, 6, 2},
        {{1.0f, 0.3f, 0.6f}, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.health << " of " << c.fractions.size() << " phases");
        std::vector<BossPhase> phases;
        // The pattern id is filler, since only the fractions count here.
        for (float f : c.fractions) phases.push_back(BossPhase{f, {"a"}});
        StubBoss* boss = add_stub(record(24, phases));
        EXPECT_EQ(boss->phase_for_health(c.health), c.phase);
        // Freeing is deferred, so the step lets the boss leave the world before the next case adds
        // its own.
        boss->queue_free();
        step();
    }
}

// A blow of 18 leaves 6 of 24, a share of 0.25 that is below both 0.6 and 0.3, so the boss jumps
// from phase 0 to phase 2 in one hit.
TEST_F(BossContract, AHitThatSkipsPhasesAnnouncesOnlyTheLastOne) {
    StubBoss* boss = add_stub(record(24, {{1.0f, {"a"}}, {0.6f, {"b"}}, {0.3f, {"c"}}}));
    std::vector<int> announced;
    std::vector<float> shakes;
    boss->phase_changed.connect([&](int i) { announced.push_back(i); });
    boss->shake_requested.connect([&](float s) { shakes.push_back(s); });
    fight(*boss, true);
    ASSERT_TRUE(boss->pattern);
    EXPECT_TRUE(boss->take_hit(hit(18)));
    // Comparing the whole list checks two things at once: phase 1 is not announced in passing, and
    // phase 2 is announced a single time.
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(shakes, std::vector<float>{BossBase::PHASE_SHAKE});
    EXPECT_EQ(boss->mode, Mode::PHASE_CHANGE);
    EXPECT_FALSE(boss->pattern);
    // The running pattern is left through its exit, once, and not merely dropped; whatever a
    // pattern undoes there depends on it.
    EXPECT_EQ(count("exit a"), 1u);
    EXPECT_EQ(count("sfx boss_phase"), 1u);
    // The new phase's pattern follows the phase pause and the short delay after it.
    seconds(0.5 + 0.5 + 0.05);
    EXPECT_EQ(boss->mode, Mode::FIGHTING);
    ASSERT_TRUE(boss->pattern);
    EXPECT_EQ(boss->pattern->id, "c");
}

// After two equal picks in a row, one copy of that id is taken out of the pool before the draw.
// From {a, b} only b remains, so a run stops at 2; from {a, a, b} the pool is still {a, b}, so a
// third a can come up. A lone id is kept, or the pool would be empty.
TEST_F(BossContract, PatternChoiceDrawsFromTheSeededGeneratorAndAvoidsAThirdRepeat) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        bool third_repeat_possible;
    };
    const Case cases[] = {
        {"one id forever", {"a"}, true},
        {"two ids", {"a", "b"}, false},
        {"a doubled id beside another", {"a", "a", "b"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubBoss* boss = add_stub(record(24, {{1.0f, c.ids}}));
        boss->pattern_rng.set_seed(1234);
        // The mirror has the boss's seed and must advance in step with it: one next_u32 per
        // choice, even when the pool is down to a single id. A skipped or an extra draw on either
        // side would shift the picks that follow.
        Rng mirror(1234);
        std::string last;
        int run = 0, longest = 0;
        for (int i = 0; i < 300; ++i) {
            // The same rule worked by hand on a copy of the generator.
            std::vector<std::string> pool = c.ids;
            // The erase always finds its id: a repeat count of 2 means that last was already
            // picked, and it was picked from this same list.
            if (boss->repeat_count >= 2 && pool.size() > 1) pool.erase(std::find(pool.begin(), pool.end(), last));
            const std::string expected = pool[mirror.next_u32() % pool.size()];
            const std::string got = boss->choose_pattern_id();
            ASSERT_EQ(got, expected) << "choice " << i;
            // The run includes the current pick, so a fresh id counts 1. That is why the rule
            // above tests for 2 and not for 1.
            run = got == last ? run + 1 : 1;
            last = got;
            longest = std::max(longest, run);
            EXPECT_EQ(boss->last_pattern_id, got);
            EXPECT_EQ(boss->repeat_count, run);
        }
        if (c.third_repeat_possible)
            EXPECT_GE(longest, 3);
        else
            EXPECT_EQ(longest, 2);
        boss->queue_free();
        step();
    }
}

// The damage is multiplied by the pigment's factor, rounded, then raised to at least 1. So 3 at
// 0.5 is 1.5 and deals 2; 1 at 2.5 deals 3, where rounding halves to even would give 2; and 1 at
// 0.1 rounds to 0 but still deals 1.
TEST_F(BossContract, DamageRoundsHalvesAwayFromZeroAndNeverFallsBelowOne) {
    struct Case {
        const char* name;
        int damage;
        float multiplier;  // 0: the pigment is not listed
        int dealt;
        // Only a factor above 1 counts as a weakness; 1.0 and the resistances give neither the
        // signal nor the marker.
        bool weak;
    };
    const Case cases[] = {
        {"no damage, no weakness", 0, 0.0f, 1, false},
        {"a plain hit", 2, 0.0f, 2, false},
        {"listed at 1.0", 2, 1.0f, 2, false},
        {"a resistance", 3, 0.5f, 2, false},
        {"a resistance down to nothing", 1, 0.1f, 1, false},
        {"a weakness on a half", 1, 2.5f, 3, true},
        {"a weakness", 2, 1.5f, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = record(40, {{1.0f, {"a"}}});
        // Zero leaves the pigment out of the table altogether, so that case goes through the
        // lookup of an unlisted pigment instead of multiplying by 0.
        if (c.multiplier > 0.0f) data->weakness["lavado"] = c.multiplier;
        StubBoss* boss = add_stub(data);
        fight(*boss);
        int weak_signals = 0;
        boss->weakness_hit.connect([&](const HitInfo&) { ++weak_signals; });
        std::vector<int> healths;
        boss->health_changed.connect([&](int h, int) { healths.push_back(h); });
        EXPECT_TRUE(boss->take_hit(pigment_hit(c.damage, "lavado")));
        EXPECT_EQ(boss->health, 40 - c.dealt);
        // One hit sends one health signal, and it carries the health after the damage.
        EXPECT_EQ(healths, std::vector<int>{40 - c.dealt});
        EXPECT_EQ(weak_signals, c.weak ? 1 : 0);
        EXPECT_EQ(boss->weak_marker_t > 0.0f, c.weak);
        boss->queue_free();
        step();
    }
}

// begin_fight acts only in the waiting mode, and hits count only in the fighting mode. The test
// walks through the modes in order and tries both calls along the way.
TEST_F(BossContract, TheFightStartsOnlyFromWaitingAndHitsOutsideItLeaveNoTrace) {
    StubBoss* boss = add_stub(record(8, {{1.0f, {"a"}}, {0.5f, {"b"}}}));
    // Beyond the refused return value, this checks that health, the flash and the event list are
    // untouched, so a refused hit makes no sound either.
    auto refused_without_trace = [&](const char* when) {
        SCOPED_TRACE(when);
        const size_t mark = events.size();
        const int health = boss->health;
        EXPECT_FALSE(boss->take_hit(hit(3)));
        EXPECT_EQ(boss->health, health);
        EXPECT_FALSE(boss->is_flashing());
        EXPECT_EQ(events_since(mark), std::vector<std::string>{});
    };
    refused_without_trace("waiting");
    int presentations = 0;
    boss->presentation_started.connect([&] { ++presentations; });
    boss->begin_fight();
    EXPECT_EQ(boss->mode, Mode::PRESENTING);
    seconds(0.3);
    refused_without_trace("presenting");
    boss->begin_fight();  // ignored: the presentation keeps its clock
    EXPECT_EQ(presentations, 1);
    EXPECT_EQ(count("sfx boss_intro"), 1u);
    // The two waits add up to 0.55 s, just past the presentation's end. Had the second begin_fight
    // restarted the clock, only 0.25 s would have run and the boss would still be presenting.
    seconds(0.25);
    EXPECT_EQ(boss->mode, Mode::FIGHTING);
    EXPECT_FALSE(boss->pattern);  // the first pattern waits 0.6 s
    seconds(0.65);
    ASSERT_TRUE(boss->pattern);
    EXPECT_EQ(count("sfx warning_bubble"), 1u);
    boss->begin_fight();
    EXPECT_EQ(boss->mode, Mode::FIGHTING);
    EXPECT_TRUE(boss->take_hit(hit(4)));  // 4 of 8 is not below one half
    EXPECT_EQ(boss->mode, Mode::FIGHTING);
    // This takes it from 4 to 3 of 8, a share of 0.375, the first value strictly below one half.
    EXPECT_TRUE(boss->take_hit(hit(1)));
    EXPECT_EQ(boss->mode, Mode::PHASE_CHANGE);
    // The wait must also stay shorter than the phase change itself, or the next hit would land in
    // a fight that had resumed.
    seconds(0.15);  // the flash of the hit that raised the phase is over
    refused_without_trace("changing phase");
}

// A blow of 5 against 3 health reports 0 and not -2. The three signals write into one list, so
// their relative order is checked too: listeners see the empty health bar before they hear of the
// death.
TEST_F(BossContract, TheKillingHitReportsZeroHealthBeforeTheDeathAndTheDefeat) {
    StubBoss* boss = add_stub(record(3, {{1.0f, {"a"}}}));
    fight(*boss, true);
    std::vector<std::string> order;
    boss->health_changed.connect([&](int h, int m) { order.push_back("health " + std::to_string(h) + "/" + std::to_string(m)); });
    boss->died.connect([&](EnemyBase*) { order.push_back("died"); });
    boss->defeated.connect([&](BossBase*) { order.push_back("defeated"); });
    // Marking the list just before the blow keeps the sounds and pattern events of the fight's
    // start out of the checks below.
    const size_t mark = events.size();
    EXPECT_TRUE(boss->take_hit(hit(5)));
    EXPECT_EQ(order, (std::vector<std::string>{"health 0/3", "died", "defeated"}));
    EXPECT_EQ(boss->mode, Mode::DEFEATED);
    EXPECT_EQ(boss->health, 0);
    const std::vector<std::string> after = events_since(mark);
    EXPECT_NE(std::find(after.begin(), after.end(), "exit a"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "sfx boss_die"), after.end());
    // The boss's death sound takes the place of the common enemy one; it is not played on top of
    // it.
    EXPECT_EQ(std::count(after.begin(), after.end(), "sfx enemy_die"), 0);
    // The defeated boss still exists until the step below, so its mode can be read here; after
    // that step the pointer must not be used.
    boss->begin_fight();
    EXPECT_EQ(boss->mode, Mode::DEFEATED);
    step();
    // Three splashes and no loot; the boss is gone.
    EXPECT_EQ(children_of<Splash>(*world), 3u);
    EXPECT_EQ(children_of<LifeDrop>(*world), 0u);
    EXPECT_EQ(children_of<StubBoss>(*world), 0u);
}

// A weakness hit stuns only if the boss is fighting, no cooldown is running and the hit does not
// raise the phase. The blocks share one record: a factor of 2, a stun of 1 s and a cooldown of 3
// s.
TEST_F(BossContract, StunsFollowWeaknessHitsOnlyWhenFightingWithoutCooldownOrNewPhase) {
    auto data = record(40, {{1.0f, {"a"}}, {0.5f, {"b"}}});
    data->weakness["lavado"] = 2.0f;
    data->weakness_stun = 1.0f;
    data->weakness_stun_cooldown = 3.0f;

    {
        SCOPED_TRACE("a weakness hit stuns, then the cooldown only shows the marker");
        StubBoss* boss = add_stub(data);
        fight(*boss, true);
        EXPECT_TRUE(boss->take_hit(pigment_hit(1, "lavado")));
        EXPECT_FLOAT_EQ(boss->stun_t, 1.0f);
        EXPECT_FALSE(boss->pattern);
        EXPECT_EQ(count("exit a"), 1u);
        EXPECT_EQ(count("stunned"), 1u);
        // A stunned boss does no harm by touch.
        EXPECT_FALSE(boss->contact_active());
        seconds(1.02);
        EXPECT_FLOAT_EQ(boss->stun_t, 0.0f);
        // The stun ends into a full recovery pause, still within the cooldown.
        EXPECT_FALSE(boss->pattern);
        // The marker is put out by hand so that finding it lit again can only be the work of the
        // second hit.
        boss->weak_marker_t = 0.0f;
        EXPECT_TRUE(boss->take_hit(pigment_hit(1, "lavado")));
        EXPECT_GT(boss->weak_marker_t, 0.0f);
        EXPECT_FLOAT_EQ(boss->stun_t, 0.0f);
        EXPECT_EQ(count("stunned"), 1u);
        boss->queue_free();
        step();
    }
    {
        SCOPED_TRACE("a weakness hit that raises the phase does not stun");
        // The counts run over the whole test, so the stun of the block above would otherwise be
        // counted here.
        events.clear();
        StubBoss* boss = add_stub(data);
        fight(*boss, true);
        EXPECT_TRUE(boss->take_hit(pigment_hit(11, "lavado")));  // 22 off: 18 of 40 is below 0.5
        EXPECT_EQ(boss->mode, Mode::PHASE_CHANGE);
        EXPECT_FLOAT_EQ(boss->stun_t, 0.0f);
        EXPECT_EQ(count("stunned"), 0u);
        boss->queue_free();
        step();
    }
    {
        SCOPED_TRACE("a new phase during a stun leaves the stun to run out after it");
        events.clear();
        StubBoss* boss = add_stub(data);
        fight(*boss, true);
        EXPECT_TRUE(boss->take_hit(pigment_hit(1, "lavado")));
        seconds(0.25);
        // About 0.75 s of the stun remain. The phase change must not use them up.
        const float left = boss->stun_t;
        EXPECT_TRUE(boss->take_hit(hit(20)));  // 18 of 40
        EXPECT_EQ(boss->mode, Mode::PHASE_CHANGE);
        EXPECT_FLOAT_EQ(boss->stun_t, left);
        seconds(0.5);
        EXPECT_EQ(boss->mode, Mode::FIGHTING);
        // The rest of the stun, then the recovery pause, then the new phase's pattern.
        seconds(left - 0.05);
        // This shows that the stun stood still during the phase change. Had it kept running, about
        // 0.25 s would have been left when the fight resumed, and this wait of some 0.7 s would
        // have emptied it.
        EXPECT_GT(boss->stun_t, 0.0f);
        EXPECT_FALSE(boss->pattern);
        seconds(0.1);
        EXPECT_FLOAT_EQ(boss->stun_t, 0.0f);
        EXPECT_FALSE(boss->pattern);
        seconds(0.5);
        ASSERT_TRUE(boss->pattern);
        EXPECT_EQ(boss->pattern->id, "b");
    }
}

// The tick of a pattern may reset or kill its own boss, which ends that pattern while its code is
// still running. The boss must survive that, call the exit once and not go on as if the pattern
// were still there.
TEST_F(BossContract, APatternWhoseTickEndsTheFightIsDroppedSafely) {
    struct Case {
        const char* name;
        std::function<void(BossBase&)> end;
        Mode mode;
    };
    const Case cases[] = {
        {"a reset, as when its blow kills the hero", [](BossBase& b) { b.reset(); }, Mode::WAITING},
        {"the boss's own defeat", [](BossBase& b) { b.die(); }, Mode::DEFEATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        StubBoss* boss = add_stub(record(10, {{1.0f, {"a"}}}));
        fight(*boss, true);
        ASSERT_TRUE(boss->pattern);
        boss->during_tick = c.end;
        // The pattern begun by fight is discarded directly, without its exit, so the single "exit
        // a" counted below belongs to the second one.
        boss->pattern.reset();  // the next pattern carries the ending
        boss->start_pattern("a");
        // The raw pointer may dangle after the step; the weak reference tells whether the boss is
        // still there.
        WeakRef<StubBoss> still(boss);
        step();
        EXPECT_EQ(count("exit a"), 1u);
        if (c.mode == Mode::DEFEATED) {
            EXPECT_EQ(still.get(), nullptr);
            EXPECT_EQ(count("sfx boss_die"), 1u);
            // The defeated boss has already been deleted, so the freeing at the end of the loop
            // must not touch it.
            continue;
        }
        ASSERT_TRUE(still.get());
        EXPECT_EQ(boss->mode, c.mode);
        EXPECT_FALSE(boss->pattern);
        boss->queue_free();
        step();
    }
}

// The two hits take 2 and then 4 of 10 health, leaving 4, below one half. The boss is therefore
// stunned, marked, in phase 1 and away from home when the reset comes, so each field checked has
// something to restore.
TEST_F(BossContract, AResetRestoresEverythingButTheGeneratorAndTheWeakness) {
    auto data = record(10, {{1.0f, {"a", "b"}}, {0.5f, {"c"}}});
    data->weakness["lavado"] = 2.0f;
    data->weakness_stun = 2.0f;
    StubBoss* boss = add_stub(data, Vec2{300.0f, 300.0f});
    const Vec2 home = boss->home;
    fight(*boss, true);
    boss->take_hit(pigment_hit(1, "lavado"));  // a stun and the marker
    boss->take_hit(hit(4));                    // phase 1
    boss->set_global_position(Vec2{500.0f, 250.0f});
    boss->weakness["trazo_carbon"] = 3.0f;  // swapped mid-fight: a reset leaves it
    // The generator's state is kept on purpose out of the reset: the next fight goes on with the
    // sequence instead of replaying the same choices.
    const uint64_t rng_state = boss->pattern_rng.state();
    std::vector<int> healths;
    boss->health_changed.connect([&](int h, int) { healths.push_back(h); });
    int resets_seen_health_at = -1;
    boss->reset();
    // The -1 stands for no signal at all, so the check tells a silent reset from one that reports
    // the full health.
    resets_seen_health_at = healths.empty() ? -1 : healths.back();
    EXPECT_EQ(boss->health, 10);
    EXPECT_EQ(resets_seen_health_at, 10);
    EXPECT_EQ(boss->mode, Mode::WAITING);
    EXPECT_EQ(boss->phase_index, 0);
    EXPECT_EQ(boss->last_pattern_id, "");
    EXPECT_EQ(boss->repeat_count, 0);
    EXPECT_FLOAT_EQ(boss->stun_t, 0.0f);
    EXPECT_FLOAT_EQ(boss->weak_marker_t, 0.0f);
    EXPECT_FALSE(boss->is_flashing());
    EXPECT_FALSE(boss->pattern);
    // Home, stood on the arena's floor.
    EXPECT_EQ(boss->global_position(), (Vec2{home.x, boss->rest_y()}));
    EXPECT_EQ(boss->pattern_rng.state(), rng_state);
    EXPECT_FLOAT_EQ(boss->multiplier_for("trazo_carbon"), 3.0f);
    // The next fight begins as the first did: presentation, phase 0, a stun available at once.
    fight(*boss, true);
    EXPECT_EQ(count("sfx boss_intro"), 2u);
    ASSERT_TRUE(boss->pattern);
    // Pattern c belongs to phase 1 alone, so drawing it here would mean the phase had survived the
    // reset.
    EXPECT_NE(boss->pattern->id, "c");
    EXPECT_TRUE(boss->take_hit(pigment_hit(1, "lavado")));
    // A cooldown carried over from the first fight would leave this hit with the marker and no
    // stun.
    EXPECT_GT(boss->stun_t, 0.0f);
}

// Unknown ids are dropped from each phase. A phase left empty takes the patterns of the one before
// it, and the first takes those of the boss's own record: {zeta} then {c} becomes b, c, while
// {zeta, a} then {omega} becomes a, a. Phases out of order are reported but kept as listed.
TEST_F(BossContract, ABrokenRecordIsToldOnceAndTheBossStillFights) {
    struct Case {
        const char* name;
        std::vector<BossPhase> phases;
        // The piece "zeta\", \"omega" spans two ids, so it matches only if one line names the
        // unknown ids of both phases together.
        const char* told;              // a piece of the one line
        std::vector<std::string> ids;  // what each phase fights with afterwards
    };
    const Case cases[] = {
        {"no phases", {}, "no tiene fases", {"b"}},
        {"phases out of order", {{1.0f, {"a"}}, {0.2f, {"b"}}, {0.6f, {"c"}}}, "de mayor a menor", {"a", "b", "c"}},
        {"unknown ids", {{1.0f, {"zeta", "a"}}, {0.5f, {"omega"}}}, "zeta\", \"omega", {"a", "a"}},
        {"a first phase with only unknown ids", {{1.0f, {"zeta"}}, {0.5f, {"c"}}}, "zeta", {"b", "c"}},
    };
    auto own = record(10, {{1.0f, {"b"}}});
    // With no source on the fallback record, a line that names a file can only mean the faulty
    // one.
    own->source.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Built by hand because both records and the services must be in place before add_child,
        // when the boss takes its record and checks it.
        auto boss = std::make_unique<StubBoss>(events);
        boss->own = own;
        boss->boss_data = record(10, c.phases);
        boss->services = services;
        boss->feedback = feedback;
        boss->set_position(Vec2{320.0f, 300.0f});
        StubBoss* raw = world->add_child(std::move(boss));
        EXPECT_EQ(log.count("jefe_de_prueba.json"), 1u) << log.all();
        EXPECT_EQ(log.count(c.told), 1u) << log.all();
        ASSERT_EQ(raw->phases.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(raw->phases[i].patterns, std::vector<std::string>{c.ids[i]});
        fight(*raw, true);
        ASSERT_TRUE(raw->pattern);
        EXPECT_EQ(raw->pattern->id, c.ids.front());
        raw->queue_free();
        step();
    }
}

// The message is held back after the first time, although the boss keeps fighting for seconds with
// nothing to run. A reset lifts that, so the second fight brings the count to 2.
TEST_F(BossContract, ABossWithNothingToRunSaysSoOncePerFight) {
    LogCapture log;
    StubBoss* boss = add_stub(record(10, {{1.0f, {"a"}}}));
    // Emptied only after the boss was added, so the record passed its check and the lack shows up
    // when a pattern is to be chosen.
    boss->known.clear();  // its kind no longer makes the pattern the record names
    fight(*boss);
    seconds(3.0);
    EXPECT_FALSE(boss->pattern);
    EXPECT_EQ(boss->mode, Mode::FIGHTING);
    EXPECT_EQ(log.count("ningún patrón"), 1u) << log.all();
    boss->reset();
    fight(*boss);
    seconds(1.0);
    EXPECT_EQ(log.count("ningún patrón"), 2u) << log.all();
}

}  // namespace
}  // namespace kelvo::test

namespace kelvo::test {
namespace {

TEST(BossRecord, AFileRecordReadsEveryFieldAndRefusesOtherKinds) {
    LogCapture log;
    std::shared_ptr<const BossData> d = load_boss_record<BossData>(BossTest::fixture_path("ejemplo_jefe.json"));
    EXPECT_FALSE(d->unread);
    EXPECT_EQ(d->display_name, "Boceto de Prueba");
    EXPECT_EQ(d->boss_id, "_ejemplo");
    EXPECT_EQ(d->max_health, 9);
    EXPECT_EQ(d->size, (Vec2{32.0f, 40.0f}));
    ASSERT_EQ(d->phases.size(), 2u);
    EXPECT_FLOAT_EQ(d->phases[1].hp_fraction, 0.5f);
    // The repeated id must not be merged into one: a doubled id weighs twice in the draw.
    EXPECT_EQ(d->phases[1].patterns, (std::vector<std::string>{"salto_ejemplo", "salto_ejemplo"}));
    EXPECT_FLOAT_EQ(d->weakness.at("base"), 3.0f);
    EXPECT_FLOAT_EQ(d->weakness_stun, 1.2f);
    EXPECT_NE(d->source.find("ejemplo_jefe.json"), std::string::npos);
    // A sound record loads without a word, so any line in the log points to a field that was
    // refused.
    EXPECT_EQ(log.lines.size(), 0u) << log.all();
    // A painting definition is not a boss record: the defaults stand in for it.
    EXPECT_TRUE(load_boss_record<BossData>(test::ejemplo_record())->unread);
    EXPECT_EQ(log.count("_ejemplo/cuadro.json"), 1u) << log.all();
}

}  // namespace
}  // namespace kelvo::test

namespace kelvo::test {
namespace {

// A touch hurts once and then grants a grace that ends when the hero leaves the body or when
// BODY_GRACE_MAX runs out. The hero is pushed away from attacker_x, so the boss reports its own
// centre in the open and a point on the wall's side when a wall is close behind the hero.
TEST_F(BossContract, TheBodyStrikesAHeroOnlyOnceUntilItIsOutAndPushesItOffAWall) {
    // A floor on row 20 (its top at y 320) and a wall at column 39 (its face at x 624).
    RoomRows rows = grid(40, 22, 20, {});
    for (auto& row : rows) row[39] = '#';
    add_room(rows);
    auto data = record(40, {{1.0f, {"a"}}});
    StubBoss* boss = add_stub(data, Vec2{320.0f, 304.0f});
    // A pattern this long outlasts the whole test, and harm from time 0 keeps the body active
    // throughout, so only the grace decides who is struck.
    boss->pattern_length = 60.0f;
    boss->hurt_from = 0.0f;
    fight(*boss, true);
    step();
    ASSERT_TRUE(boss->contact_active());
    // Fixed now, from where the boss stands at this point; it does not follow the boss when it is
    // moved further down.
    const float inside = boss->global_position().x + 20.0f;
    const float y = 300.0f;

    hero->place_at(Vec2{inside, y});
    step();
    ASSERT_EQ(hero->hurts.size(), 1u);
    EXPECT_FLOAT_EQ(hero->hurts[0].attacker_x, boss->global_position().x) << "in the open: pushed away from the boss";
    step(30);
    EXPECT_EQ(hero->hurts.size(), 1u) << "still inside the body: spared";
    hero->place_at(Vec2{inside + 200.0f, y});
    // The step with the hero outside is what ends the grace. Moving it out and back within one
    // frame would go unnoticed.
    step();
    hero->place_at(Vec2{inside, y});
    step();
    EXPECT_EQ(hero->hurts.size(), 2u) << "out and in again: struck";
    // Kept inside, the body spares the hero no longer than BODY_GRACE_MAX.
    seconds(BossBase::BODY_GRACE_MAX + 0.05);
    EXPECT_EQ(hero->hurts.size(), 3u);

    // Against the wall, with the body on its other side, the blow pushes the hero past the boss: it
    // comes from a point on the wall's side.
    hero->place_at(Vec2{inside + 200.0f, y});
    step();
    boss->set_global_position(Vec2{590.0f, boss->global_position().y});
    // The wall's face less 12 and 4 px puts the hero at x 608, to the right of the boss at 590. A
    // push from the boss's centre would drive it into the wall.
    const float by_the_wall = 624.0f - 12.0f - 4.0f;
    hero->place_at(Vec2{by_the_wall, y});
    step();
    ASSERT_EQ(hero->hurts.size(), 4u);
    EXPECT_GT(hero->hurts[3].attacker_x, by_the_wall);
    // A wall as far as the body is wide behind the hero counts too: a charge would press it there.
    hero->place_at(Vec2{100.0f, y});
    step();
    boss->set_global_position(Vec2{520.0f, boss->global_position().y});
    hero->place_at(Vec2{540.0f, y});
    step();
    ASSERT_EQ(hero->hurts.size(), 5u);
    // The hero at 540 is 84 px from the wall's face and right of the boss at 520, yet the blow
    // still comes from its right and throws it back to the left.
    EXPECT_GT(hero->hurts[4].attacker_x, 540.0f);
    // The blow just struck has filled the grace, so the zero after the reset is a real change.
    EXPECT_FLOAT_EQ(boss->body_grace_left(), BossBase::BODY_GRACE_MAX);
    boss->reset();
    EXPECT_FLOAT_EQ(boss->body_grace_left(), 0.0f) << "a new fight starts with no grace";
}

}  // namespace
}  // namespace kelvo::test
