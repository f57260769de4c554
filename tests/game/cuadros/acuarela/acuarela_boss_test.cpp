// The watercolour boss: its rain blocks, its wave, the dive that hides it, the stun pose, a reset
// mid-shower, and a whole fight in its arena that restores the watercolour.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/bosses/boss_encounter.h"
#include "game/bosses/enemy_wave.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/acuarela/boss/acuarela.h"
#include "game/cuadros/acuarela/boss/acuarela_patterns.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Builds rooms whose boss is the watercolour and hands it over with a chosen pattern running. The
// casts give null for another boss, so callers assert the pointer before using it.
class AcuarelaTest : public BossTest {
protected:
    // The cell is given as column 30, row 19.
    LevelRoom* add_acuarela_room() { return add_room(arena_rows({{{30, 19}, 'W'}})); }
    Acuarela* acuarela_of(LevelRoom& room) { return dynamic_cast<Acuarela*>(room.boss.get()); }
    // The boss fighting with the pattern `id` just started.
    Acuarela* fighting_with(const char* id) {
        LevelRoom* room = add_acuarela_room();
        Acuarela* a = acuarela_of(*room);
        if (!a) return nullptr;
        fight(*a);
        // Whatever the fight may have begun is dropped first, so the pattern running on return is
        // the one asked for.
        a->abort_pattern();
        a->start_pattern(id);
        return a;
    }
};

// Each row forces where the gap falls and lists the block starts that remain. With columns 2 to 37
// and a draw of 8, the gap covers 10 to 12. Blocks of 2 starting at 10 and 12 touch it, leaving 2
// to 8 and 14 to 36.
TEST_F(AcuarelaTest, RainBlocksKeepClearOfTheGapAndStartOnTheBlockGrid) {
    struct Case {
        const char* name;
        int first, last, count, block, hole;
        // A gap start forced by the first draw, and the candidates it leaves.
        uint32_t gap_draw;
        std::vector<int> candidates;
    };
    std::vector<int> wide{2, 4, 6, 8};
    for (int s = 14; s <= 36; s += 2) wide.push_back(s);
    const Case cases[] = {
        {"36 columns, blocks of 2, a gap of 3 at column 10", 2, 37, 6, 2, 3, 8, wide},
        {"a gap at the start of the floor", 0, 9, 6, 2, 3, 0, {4, 6, 8}},
        {"more blocks asked for than fit", 0, 7, 9, 2, 2, 6, {0, 2, 4}},
        {"blocks of 3 leave a short end unused", 0, 10, 2, 3, 1, 3, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of places the gap can start: 37 - 2 + 1 - 3 + 1 = 34 for the wide case. The
        // floor of 1 keeps the modulus below from dividing by zero.
        const uint32_t span = static_cast<uint32_t>(std::max(1, c.last - c.first + 1 - c.hole + 1));
        // Looks for a 24-bit k whose 32-bit draw, k * 256, leaves the wanted remainder. For a span
        // of 34 and a draw of 8 that is k = 8, since 2048 % 34 = 8. A new row needs a gap_draw
        // that multiples of 256 can reach: with an even span an odd one is never found and the
        // loop does not end.
        uint32_t k = 0;
        while ((k << 8) % span != c.gap_draw) ++k;
        // Dividing by 2^24 turns k into the fraction that matches that draw, and a float holds
        // such fractions exactly, so the remainder found above is not lost to rounding.
        Rng rng = rng_drawing(static_cast<float>(k) / 16777216.0f);
        const std::vector<int> blocks = Acuarela::choose_rain_blocks(c.first, c.last, c.count, c.block, c.hole, rng);
        // The count is a ceiling, not a promise: 6 of the 16 wide candidates are taken, but 9
        // asked for where only 3 fit gives 3.
        EXPECT_EQ(blocks.size(), std::min<size_t>(static_cast<size_t>(c.count), c.candidates.size()));
        EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end()));
        for (int b : blocks) EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), b), c.candidates.end()) << b;
        // When the count covers the whole pool, chance has nothing left to decide and the result
        // can be compared exactly.
        if (c.candidates.size() <= static_cast<size_t>(c.count)) {
            EXPECT_EQ(blocks, c.candidates);
        }
    }
    // Over many seeds every block start of the wide case shows up, and those touching the gap never.
    std::set<int> all;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Rng rng(seed);
        for (int b : Acuarela::choose_rain_blocks(2, 37, 6, 2, 3, rng)) all.insert(b);
    }
    // Blocks of 2 over columns 2 to 37 can start at 2, 4, and so on up to 36, which makes 18
    // starts.
    EXPECT_EQ(all.size(), 18u);
}

