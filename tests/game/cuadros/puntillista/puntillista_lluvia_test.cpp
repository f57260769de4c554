// The seeking-dot weapon: the fan it throws, how the dots seek and strike, and that each dot
// carries an attack of its own and offers each target its hit once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/static_body_2d.h"
#include "game/core/collision_layers.h"
#include "game/cuadros/puntillista/boss/madame_puntillista.h"
#include "game/cuadros/puntillista/weapon/lluvia_puntos_weapon.h"
#include "game/enemies/enemy_base.h"
#include "tests/game/cuadros/puntillista/puntillista_fixture.h"

namespace kelvo::test {
namespace {

constexpr float PI_F = 3.14159265358979f;

// A shootable box that counts the hits offered to it and takes them only when told to.
class Dummy : public StaticBody2D, public Shootable {
public:
    // With a mask of 0 the box scans for nothing itself, so contact has to come from the dots'
    // side. Joining TARGETS_GROUP puts it among the enemies' targets.
    Dummy() : StaticBody2D("Dummy") {
        add_box(Vec2{20.0f, 20.0f});
        set_collision_layer(layers::SHOOTABLE);
        set_collision_mask(0);
        add_to_group(EnemyBase::TARGETS_GROUP);
    }
    // Logs the offer before deciding, so a refused hit still shows in offers. With accepts false,
    // four dots give four offers and taken stays 0.
    bool take_hit(const HitInfo& hit) override {
        offers.push_back(hit);
        const bool took = accepts && living && hurtable;
        taken += took ? 1 : 0;
        return took;
    }
    bool alive() const override { return living; }
    bool can_be_hurt() const override { return hurtable; }
    std::vector<HitInfo> offers;
    int taken = 0;
    // Separate from living and hurtable: a target that refuses still reports itself alive and able
    // to be hurt, so dots go on seeking it.
    bool accepts = true;
    bool living = true;
    bool hurtable = true;
};

class PuntillistaLluvia : public GardenTest {
protected:
    // Sets shooter and facing before the weapon enters the world, and places it afterwards. The
    // single step lets the dots appear. The pointers returned are raw and last only as long as the
    // dots do.
    std::vector<LluviaDot*> fire(Node2D* shooter, int facing) {
        auto w = std::make_unique<LluviaPuntosWeapon>();
        w->shooter = WeakRef<Node>(shooter);
        w->facing = facing;
        LluviaPuntosWeapon* weapon = world->add_child(std::move(w));
        weapon->set_global_position(shooter->global_position() + Vec2{static_cast<float>(facing) * 14.0f, 2.0f});
        step();
        std::vector<LluviaDot*> out;
        for (const auto& c : world->children())
            if (auto* d = dynamic_cast<LluviaDot*>(c.get()); d && !d->is_queued_for_deletion()) out.push_back(d);
        return out;
    }
    Dummy* dummy(Vec2 at) {
        Dummy* d = world->add<Dummy>();
        d->set_global_position(at);
        return d;
    }
    // queue_free() only marks a dot, so the child list can be walked while marking; the step then
    // removes them.
    void clear_dots() {
        for (const auto& c : world->children())
            if (auto* d = dynamic_cast<LluviaDot*>(c.get())) d->queue_free();
        step();
    }
};

TEST_F(PuntillistaLluvia, AShotThrowsAFanOfFourFromBesideTheHeroAndFliesStraightWithNothingNear) {
    hero->place_at(Vec2{300.0f, 200.0f});
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        auto dots = fire(hero, facing);
        ASSERT_EQ(dots.size(), 4u);
        const float spread[4] = {-21.0f, -7.0f, 7.0f, 21.0f};
        for (size_t i = 0; i < 4; ++i) {
            // Rotates the facing vector by the same angles on both sides, so the fan is turned and
            // not mirrored: dot 0 at -21 degrees goes up when facing right and down when facing
            // left.
            const Vec2 want = Vec2{static_cast<float>(facing), 0.0f}.rotated(spread[i] * PI_F / 180.0f);
            EXPECT_NEAR(dots[i]->direction.dot(want), 1.0f, 1e-5f) << i;
            EXPECT_EQ(dots[i]->color_variant, static_cast<int>(i));
        }
        // One step of flight from the origin (14 px ahead, 2 px up).
        const Vec2 origin{300.0f + 14.0f * static_cast<float>(facing), 198.0f};
        // After fire()'s single step the dot is still at its origin: (314, 198) facing right,
        // (286, 198) facing left. The weapon itself was placed at y 202.
        EXPECT_NEAR(dots[1]->global_position().distance_to(origin), 0.0f, 0.01f);
        const Vec2 dir = dots[1]->direction;
        seconds(1.0);
        EXPECT_NEAR(dots[1]->direction.dot(dir), 1.0f, 1e-6f) << "nothing to seek";
        // Spent dots are freed: only what is left may be asked.
        std::vector<WeakRef<LluviaDot>> left;
        for (LluviaDot* d : dots) left.emplace_back(d);
        seconds(0.7);
        // By 1.7 s each dot must be freed or report itself dead; the weak reference makes asking
        // possible in both cases.
        for (const WeakRef<LluviaDot>& d : left) EXPECT_TRUE(!d.get() || d->dead());
        clear_dots();
    }
}

TEST_F(PuntillistaLluvia, EachDotTakesAFreshAttackIdSoNoLaterAttackSharesOne) {
    hero->place_at(Vec2{300.0f, 200.0f});
    auto dots = fire(hero, 1);
    ASSERT_EQ(dots.size(), 4u);
    std::vector<int64_t> ids;
    for (LluviaDot* d : dots) ids.push_back(d->attack_id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    // Draws as many later ids as there are dots. If a shot took one id, say 10, and numbered its
    // dots 10 to 13 by itself, the next draws would return 11, 12 and 13 and collide.
    for (int i = 0; i < 4; ++i) {
        const int64_t later = HitInfo::next_attack_id();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), later), 0) << "a later attack would share a dot's id";
    }
}

