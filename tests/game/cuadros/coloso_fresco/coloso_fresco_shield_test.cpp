// The plaster shield: what it blocks and how many, how long it is held, its throw and its range,
// what it strikes once in each stage, and the free throw a second press of "shoot" gives the hero.

#include <gtest/gtest.h>

#include "game/bosses/enemy_wave.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"
#include "game/cuadros/coloso_fresco/enemies/escombrito.h"
#include "game/cuadros/coloso_fresco/weapon/revoque_shield.h"
#include "game/enemies/enemy_drop.h"
#include "game/records/pigments.h"
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"
#include "tests/game/player/hero_fixture.h"

namespace kelvo::test {
namespace {

using SState = RevoqueShield::State;

// A hero that holds a pigment and is told when "shoot" was just pressed.
class ShieldHero : public EnemyHero {
public:
    std::string pigment = "revoque";
    bool shoot_pressed = false;
    std::string_view pigment_in_hand() const override { return pigment; }
    // Answers true for "shoot" alone, and goes on doing so step after step while the flag is set,
    // so a test that sets it has to clear it to end the press.
    bool action_just_pressed(const std::string& action) const override { return action == "shoot" && shoot_pressed; }
};

// A projectile of another painting's group, known only by its group and position.
class LooseShot : public Node2D {
public:
    explicit LooseShot(const char* group) : Node2D("LooseShot") { add_to_group(group); }
};

// Works the shield with a hero whose pigment and press are plain fields, so neither scripted input
// nor paint cost plays a part in these tests.
class ColosoFrescoShield : public FrescoTest {
protected:
    ColosoFrescoShield() {
        holder = world->add<ShieldHero>();
        holder->place_at(Vec2{100.0f, 100.0f});
    }
    // Shooter, facing and position are set before the shield joins the world, which then owns it.
    // It starts 14 px ahead and 2 px down, not at held_place(), so tests step before they rely on
    // the held position. The shield can free itself, so a test that outlives it keeps a WeakRef
    // instead of this pointer.
    RevoqueShield* raise(int facing = 1) {
        auto s = std::make_unique<RevoqueShield>();
        s->shooter = WeakRef<Node>(holder);
        s->facing = facing;
        s->set_position(holder->global_position() + Vec2{14.0f * static_cast<float>(facing), 2.0f});
        return world->add_child(std::move(s));
    }
    // The held shield's place: 18 px ahead of the hero and 2 px up.
    Vec2 held_place() const { return holder->global_position() + Vec2{18.0f, -2.0f}; }
    template <class T>
    T* shot_at(Vec2 at) {
        T* n = world->add_child(std::make_unique<T>());
        n->set_global_position(at);
        return n;
    }
    ShieldHero* holder = nullptr;
};

TEST_F(ColosoFrescoShield, EveryKindOfEnemyProjectileIsBlockedAndCountsOnce) {
    struct Case {
        const char* name;
        std::function<Node*(Vec2)> make;
    };
    const Case cases[] = {
        {"a disc", [this](Vec2 at) -> Node* { return shot_at<ColosoDisc>(at); }},
        {"a crack", [this](Vec2 at) -> Node* { return shot_at<GrietaFresco>(at); }},
        {"a pushing wall", [this](Vec2 at) -> Node* { return shot_at<MuroEmpuje>(at); }},
        {"a fresco chunk", [this](Vec2 at) -> Node* { return shot_at<TrozoFresco>(at); }},
        {"a shaving", [this](Vec2 at) -> Node* { return shot_at<Viruta>(at); }},
        {"a raindrop", [this](Vec2 at) -> Node* { return shot_at<EnemyDrop>(at); }},
        {"a charcoal line",
         [this](Vec2 at) -> Node* {
             // It has no size, speed or type that the shield could know, so being blocked here
             // rests on its group and position.
             auto* n = world->add_child(std::make_unique<LooseShot>("trazo_lines"));
             n->set_global_position(at);
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RevoqueShield* s = raise();
        step();
        // Put 14 px beyond the shield's held place, off its centre. The weak reference turns empty
        // when the shot is deleted, which is how the block is seen.
        WeakRef<Node> shot(c.make(held_place() + Vec2{14.0f, 0.0f}));
        // A wave is stopped and its bound moved far off, so that neither its own travel nor the
        // bound can account for its disappearance.
        if (auto* w = dynamic_cast<EnemyWave*>(shot.get())) {
            w->speed = 0.0f;
            w->bound_x = 1.0e6f;
        }
        step();
        EXPECT_FALSE(shot);
        EXPECT_EQ(s->blocked_count, 1);
        // Each case raises its own shield, so the blocked count starts again from zero.
        s->free_now();
    }
}

TEST_F(ColosoFrescoShield, TheThirdProjectileEndsTheHoldAndAFourthGetsThrough) {
    // Blocking several shots within one step and blocking them over successive steps must both
    // stop at three.
    for (bool together : {true, false}) {
        SCOPED_TRACE(together ? "all at once" : "one a step");
        RevoqueShield* s = raise();
        WeakRef<RevoqueShield> ref(s);
        step();
        std::vector<WeakRef<EnemyDrop>> drops;
        for (int i = 0; i < 4; ++i) {
            // The drops sit at -4, -2, 0 and 2 px from the shield's centre line, close enough for
            // it to reach any of them. One a step, the first three use up the shield and the
            // fourth finds nothing in its way.
            EnemyDrop* d = shot_at<EnemyDrop>(held_place() + Vec2{0.0f, -4.0f + 2.0f * static_cast<float>(i)});
            // A long life keeps a drop from expiring by itself, so a missing drop means a blocked
            // one.
            d->life_time = 100.0f;
            drops.emplace_back(d);
            if (!together) step();
        }
        step(2);
        EXPECT_FALSE(ref);
        int left = 0;
        for (auto& d : drops) left += d ? 1 : 0;
        EXPECT_EQ(left, 1);
        // The survivor has to go before the next round, or the new shield would count it among its
        // three.
        for (auto& d : drops)
            if (d) d->free_now();
    }
}

TEST_F(ColosoFrescoShield, AShieldHeldWithoutBlockingGoesAfterItsTime) {
    RevoqueShield* s = raise();
    WeakRef<RevoqueShield> ref(s);
    // The hold must last through these 2.45 s and the single step below, about 2.47 s, and be over
    // after 0.1 s more, about 2.57 s.
    seconds(2.45);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(s->is_held());
    EXPECT_NEAR((s->global_position() - held_place()).length(), 0.0f, 0.01f);
    // It follows the hero.
    holder->place_at(Vec2{140.0f, 90.0f});
    step();
    EXPECT_NEAR((s->global_position() - held_place()).length(), 0.0f, 0.01f);
    seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ColosoFrescoShield, TheThrowGoesExactlyEightTilesAndOnlyThePlasterPigmentThrowsIt) {
    RevoqueShield* s = raise();
    step();
    // The press that raised it and a press with another pigment in hand do not throw it.
    holder->pigment = "lavado";
    holder->shoot_pressed = true;
    step();
    EXPECT_TRUE(s->is_held());
    // The press is still set from the step before, so the pigment is the only thing that changes
    // between staying held and being thrown.
    holder->pigment = "revoque";
    step();
    ASSERT_TRUE(s->is_thrown());
    holder->shoot_pressed = false;
    WeakRef<RevoqueShield> ref(s);
    int frames = 0;
    float travelled = 0.0f;
    // The limit of 60 frames makes a shield that never ends fail the test instead of hanging it.
    while (ref && frames < 60) {
        // Read before the step because the shield is gone after its last one. The value kept is
        // therefore one step short, and the check below adds that step: 280 / 60 = 4.67 px.
        travelled = ref->travelled;
        step();
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_NEAR(travelled + RevoqueShield::THROW_SPEED / 60.0f, 128.0f, RevoqueShield::THROW_SPEED / 60.0f);
    // 128 / 4.67 is 27.4, so 27 steps reach only 126 px and the 28th passes the range.
    EXPECT_EQ(frames, 28);  // 128 px at 280 px/s: 0.457 s
}

TEST_F(ColosoFrescoShield, AnEnemyStruckHeldIsStruckOnceMoreByTheThrow) {
    LevelRoom* room = add_fresco_room(grid(40, 20, 18, {{{9, 17}, 'X'}}));
    Escombrito* lump = nullptr;
    for (const auto& e : room->enemies)
        if (auto* l = dynamic_cast<Escombrito*>(e.get())) lump = l;
    ASSERT_TRUE(lump);
    // Enough health to live through both strikes, so the second is not lost to a death.
    lump->health = lump->max_health = 50;
    // With the hero 18 px to the left, the held shield lies right over the lump, 2 px above its
    // position.
    holder->place_at(lump->global_position() - Vec2{18.0f, 0.0f});
    int hits = 0;
    lump->damaged.connect([&](const HitInfo& h) {
        ++hits;
        EXPECT_EQ(h.kind, "revoque");
        EXPECT_EQ(h.pigment, "revoque");
    });
    RevoqueShield* s = raise();
    for (int i = 0; i < 30; ++i) {
        // Put back before each step, so the two stay in touch for half a second and a repeated
        // strike would show in the count.
        lump->set_global_position(held_place());
        step();
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(lump->health, 50 - RevoqueShield::HELD_DAMAGE);
    // Called directly, without a press. The throw strikes an enemy the hold has already struck,
    // but again only once.
    s->throw_forward();
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(lump->health, 50 - RevoqueShield::HELD_DAMAGE - RevoqueShield::THROW_DAMAGE);
}

TEST_F(ColosoFrescoShield, AShieldThrownAgainstAWallStrikesItsFirstSweepAndGoes) {
    LevelRoom* room = add_fresco_room(grid(40, 20, 18, {{{12, 5}, 'w'}, {{11, 5}, 'X'}}));
    Escombrito* lump = nullptr;
    for (const auto& e : room->enemies)
        if (auto* l = dynamic_cast<Escombrito*>(e.get())) lump = l;
    ASSERT_TRUE(lump);
    lump->health = lump->max_health = 50;
    int hits = 0;
    lump->damaged.connect([&](const HitInfo&) { ++hits; });
    // The hero stands at x = 192 - 24 = 168, which holds the shield at 186, only 6 px short of the
    // wall's face. The 2 px added to y cancel the shield's 2 px rise and bring it level with the
    // lump.
    holder->place_at(Vec2{12.0f * TILE - 24.0f, lump->global_position().y + 2.0f});
    RevoqueShield* s = raise();
    WeakRef<RevoqueShield> ref(s);
    step();
    ASSERT_EQ(hits, 1);
    const Vec2 at = s->global_position();
    s->throw_forward();
    step();
    EXPECT_EQ(hits, 2);
    // The shield may be gone already or still be waiting to go, but it must not have moved into
    // the wall.
    EXPECT_FALSE(ref && ref->global_position() != at);
    step();
    EXPECT_FALSE(ref);
}

// The free throw, with the hero's own paint and cost.
class ColosoFrescoShieldOnHero : public HeroFixture {
protected:
    void ready(const std::vector<std::string>& pieces, int paint) {
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR), game->player_tuning(), {}, pieces);
        ASSERT_TRUE(settle());
        hero->grant_pigment(RevoqueShield::PIGMENT);
        hero->set_pigment(RevoqueShield::PIGMENT);
        hero->set_paint(RevoqueShield::PIGMENT, paint);
    }
    void press() {
        in->tap("shoot");
        step();
        step();
    }
    // A shield queued for deletion can still be in its group, so it is left out and the sizes
    // checked below count live shields.
    std::vector<RevoqueShield*> shields() {
        std::vector<RevoqueShield*> out;
        for (Node* n : tree.nodes_in_group(RevoqueShield::GROUP)) {
            auto* s = dynamic_cast<RevoqueShield*>(n);
            if (s && !s->is_queued_for_deletion()) out.push_back(s);
        }
        return out;
    }
};

TEST_F(ColosoFrescoShieldOnHero, ASecondPressThrowsTheHeldShieldForFree) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        int paint;
        // The throw pays the cost and gets 3 back. Plain: 10 - 3 = 7, then 7 - 3 + 3 = 7. With the
        // head piece the cost is 2: 10 - 2 = 8, then 8 - 2 + 3 = 9. With 4 paint, the 1 left is
        // below the cost, yet the throw works and the 1 stays.
        int after_first, after_second;
    };
    const Case cases[] = {
        {"the cost of 3 comes back whole", {}, 10, 7, 7},
        {"with the impasto head the refund of 3 gives one more", {"impasto_cabeza"}, 10, 8, 9},
        {"within the most a pigment holds", {"impasto_cabeza"}, Player::PAINT_MAX, 26, 27},
        {"too little paint still throws", {}, 4, 1, 1},
    };
    // The figures in the table hold only while the pigment's record and the shield's constant give
    // the same cost.
    ASSERT_EQ(game->pigments().get_def(RevoqueShield::PIGMENT)->paint_cost, RevoqueShield::COST);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready(c.pieces, c.paint);
        press();
        ASSERT_EQ(shields().size(), 1u);
        EXPECT_TRUE(shields().front()->is_held());
        EXPECT_EQ(hero->paint_of(RevoqueShield::PIGMENT), c.after_first);
        press();
        const auto now = shields();
        // Still one shield: the second press threw the first and did not raise another.
        ASSERT_EQ(now.size(), 1u);
        EXPECT_TRUE(now.front()->is_thrown());
        EXPECT_EQ(hero->paint_of(RevoqueShield::PIGMENT), c.after_second);
        reset();
    }
}

}  // namespace
}  // namespace kelvo::test