TEST_F(AcuarelaTest, TheWaveLeavesAfterItsWarningAndEndsBeyondTheWallAhead) {
    hero->place_at(Vec2{100.0f, 300.0f});
    Acuarela* a = fighting_with(AcuarelaWavePattern::ID);
    ASSERT_TRUE(a);
    auto* p = dynamic_cast<AcuarelaWavePattern*>(a->pattern.get());
    ASSERT_TRUE(p);
    // The hero stands at x 100, to the left of the boss, so the wave has to head left.
    EXPECT_EQ(p->dir, -1);
    EXPECT_EQ(a->pose, "acuarela/wave");
    // Brackets the 0.6 s warning, 36 steps at 60 a second: no wave after 34 steps, one present
    // after 37. The margin absorbs rounding in the timer.
    step(static_cast<int>(0.6f * 60.0f) - 2);
    EXPECT_TRUE(tree.nodes_in_group(EnemyWave::GROUP).empty());
    step(3);
    EnemyWave* wave = p->wave.get();
    ASSERT_TRUE(wave);
    // Going left, the wave's limit lies 8 px past the arena's left edge, so it crosses the whole
    // floor before ending.
    EXPECT_FLOAT_EQ(wave->bound_x, a->arena_left - 8.0f);
    EXPECT_FLOAT_EQ(wave->global_position().y, a->floor_top - 10.0f);
    // The cap turns a pattern that never finishes into a failed check below instead of a hang.
    for (int i = 0; i < 600 && a->pattern; ++i) step();
    EXPECT_FALSE(a->pattern);
    EXPECT_EQ(a->pose, "acuarela/idle");
    EXPECT_FALSE(hero->hurts.empty());  // the wave ran through the hero standing in its way
}

TEST_F(AcuarelaTest, HiddenInTheDiveItCannotBeHurtAndSurgesWhereTheHeroStood) {
    hero->place_at(Vec2{200.0f, 300.0f});
    Acuarela* a = fighting_with(AcuarelaDive::ID);
    ASSERT_TRUE(a);
    auto* dive = dynamic_cast<AcuarelaDive*>(a->pattern.get());
    ASSERT_TRUE(dive);
    // This loop ends on a change of state or after 60 steps. The assertion after it tells the two
    // apart.
    for (int i = 0; i < 60 && dive->state == AcuarelaDive::S::SINK; ++i) step();
    ASSERT_EQ(dive->state, AcuarelaDive::S::WARN);
    EXPECT_TRUE(a->vanished);
    EXPECT_FALSE(a->can_be_hurt());
    EXPECT_EQ(a->collision_layer(), 0u);  // shots pass through
    const int before = a->health;
    // The refused hit must report false as well as leave health alone, since the return value is
    // what tells the caller that nothing landed.
    EXPECT_FALSE(a->take_hit(hit(3)));
    EXPECT_EQ(a->health, before);
    // The target is the hero's x when the warning starts. The hero then moves to 500, and the boss
    // still surfaces at 200, so the puddle does not follow.
    EXPECT_FLOAT_EQ(dive->target_x, 200.0f);
    hero->place_at(Vec2{500.0f, 300.0f});  // leaving the puddle in time
    // Drops earlier hurts, so the empty list checked after the surge speaks only for the time
    // since the hero left the puddle.
    hero->hurts.clear();
    for (int i = 0; i < 60 && dive->state == AcuarelaDive::S::WARN; ++i) step();
    ASSERT_EQ(dive->state, AcuarelaDive::S::EMERGE);
    EXPECT_FLOAT_EQ(a->global_position().x, 200.0f);
    EXPECT_FALSE(a->vanished);
    // Touching the boss hurts while it surges up, and that must be switched off again once the
    // pattern is over.
    EXPECT_TRUE(a->contact_active());
    EXPECT_TRUE(hero->hurts.empty());
    for (int i = 0; i < 60 && a->pattern; ++i) step();
    EXPECT_FALSE(a->contact_active());
}

