// The rematch echo: its record from a painting's definition, its weakness and stun, its two
// patterns and what a reset clears.

#include <gtest/gtest.h>

#include "game/enemies/enemy_drop.h"
#include "game/records/cuadro_def.h"
#include "tests/game/cuadros/galeria/galeria_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;
using Dash = RematchEchoBoss::EchoDashPattern;
using Barrage = RematchEchoBoss::EchoBarragePattern;

// Common ground for the echo's tests: a painting definition to build it from and a way to put it
// straight into one chosen pattern.
class GaleriaRematchEcho : public GaleriaTest {
protected:
    // Returns a copy, so a test can change its fields without touching another's. The file has to
    // load, as the result is dereferenced at once.
    CuadroDef musa() { return *def_from("musa_rota_sin_jefe.json"); }
    // Opens the fight only if the boss is still waiting, then drops whatever pattern is running so
    // that `id` starts from its beginning.
    void start(RematchEchoBoss& boss, const std::string& id) {
        if (boss.mode == Mode::WAITING) fight(boss);
        boss.abort_pattern();
        boss.start_pattern(id);
    }
};

TEST_F(GaleriaRematchEcho, ItsRecordComesFromThePaintingDefinition) {
    const CuadroDef def = musa();
    RematchEchoBoss* echo = add_echo(def);
    ASSERT_TRUE(echo->boss_data);
    EXPECT_EQ(echo->boss_data->display_name, "Musa Rota");
    EXPECT_EQ(echo->boss_id(), "musa_rota");
    EXPECT_EQ(echo->reward_pigment(), "");
    EXPECT_EQ(echo->max_health, 24);
    EXPECT_EQ(echo->contact_damage, 2);
    EXPECT_EQ(echo->size, (Vec2{44.0f, 68.0f}));
    // The decltype lets the expected pair take the field's own type; 3.0 is the factor by which
    // that pigment's damage is multiplied.
    EXPECT_EQ(echo->weakness, (decltype(echo->weakness){{"trazo_carbon", 3.0f}}));
    ASSERT_EQ(echo->phases.size(), 1u);
    EXPECT_EQ(echo->phases[0].patterns, (std::vector<std::string>{Dash::ID, Barrage::ID}));
    // Its accent is the reward pigment's tint.
    EXPECT_EQ(echo->accent_color, game->pigments().get_data("lavado")->tint);

    // A definition that names its boss and id passes both on unchanged. The unknown pigment has no
    // tint to lend, so the accent falls back to the default.
    CuadroDef named = def;
    named.boss_name = "La Musa";
    named.boss_id = "musa";
    named.pigment_id = "no_existe";
    RematchEchoBoss* other = add_echo(named);
    EXPECT_EQ(other->boss_data->display_name, "La Musa");
    EXPECT_EQ(other->boss_id(), "musa");
    EXPECT_EQ(other->accent_color, RematchEchoBoss::DEFAULT_ACCENT);
}

TEST_F(GaleriaRematchEcho, WithoutAWeakPigmentNothingCountsMoreAndNothingStuns) {
    CuadroDef def = musa();
    def.weakness_pigment.clear();
    RematchEchoBoss* echo = add_echo(def);
    fight(*echo);
    for (const char* pigment : {"base", "lavado", "trazo_carbon"}) {
        SCOPED_TRACE(pigment);
        // The loss is measured hit by hit because the three blows land on the same boss, whose
        // health goes on falling.
        const int before = echo->health;
        EXPECT_TRUE(echo->take_hit(pigment_hit(1, pigment)));
        EXPECT_EQ(before - echo->health, 1);
        EXPECT_FALSE(echo->is_stunned());
        EXPECT_FLOAT_EQ(echo->weak_marker_t, 0.0f);
    }
}

