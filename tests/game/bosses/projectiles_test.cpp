// The projectiles bosses share: the floor wave and its bound, the falling shaving and the water
// block, which keeps the shaving's landing rule with its taller box.

#include <gtest/gtest.h>

#include "game/bosses/enemy_wave.h"
#include "game/bosses/lluvia_gota.h"
#include "game/bosses/viruta.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

class Projectiles : public BossTest {
protected:
    template <class T>
    T* spawn(Vec2 at) {
        auto p = std::make_unique<T>();
        p->player = WeakRef<LevelHero>(hero);
        p->services = services;
        p->set_position(at);
        return world->add_child(std::move(p));
    }
};

TEST_F(Projectiles, AWaveAtOrPastItsBoundEndsOnItsFirstStepWithoutHurting) {
    struct Case {
        int dir;
        float x, bound;
    };
    const Case cases[] = {
        {1, 300.0f, 300.0f}, {1, 310.0f, 300.0f}, {1, 298.0f, 300.0f}, {-1, 300.0f, 300.0f}, {-1, 290.0f, 300.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dir << " from " << c.x << " to " << c.bound);
        hero->hurts.clear();
        hero->place_at(Vec2{c.x, 300.0f});  // standing right in it
        EnemyWave* wave = spawn<EnemyWave>(Vec2{c.x, 300.0f});
        wave->dir = c.dir;
        wave->bound_x = c.bound;
        step();
        EXPECT_TRUE(hero->hurts.empty());
        EXPECT_EQ(children_of<EnemyWave>(*world), 0u);
    }
}

TEST_F(Projectiles, AWaveRunsToItsBoundHurtingTheHeroOnTheWay) {
    hero->place_at(Vec2{200.0f, 300.0f});
    EnemyWave* wave = spawn<EnemyWave>(Vec2{100.0f, 304.0f});
    wave->bound_x = 300.0f;
    wave->damage = 3;
    EXPECT_TRUE(wave->is_in_group(EnemyWave::GROUP));
    seconds(0.6);
    ASSERT_FALSE(hero->hurts.empty());
    EXPECT_EQ(hero->hurts.front().amount, 3);
    EXPECT_NEAR(hero->hurts.front().attacker_x, 200.0f - 10.0f - 14.0f, 3.0f);
    seconds(0.8);
    EXPECT_EQ(children_of<EnemyWave>(*world), 0u);
}

TEST_F(Projectiles, AShavingWarnsHarmlesslyThenFallsAndEndsNearTheFloor) {
    hero->place_at(Vec2{100.0f, 100.0f});
    Viruta* v = spawn<Viruta>(Vec2{100.0f, 100.0f});
    v->floor_y = 105.0f;  // less than 8 px below
    EXPECT_TRUE(v->is_in_group("telegraphed"));
    EXPECT_TRUE(v->is_in_group(Viruta::GROUP));
    seconds(0.58);
    EXPECT_TRUE(v->is_warning());
    EXPECT_TRUE(hero->hurts.empty());
    while (v->is_warning()) step();
    EXPECT_TRUE(v->is_dangerous());
    EXPECT_TRUE(hero->hurts.empty());
    step();  // the first falling step ends it
    EXPECT_EQ(children_of<Viruta>(*world), 0u);
}

TEST_F(Projectiles, AWaterBlockHitsWiderThanAShavingAndLandsByTheSameCentreRule) {
    struct Case {
        bool block;
        bool hurts;
    };
    const Case cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block ? "water block" : "shaving");
        hero->hurts.clear();
        // The hero stands 24 px to the side of the fall, its shrunk box from 14 to 34 px off.
        hero->place_at(Vec2{124.0f, 200.0f});
        Viruta* v = c.block ? spawn<LluviaGota>(Vec2{100.0f, 60.0f}) : spawn<Viruta>(Vec2{100.0f, 60.0f});
        v->floor_y = 240.0f;
        WeakRef<Viruta> alive(v);
        float last_y = 0.0f, last_vy = 0.0f;
        for (int i = 0; i < 120 && alive.get(); ++i) {
            last_y = v->global_position().y;
            last_vy = v->fall_speed();
            step();
            if (alive.get()) {
                EXPECT_LT(v->global_position().y + Viruta::LANDING, v->floor_y);
            }
        }
        // It ended (and freed itself) on the step that brought its centre within 8 px of the floor,
        // not on an earlier one.
        EXPECT_EQ(alive.get(), nullptr);
        EXPECT_LT(last_y + Viruta::LANDING, 240.0f);
        const float final_y = last_y + (last_vy + 1800.0f * DT) * DT;
        EXPECT_GE(final_y + Viruta::LANDING, 240.0f);
        EXPECT_EQ(!hero->hurts.empty(), c.hurts);
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