TEST_F(AcuarelaTest, AStunShowsTheHurtPoseUntilItEnds) {
    hero->place_at(Vec2{100.0f, 300.0f});
    Acuarela* a = fighting_with(AcuarelaRain::ID);
    ASSERT_TRUE(a);
    // Here a hit with this pigment is enough to stun. The stun must also discard the running rain
    // pattern, not pause it.
    ASSERT_TRUE(a->take_hit(pigment_hit(1, "trazo_carbon")));
    EXPECT_TRUE(a->is_stunned());
    EXPECT_EQ(a->pose, "acuarela/hurt");
    EXPECT_FALSE(a->pattern);
    // The pose is checked before each step, so every frame on which the boss is still stunned is
    // covered, up to the last.
    for (int i = 0; i < 300 && a->is_stunned(); ++i) {
        EXPECT_EQ(a->pose, "acuarela/hurt");
        step();
    }
    EXPECT_EQ(a->pose, "acuarela/idle");
    EXPECT_FALSE(a->pattern);  // idle again before the next pattern
}

TEST_F(AcuarelaTest, AResetMidShowerFreesTheBlocksAndTheWave) {
    hero->place_at(Vec2{100.0f, 300.0f});
    Acuarela* a = fighting_with(AcuarelaRain::ID);
    ASSERT_TRUE(a);
    auto* rain = dynamic_cast<AcuarelaRain*>(a->pattern.get());
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->cols.size(), 6u);
    step(40);  // some blocks falling
    // This wave is put into the world by hand and the rain pattern holds no pointer to it. The
    // reset has to clear it anyway, not just what the current pattern threw.
    auto w = std::make_unique<EnemyWave>();
    world->add_child(std::move(w));
    // Makes sure some blocks exist before the reset, otherwise the empty group afterwards would
    // prove nothing.
    ASSERT_FALSE(tree.nodes_in_group(Viruta::GROUP).empty());
    a->reset();
    // The groups are counted one step after the reset, which gives nodes queued for removal time
    // to go.
    step();
    EXPECT_TRUE(tree.nodes_in_group(Viruta::GROUP).empty());
    EXPECT_TRUE(tree.nodes_in_group(EnemyWave::GROUP).empty());
    EXPECT_EQ(a->mode, Mode::WAITING);
}

TEST_F(AcuarelaTest, AScriptedHeroBeatsTheWatercolourAndItsDefeatCountsForThePainting) {
    LevelRoom* room = add_acuarela_room();
    Acuarela* a = acuarela_of(*room);
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(a && enc);
    EXPECT_EQ(room->boss_contract->boss_id(), "acuarela");
    EXPECT_EQ(room->boss_contract->reward_pigment(), "lavado");
    int cleared = 0;
    enc->cleared.connect([&] { ++cleared; });
    hero->checkpoint = Vec2{24.0f, 300.0f};
    // fight() is not called in this test. The hero spends one step at x 24 and then moves to x
    // 120, and the encounter has to start the fight by itself.
    hero->place_at(Vec2{24.0f, 300.0f});
    step();
    hero->place_at(Vec2{120.0f, 300.0f});
    // The boss may be freed once beaten, so the loop and the checks go through a weak reference,
    // and "gone" counts as beaten just like "present but not alive".
    WeakRef<Acuarela> alive_ref(a);
    float t = 0.0f;
    for (int i = 0; i < 60 * 180 && alive_ref && alive_ref->alive(); ++i, t += DT) {
        // A hit is tried every 20 steps and skipped if the boss cannot be hurt at that moment.
        // Every sixth try (i = 0, 120, 240...) uses the pigment that stuns it. The others use the
        // base one.
        if (alive_ref->can_be_hurt() && i % 20 == 0) alive_ref->take_hit(pigment_hit(1, i % 120 == 0 ? "trazo_carbon" : "base"));
        step();
    }
    EXPECT_TRUE(!alive_ref || !alive_ref->alive());
    step();
    // Exactly one signal: the end of the fight must not be announced twice.
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace kelvo::test
