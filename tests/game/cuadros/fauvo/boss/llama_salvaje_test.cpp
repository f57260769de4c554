// The flame dash with the real hero in small tile rooms: fired from its pigment, the hero's
// invulnerability and speed around it, its flames, the wall that stops it, what it burns and how
// often, and a dash with no hero to carry it.

#include <gtest/gtest.h>

#include <set>

#include "game/core/settings.h"
#include "game/cuadros/fauvo/weapon/flame_trail.h"
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"
#include "game/levels/level_services.h"
#include "tests/game/cuadros/fauvo/boss/picture.h"
#include "tests/game/weapons/weapon_fixture.h"

namespace kelvo::test {
namespace {

// A target that refuses every blow, counting the ones it is given.
struct RefusingBody : PracticeBody {
    bool take_hit(const HitInfo& hit) override {
        hits.push_back(hit);
        return false;
    }
};

class FauvoFlameDash : public WeaponFixture {
protected:
    // The hero standing on the flat room's floor at x `x`, facing `facing`.
    Player* standing_hero(float x, int facing = 1) {
        build(flat_room());
        spawn(standing(x, FLAT_FLOOR));
        settle();
        hero->facing = facing;
        return hero;
    }
    // The weapon as the hero's shot makes it: after the hero under the same parent, `facing` given.
    LlamaSalvaje* dash(Node* shooter, int facing, Vec2 at) {
        auto w = std::make_unique<LlamaSalvaje>();
        w->shooter = WeakRef<Node>(shooter);
        w->facing = facing;
        return add_weapon(std::move(w), at);
    }
    // Steps until the dash is gone; the steps that took.
    int run_out(LlamaSalvaje* w, std::vector<int>* flames_by_step = nullptr) {
        WeakRef<LlamaSalvaje> ref(w);
        int n = 0;
        while (ref && n < 200) {
            tick();
            ++n;
            if (flames_by_step && ref) flames_by_step->push_back(ref->trails_spawned);
        }
        return n;
    }
};

TEST_F(FauvoFlameDash, ThePigmentRecordMakesTheDashOnEachPress) {
    standing_hero(200.0f);
    hero->grant_pigment(LlamaSalvaje::PIGMENT);
    hero->set_pigment(LlamaSalvaje::PIGMENT);
    hero->set_paint(LlamaSalvaje::PIGMENT, 28);
    in->tap("shoot");
    tick();
    ASSERT_EQ(live_count<LlamaSalvaje>(), 1);
    LlamaSalvaje* w = first_live<LlamaSalvaje>();
    EXPECT_EQ(w->shooter.get(), hero);
    EXPECT_EQ(w->facing, 1);
    EXPECT_LT(hero->paint_of(LlamaSalvaje::PIGMENT), 28);
    EXPECT_FALSE(w->is_in_group("projectiles"));
    EXPECT_GE(live_count<FlameTrail>(), 1);
    EXPECT_FALSE(first_live<FlameTrail>()->is_in_group("projectiles"));
}

TEST_F(FauvoFlameDash, TheHeroCannotBeHurtForTheDashAndALittleAfterUnlessItWasLonger) {
    struct Case {
        float before;
        float after;
    };
    const Case cases[] = {{0.0f, 0.30f}, {0.1f, 0.30f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        reset();
        standing_hero(200.0f);
        hero->iframes = c.before;
        dash(hero, 1, hero->global_position());
        EXPECT_NEAR(hero->iframes, c.after, 1e-5f);
        EXPECT_FALSE(hero->take_damage(1, 300.0f));
    }
}

TEST_F(FauvoFlameDash, AFullDashLeavesAFlameAtTheStartAndEveryFourthStepAndEndsAtRunningSpeed) {
    for (const int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        reset();
        standing_hero(320.0f, facing);
        LlamaSalvaje* w = dash(hero, facing, hero->global_position());
        EXPECT_EQ(w->trails_spawned, 1);
        EXPECT_FLOAT_EQ(hero->velocity().x, 420.0f * static_cast<float>(facing));
        WeakRef<LlamaSalvaje> ref(w);
        std::vector<int> flames;
        int steps = 0;
        while (ref && steps < 60) {
            tick();
            ++steps;
            if (!ref) break;
            flames.push_back(ref->trails_spawned);
            EXPECT_EQ(hero->facing, facing);
            EXPECT_FLOAT_EQ(hero->velocity().x, 420.0f * static_cast<float>(facing));
            EXPECT_FLOAT_EQ(hero->velocity().y, 0.0f);
        }
        // 0.22 s is 13.2 steps: the dash ends on its 14th.
        EXPECT_EQ(steps, 14);
        const std::vector<int> expected{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
        EXPECT_EQ(flames, expected);
        EXPECT_EQ(live_count<FlameTrail>(), 4);
        EXPECT_FLOAT_EQ(hero->velocity().x, 150.0f * static_cast<float>(facing));
        EXPECT_GT(std::fabs(hero->global_position().x - 320.0f), 60.0f);
        // The flames sit behind the dash and a little lower, and go out after 0.85 s.
        const FlameTrail* flame = first_live<FlameTrail>();
        ASSERT_TRUE(flame);
        EXPECT_FLOAT_EQ(flame->global_position().x, 320.0f - 12.0f * static_cast<float>(facing));
        tick(52);
        EXPECT_EQ(live_count<FlameTrail>(), 0);
    }
}

TEST_F(FauvoFlameDash, AWallJustAheadEndsTheDashAfterItsFirstMomentWithOneLastSweep) {
    // The right wall's face is at x 624; the hero stands against it.
    standing_hero(624.0f - 12.0f - 1.0f);
    auto* target = add_practice_body(*level, Vec2{600.0f, FLAT_FLOOR - 16.0f});
    LlamaSalvaje* w = dash(hero, 1, hero->global_position());
    const int64_t dash_id = w->attack_id;
    const int steps = run_out(w);
    EXPECT_EQ(steps, 3);  // the first step past 0.04 s
    int from_dash = 0;
    for (const HitInfo& h : target->hits) from_dash += h.attack_id == dash_id ? 1 : 0;
    EXPECT_EQ(from_dash, 1);
    EXPECT_LE(std::fabs(hero->velocity().x), 150.0f);
}

TEST_F(FauvoFlameDash, ATargetInThePathTakesThreeFromTheDashAndOneFromEachFlameOnce) {
    struct Case {
        const char* name;
        bool refuses;
    };
    for (const Case& c : {Case{"a target", false}, Case{"a target that refuses every blow", true}}) {
        SCOPED_TRACE(c.name);
        reset();
        standing_hero(100.0f);
        PracticeBody* target = c.refuses ? level->add<RefusingBody>() : add_practice_body(*level, Vec2{});
        target->set_position(Vec2{150.0f, FLAT_FLOOR - 16.0f});
        LlamaSalvaje* w = dash(hero, 1, hero->global_position());
        const int64_t dash_id = w->attack_id;
        run_out(w);
        tick(60);  // every flame has gone out
        int from_dash = 0;
        std::set<int64_t> flame_ids;
        for (const HitInfo& h : target->hits) {
            EXPECT_EQ(h.kind, "llama_salvaje");
            EXPECT_EQ(h.pigment, "llama_salvaje");
            EXPECT_EQ(h.source.get(), hero);
            EXPECT_FLOAT_EQ(h.direction, 1.0f);
            if (h.attack_id == dash_id) {
                ++from_dash;
                EXPECT_EQ(h.damage, 3);
            } else {
                EXPECT_EQ(h.damage, 1);
                EXPECT_TRUE(flame_ids.insert(h.attack_id).second) << "a flame burns a target once";
            }
        }
        EXPECT_EQ(from_dash, 1);
        EXPECT_GE(flame_ids.size(), 1u);
        EXPECT_EQ(target->hits.size(), flame_ids.size() + 1);
    }
}

TEST_F(FauvoFlameDash, AHurtHeroEndsTheDashAtOnce) {
    standing_hero(200.0f);
    LlamaSalvaje* w = dash(hero, 1, hero->global_position());
    WeakRef<LlamaSalvaje> ref(w);
    tick(3);
    ASSERT_TRUE(ref);
    hero->iframes = 0.0f;
    ASSERT_TRUE(hero->take_damage(1, 260.0f));
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(FauvoFlameDash, WithoutAHeroTheDashFliesOnByItselfBurningAndLeavingFlames) {
    struct Case {
        const char* name;
        bool other_shooter;
    };
    for (const Case& c : {Case{"no shooter", false}, Case{"a shooter that is not the hero", true}}) {
        SCOPED_TRACE(c.name);
        reset();
        build(flat_room());
        Node* other = c.other_shooter ? level->add<Node2D>("Otro") : nullptr;
        auto* target = add_practice_body(*level, Vec2{160.0f, 150.0f});
        LlamaSalvaje* w = dash(other, -1, Vec2{220.0f, 150.0f});
        WeakRef<LlamaSalvaje> ref(w);
        float travelled = 0.0f;
        int steps = 0;
        while (ref && steps < 60) {
            travelled = ref->travelled;
            tick();
            ++steps;
        }
        EXPECT_EQ(steps, 14);
        EXPECT_NEAR(travelled, 13.0f * 420.0f / 60.0f, 0.01f);
        EXPECT_EQ(target->damage_taken() >= 3, true);
        EXPECT_EQ(live_count<FlameTrail>(), 4);
    }
}

TEST_F(FauvoFlameDash, UnderReducedMotionNeitherTheDashNorItsFlamesFlicker) {
    build(flat_room());
    auto* settings = tree.service_as<Settings>(Settings::NAME);
    if (!settings) settings = tree.add_service(std::make_unique<Settings>());
    settings->autosave = false;
    // A weapon follows the choice through its shooter's level services.
    auto* shooter = level->add<LevelHero>();
    shooter->services = std::make_shared<TreeLevelServices>(tree);
    shooter->place_at(Vec2{-400.0f, -400.0f});
    LlamaSalvaje* w = dash(shooter, 1, Vec2{200.0f, 100.0f});
    FlameTrail* flame = first_live<FlameTrail>();
    ASSERT_TRUE(flame);
    // At 2π / 42 s the dash's wobble is nil, and at π / 24 s a flame's flicker.
    const float quiet_dash = 2.0f * PI / 42.0f, quiet_flame = PI / 24.0f;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        auto draw_both = [&](float dash_t, float flame_t, bool calm) {
            settings->reduce_motion = calm;
            w->elapsed = dash_t;
            flame->age = flame_t;
            return std::make_pair(picture(*w), picture(*flame));
        };
        const auto quiet = draw_both(quiet_dash, quiet_flame, reduced);
        const auto quiet_moving = draw_both(quiet_dash, quiet_flame, false);
        EXPECT_TRUE(same_picture(quiet.first, quiet_moving.first));
        EXPECT_TRUE(same_picture(quiet.second, quiet_moving.second));
        const auto busy = draw_both(quiet_dash + 0.01f, quiet_flame + 0.01f, reduced);
        const auto busy_moving = draw_both(quiet_dash + 0.01f, quiet_flame + 0.01f, false);
        EXPECT_EQ(same_picture(busy.first, busy_moving.first), !reduced);
        EXPECT_EQ(same_picture(busy.second, busy_moving.second), !reduced);
        // The dash's picture otherwise never changes with its time.
        EXPECT_EQ(same_picture(quiet.first, busy.first), reduced);
    }
}

}  // namespace
}  // namespace kelvo::test