TEST_F(PuntillistaLluvia, DotsBendTowardTheNearestTargetAndAllFourMayStrikeIt) {
    hero->place_at(Vec2{100.0f, 200.0f});
    Dummy* far = dummy(Vec2{330.0f, 260.0f});
    Dummy* near = dummy(Vec2{260.0f, 150.0f});
    fire(hero, 1);
    // Covers a dot's whole flight, so the far target's empty list is final and not just early.
    seconds(1.7);
    EXPECT_TRUE(far->offers.empty());
    ASSERT_EQ(near->offers.size(), 4u);
    std::vector<int64_t> ids;
    for (const HitInfo& h : near->offers) {
        EXPECT_EQ(h.kind, "pigment");
        EXPECT_EQ(h.pigment, "lluvia_puntos");
        EXPECT_EQ(h.damage, 1);
        EXPECT_EQ(h.direction, 1.0f);
        // The hit names the hero as its source, not the weapon or the dot.
        EXPECT_EQ(h.source.get(), hero);
        ids.push_back(h.attack_id);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "four attacks, one strike each";
}

TEST_F(PuntillistaLluvia, TargetsThatCannotBeHurtOrAreDeadOrTheShooterAreNeitherSoughtNorStruck) {
    struct Case {
        const char* name;
        bool living, hurtable, is_shooter;
    };
    for (const Case& c : {Case{"hidden or presenting", true, false, false}, Case{"dead", false, true, false},
                          Case{"its own shooter", true, true, true}}) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{100.0f, 200.0f});
        Dummy* t = dummy(Vec2{200.0f, 198.0f});
        t->living = c.living;
        t->hurtable = c.hurtable;
        Dummy* aside = dummy(Vec2{200.0f, 120.0f});
        aside->living = false;  // only there to be nearer than nothing
        Node2D* shooter = c.is_shooter ? static_cast<Node2D*>(t) : hero;
        // Moves the dummy to the firing point, so the shooter is itself a living target right
        // beside its own dots.
        if (c.is_shooter) t->set_global_position(Vec2{100.0f, 200.0f});
        auto dots = fire(shooter, 1);
        const Vec2 dir = dots[1]->direction;
        seconds(1.0);
        EXPECT_EQ(t->taken, 0);
        // An unchanged heading over a full second shows that neither the target nor the dead dummy
        // above was steered toward.
        EXPECT_NEAR(dots[1]->direction.dot(dir), 1.0f, 1e-6f) << "not sought";
        t->queue_free();
        aside->queue_free();
        clear_dots();
    }
}

TEST_F(PuntillistaLluvia, ARefusingTargetIsOfferedEachDotsHitOnceAndTheDotsFlyOnThroughIt) {
    hero->place_at(Vec2{100.0f, 200.0f});
    Dummy* mirror = dummy(Vec2{150.0f, 198.0f});
    mirror->accepts = false;
    auto dots = fire(hero, 1);
    seconds(0.6);
    EXPECT_EQ(mirror->offers.size(), 4u) << "one offer per dot, however long it overlaps";
    size_t alive = 0;
    // Asked after 0.6 s, while dots that struck nothing are still in flight.
    for (LluviaDot* d : dots) alive += d->dead() ? 0 : 1;
    EXPECT_GT(alive, 0u) << "a refusal stops nothing";
}

TEST_F(PuntillistaLluvia, AnEnemyKilledByTheFirstDotIsNoLongerSoughtAndTheBossInItsPresentationIsPassed) {
    hero->place_at(Vec2{100.0f, 300.0f});
    LevelRoom* room = add_garden_room(grid(40, 22, 20, {{{20, 19}, 'b'}}));
    auto* snail = dynamic_cast<EnemyBase*>(room->enemies.front().get());
    ASSERT_TRUE(snail);
    snail->health = 1;
    // The snail is freed when it dies, so only a weak reference can be asked about it afterwards.
    WeakRef<EnemyBase> weak(snail);
    fire(hero, 1);
    seconds(1.7);
    EXPECT_FALSE(weak.get()) << "one dot was enough";

    auto made = std::make_unique<MadamePuntillistaBoss>();
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    MadamePuntillistaBoss* boss = world->add_child(std::move(made));
    boss->set_global_position(Vec2{200.0f, 300.0f});
    step();
    boss->begin_fight();
    const int hp = boss->health;
    hero->place_at(Vec2{100.0f, 300.0f});
    fire(hero, 1);
    seconds(1.0);
    // Confirms that the presentation outlasted the whole second of flight, so the unchanged health
    // belongs to that mode alone.
    EXPECT_EQ(boss->mode, BossBase::Mode::PRESENTING);
    EXPECT_EQ(boss->health, hp);
}

}  // namespace
}  // namespace kelvo::test
