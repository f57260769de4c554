// The impasto puddle (ticks, the three-puddle limit) and the heavy swing's shockwave.

#include <gtest/gtest.h>

#include <set>

#include "game/weapons/impasto_puddle.h"
#include "game/weapons/impasto_shockwave.h"
#include "weapon_fixture.h"

namespace kelvo::test {
namespace {

// Puts practice bodies in a flat room, steps the simulation and reads the hits each body recorded.
// Puddles and waves vanish during those steps, so the tests hold them through WeakRef and take an
// empty reference as the end of the effect.
class Impasto : public WeaponFixture {};

TEST_F(Impasto, AFourthPuddlePushesOutTheOldest) {
    build(flat_room());
    std::vector<WeakRef<ImpastoPuddle>> made;
    for (int i = 0; i < 4; ++i) {
        made.emplace_back(ImpastoPuddle::spawn_at(level, Vec2{100.0f + 50.0f * i, FLAT_FLOOR}));
        // Spacing the spawns gives each puddle its own age: 20, 15, 10 and 5 steps at the checks.
        tick(5);
    }
    EXPECT_EQ(made[0].get(), nullptr);
    for (int i = 1; i < 4; ++i) EXPECT_NE(made[static_cast<size_t>(i)].get(), nullptr) << i;
    EXPECT_EQ(live_count<ImpastoPuddle>(), 3);
    EXPECT_EQ(ImpastoPuddle::spawn_at(nullptr, Vec2{}), nullptr);
}

TEST_F(Impasto, PuddleStrikesEveryBodyInItOncePerTickWithANewIdEachTime) {
    build(flat_room());
    auto* a = add_practice_body(*level, Vec2{195.0f, FLAT_FLOOR - 16.0f});
    auto* b = add_practice_body(*level, Vec2{210.0f, FLAT_FLOOR - 16.0f});
    auto* outside = add_practice_body(*level, Vec2{260.0f, FLAT_FLOOR - 16.0f});
    WeakRef<ImpastoPuddle> p(ImpastoPuddle::spawn_at(level, Vec2{200.0f, FLAT_FLOOR}));
    tick();
    EXPECT_EQ(a->hits.size(), 1u) << "the first tick comes in the first step";
    tick(200);
    EXPECT_EQ(p.get(), nullptr) << "dried";
    for (auto* body : {a, b}) {
        ASSERT_EQ(body->hits.size(), 5u);
        std::set<int64_t> ids;
        for (const auto& h : body->hits) {
            EXPECT_EQ(h.kind, "impasto_puddle");
            EXPECT_EQ(h.damage, 1);
            ids.insert(h.attack_id);
        }
        // The set drops repeated ids, so five entries from five hits mean no tick reused one.
        EXPECT_EQ(ids.size(), 5u);
    }
    EXPECT_EQ(a->hits[2].attack_id, b->hits[2].attack_id) << "one tick is one attack";
    EXPECT_TRUE(outside->hits.empty());
}

TEST_F(Impasto, ShockwaveStrikesOnceAndRunsThroughWalls) {
    build(flat_room());
    auto* body = add_practice_body(*level, Vec2{115.0f, 150.0f}, Vec2{30.0f, 32.0f});
    auto w = std::make_unique<ImpastoShockwave>();
    WeakRef<ImpastoShockwave> wave(add_weapon(std::move(w), Vec2{100.0f, 150.0f}));
    tick(6);
    EXPECT_EQ(body->hits.size(), 1u);
    EXPECT_EQ(body->hits[0].kind, "melee");
    // The wave must still be live here, after 6 steps, for its id to be read.
    EXPECT_EQ(body->hits[0].attack_id, wave.get()->attack_id());
    tick(20);
    EXPECT_EQ(wave.get(), nullptr);
    EXPECT_EQ(body->hits.size(), 1u);

    // Fired left into the wall at x < 16: it passes into and through it.
    auto back = std::make_unique<ImpastoShockwave>();
    back->direction = -1;
    ImpastoShockwave* bw = add_weapon(std::move(back), Vec2{40.0f, 150.0f});
    WeakRef<ImpastoShockwave> bref(bw);
    float last = 40.0f;
    while (bref.get()) {
        // Read before the step, because the wave may be gone after it; this keeps the last place
        // it was seen alive.
        last = bref.get()->global_position().x;
        tick();
    }
    // Below 0 is past the whole 16 px wall. The other bound caps the run at 52.8 px: 40 - 52.8 =
    // -12.8, with 0.01 for rounding.
    EXPECT_LT(last, 0.0f);
    EXPECT_GT(last, 40.0f - 52.8f - 0.01f);
}

}  // namespace
}  // namespace kelvo::test