TEST_F(GaleriaRematchEcho, TheWeakPigmentDealsThreeAndStunsOnceEveryThreeSeconds) {
    RematchEchoBoss* echo = add_echo(musa());
    fight(*echo);
    // One point of damage times three: 24 goes to 21 here, and to 18 with the second hit.
    EXPECT_TRUE(echo->take_hit(pigment_hit(1, "trazo_carbon")));
    EXPECT_EQ(echo->health, 21);
    EXPECT_TRUE(echo->is_stunned());
    EXPECT_FLOAT_EQ(echo->stun_t, 1.0f);
    seconds(1.1);
    EXPECT_FALSE(echo->is_stunned());
    // Within the cooldown: the triple damage, no stun.
    EXPECT_TRUE(echo->take_hit(pigment_hit(1, "trazo_carbon")));
    EXPECT_EQ(echo->health, 18);
    EXPECT_FALSE(echo->is_stunned());
    // 1.1 + 2.0 = 3.1 seconds after the first hit, just past the cooldown. Had the second hit
    // started the cooldown again, only 2.0 would have gone by and this stun would fail.
    seconds(2.0);
    EXPECT_TRUE(echo->take_hit(pigment_hit(1, "trazo_carbon")));
    EXPECT_TRUE(echo->is_stunned());
    EXPECT_STREQ(BossBase::MARKER_TEXT, "\u00d73");
}

TEST_F(GaleriaRematchEcho, TheDashWarnsThenRunsTowardTheHeroUntilTheWall) {
    RematchEchoBoss* echo = add_echo(musa(), 500.0f);
    // The hero is to the right of the boss, hence facing 1 and a run toward max_x().
    hero->place_at(Vec2{630.0f, 300.0f});
    start(*echo, Dash::ID);
    auto* dash = dynamic_cast<Dash*>(echo->pattern.get());
    ASSERT_TRUE(dash);
    EXPECT_EQ(echo->facing, 1);
    // Half a second is still inside the warning: the boss has not moved and its touch does not
    // hurt yet.
    seconds(0.5);
    EXPECT_FLOAT_EQ(echo->global_position().x, 500.0f);
    EXPECT_FALSE(dash->hurts);
    float t = 0.0f;
    // The pattern ends by itself at the wall; the limit of 2 seconds keeps a dash that never ends
    // from hanging the test.
    while (echo->pattern && t < 2.0f) {
        step();
        t += DT;
    }
    // 114 px to the wall at 320 px/s.
    EXPECT_FLOAT_EQ(echo->global_position().x, echo->max_x());
    // The count began half a second into the pattern. The run takes 114 / 320, about 0.36 s, which
    // leaves room below 0.7 for the rest of the warning.
    EXPECT_LT(t, 0.05f + 0.65f);
}

TEST_F(GaleriaRematchEcho, TheRainPullsItsOuterDropInNearAWallAndAResetFreesFallingDrops) {
    struct Case {
        const char* name;
        float target;
        std::vector<float> xs;
    };
    // The outer drops fall 48 px either side of the target. At 24 the left one would be at -24 and
    // is pulled in to 16; at 616 the right one would be at 664 and is pulled in to 624.
    const Case cases[] = {
        {"mid arena", 320.0f, {272.0f, 320.0f, 368.0f}},
        {"the left wall", 24.0f, {16.0f, 24.0f, 72.0f}},
        {"the right wall", 616.0f, {568.0f, 616.0f, 624.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Barrage::drop_xs(c.target, LEFT, RIGHT), c.xs);
    }
    RematchEchoBoss* echo = add_echo(musa());
    // The hero is almost against the wall at x 3, yet the aim is held at 24, the same target as in
    // the left wall case.
    hero->place_at(Vec2{3.0f, 300.0f});
    start(*echo, Barrage::ID);
    auto* rain = dynamic_cast<Barrage*>(echo->pattern.get());
    ASSERT_TRUE(rain);
    EXPECT_FLOAT_EQ(rain->target, 24.0f);
    seconds(0.6);
    std::vector<float> xs;
    for (const auto& ch : world->children())
        if (auto* d = dynamic_cast<EnemyDrop*>(ch.get())) {
            xs.push_back(d->global_position().x);
            EXPECT_FLOAT_EQ(d->velocity.y, 210.0f);
        }
    EXPECT_EQ(xs, (std::vector<float>{16.0f, 24.0f, 72.0f}));
    // The drops must be gone as soon as reset() returns, with no step run in between.
    echo->reset();
    EXPECT_EQ(live_in_group(EnemyDrop::GROUP), 0u);
}

}  // namespace
}  // namespace kelvo::test
