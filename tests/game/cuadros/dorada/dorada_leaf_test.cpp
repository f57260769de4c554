// The gold leaf: its flight out and back to the thrower, its hits once per leg, its bounce and its
// end at a second wall, the homing curve, the coins it cuts, and what the altarpiece's switches,
// mirrors and La Dorada's shield make of it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/static_body_2d.h"
#include "game/core/collision_layers.h"
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"
#include "game/cuadros/dorada/enemies/relicario_coin.h"
#include "game/cuadros/dorada/mechanics/gold_switch.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"
#include "game/cuadros/dorada/weapon/hoja_oro_leaf.h"
#include "game/cuadros/dorada/weapon/hoja_oro_weapon.h"
#include "game/fx/juice/impact_spark.h"
#include "tests/game/cuadros/dorada/dorada_fixture.h"

namespace kelvo::test {
namespace {

using Leaf = HojaOroLeaf;

// A shootable body that keeps every hit it is given and answers `answer`.
class Dummy : public StaticBody2D, public Shootable {
public:
    // It sits on the shootable layer with an empty mask, so others find it while it looks for
    // nothing itself.
    Dummy() : StaticBody2D("Dummy") {
        add_box(Vec2{16.0f, 24.0f});
        set_collision_layer(layers::SHOOTABLE);
        set_collision_mask(layers::NONE);
    }
    std::vector<HitInfo> hits;
    // False by default, so the body refuses every hit and still records it; tests can then count
    // contacts apart from accepted blows.
    bool answer = false;
    bool take_hit(const HitInfo& hit) override {
        hits.push_back(hit);
        return answer;
    }
};

class DoradaLeaf : public DoradaTest {
protected:
    Node2D* stage = nullptr;
    DoradaLeaf() {
        stage = world->add<Node2D>("Escena");
        hero->place_at(Vec2{100.0f, 300.0f});
    }
    // The hero's throw as the hero makes it: the node at its hand, facing `facing`.
    Leaf* thrown(int facing = 1) {
        // The weapon does not spawn its leaf on entering the tree but defers it, so the group is
        // still empty right after add_child and the leaf appears once flush_deferred has run.
        // Shooter, facing and position must be set before add_child. The node sits 14 px ahead of
        // the hero and 2 px below.
        auto w = std::make_unique<HojaOroWeapon>();
        w->shooter = WeakRef<Node>(hero);
        w->facing = facing;
        w->set_position(hero->global_position() + Vec2{facing * 14.0f, 2.0f});
        weapon_ = WeakRef<Node>(world->add_child(std::move(w)));
        EXPECT_TRUE(leaves().empty()) << "the throw waits for the end of the frame";
        tree.flush_deferred();
        const auto all = leaves();
        return all.empty() ? nullptr : all.front();
    }
    std::vector<Leaf*> leaves() {
        std::vector<Leaf*> out;
        // A leaf queued for deletion can still be in the group until the frame ends, so it is left
        // out here; otherwise a caught leaf would count as flying.
        for (Node* n : tree.nodes_in_group(Leaf::GROUP))
            if (auto* l = dynamic_cast<Leaf*>(n); l && !l->is_queued_for_deletion()) out.push_back(l);
        return out;
    }
    StaticBody2D* wall_at(Vec2 centre, Vec2 size) {
        auto* s = stage->add<StaticBody2D>("Muro");
        s->add_box(size);
        s->set_collision_layer(layers::SOLID_WORLD);
        s->set_collision_mask(layers::NONE);
        s->set_position(centre);
        return s;
    }
    template <class T>
    T* placed(Vec2 at) {
        auto* t = stage->add<T>();
        t->set_position(at);
        return t;
    }
    size_t sparks() { return children_of<ImpactSpark>(*world); }
    // Steps until the leaf is freed; the steps taken, or -1.
    int until_gone(Leaf* leaf, int limit = 200) {
        // The raw pointer dangles once the leaf is freed, so the loop asks the weak reference
        // instead. Callers that need the leaf to end check for a result above 0, since -1 means
        // the limit ran out first.
        WeakRef<Leaf> l(leaf);
        for (int i = 1; i <= limit; ++i) {
            step();
            if (!l) return i;
        }
        return -1;
    }
    WeakRef<Node> weapon_;
};

TEST_F(DoradaLeaf, ThrownInOpenSpaceItTurnsAfterItsRangeAndIsCaughtAtTheHero) {
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(weapon_) << "the weapon node is gone once it threw";
    EXPECT_EQ(leaf->global_position(), (hero->global_position() + Vec2{14.0f, -2.0f}));
    EXPECT_TRUE(leaf->is_in_group("projectiles"));
    EXPECT_EQ(leaf->shooter.get(), hero);
    // The id is kept from the way out because the turn must give the leaf a new one; targets use
    // it to tell the two legs apart.
    const int64_t out_id = leaf->attack_id;
    EXPECT_NE(out_id, 0);
    int turned_at = -1;
    WeakRef<Leaf> l(leaf);
    float farthest = 0.0f;
    for (int i = 1; i <= 120 && l; ++i) {
        step();
        // The step may have freed the leaf, so this check has to come before anything below reads
        // through the raw pointer.
        if (!l) break;
        farthest = std::max(farthest, leaf->global_position().x - hero->global_position().x);
        if (turned_at < 0 && leaf->returning) {
            turned_at = i;
            EXPECT_NE(leaf->attack_id, out_id);
            EXPECT_EQ(leaf->direction, (Vec2{-1.0f, 0.0f}));
        }
    }
    EXPECT_FALSE(l) << "caught";
    // 176 px at 350 px/s: on the 31st step, about half a second out.
    EXPECT_EQ(turned_at, 31);
    // A step covers 350 / 60 = 5.83 px. After 30 steps the leaf has flown 175 px, one short of its
    // range, so it takes a 31st and gets to 180.83 px, plus the 14 px of the hand: 194.83 px from
    // the hero.
    EXPECT_NEAR(farthest, 14.0f + 31.0f * 350.0f / 60.0f, 0.01f);
    EXPECT_GE(sparks(), 1u);
}

TEST_F(DoradaLeaf, ABodyOnItsPathIsCutOnceGoingOutAndOnceComingBackWhateverItAnswers) {
    Dummy* d = placed<Dummy>(hero->global_position() + Vec2{90.0f, 0.0f});
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    ASSERT_GT(until_gone(leaf), 0);
    // The body is 16 px wide and the leaf moves 5.83 px a step, so they overlap for several steps
    // on each leg. Two hits in total show that a leg strikes a body once, even though the body
    // refused both.
    ASSERT_EQ(d->hits.size(), 2u);
    EXPECT_NE(d->hits[0].attack_id, d->hits[1].attack_id);
    const float directions[] = {1.0f, -1.0f};
    for (size_t i = 0; i < 2; ++i) {
        const HitInfo& h = d->hits[i];
        EXPECT_EQ(h.kind, "hoja_oro");
        EXPECT_EQ(h.pigment, "hoja_oro");
        EXPECT_EQ(h.damage, 2);
        EXPECT_EQ(h.source.get(), hero);
        EXPECT_EQ(h.direction, directions[i]);
    }
}

TEST_F(DoradaLeaf, AWallTurnsItBackTiltedUpAndASecondWallEndsIt) {
    // The wall's centre is 62 px from the hero and its half width is 8, so its near face is at 54,
    // which is 40 px from where the leaf starts.
    wall_at(hero->global_position() + Vec2{14.0f + 40.0f + 8.0f, 0.0f}, Vec2{16.0f, 120.0f});
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    const size_t before = sparks();
    for (int i = 0; i < 20 && !leaf->returning; ++i) step();
    ASSERT_TRUE(leaf->returning);
    EXPECT_EQ(leaf->bounces_left, 0);
    EXPECT_EQ(sparks(), before + 1);
    // Six steps make 35 px, and the tolerance of 6 allows about one step more or less.
    EXPECT_NEAR(leaf->travelled, 35.0f, 6.0f) << "the bounce leaves the range unused";
    // Level before the wall: back with a lift of 0.35 before normalising. The first step home also
    // bends it toward the hero; without a hero it keeps that way.
    const Vec2 bounced = Vec2{-1.0f, -0.35f}.normalized();
    // Without a shooter there is nothing to bend toward, so the direction after the next step is
    // the plain bounce: (-1, -0.35) divided by its length of 1.059, about (-0.944, -0.330).
    leaf->shooter.reset();
    step();
    EXPECT_NEAR(leaf->direction.x, bounced.x, 1e-4f);
    EXPECT_NEAR(leaf->direction.y, bounced.y, 1e-4f);
    // Straight on, into a second wall up and to the left.
    wall_at(leaf->global_position() + bounced * 60.0f, Vec2{16.0f, 40.0f});
    EXPECT_GT(until_gone(leaf, 30), 0);
    EXPECT_EQ(sparks(), before + 2);
}

TEST_F(DoradaLeaf, ComingBackItBendsAfterAHeroWhoMoves) {
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    while (!leaf->returning) step();
    // The hero jumps 120 px up before the wanted direction is measured, and both that and the old
    // direction are read before the step, because the leaf steers from where it stood.
    hero->place_at(hero->global_position() + Vec2{0.0f, -120.0f});
    const Vec2 before = leaf->direction;
    const Vec2 want = (hero->global_position() - leaf->global_position()).normalized();
    step();
    // One step closes 9.5 / 60, about 16 %, of the gap between the old direction and the wanted
    // one, and the result is normalised so that the speed does not change.
    const Vec2 expected = (before + (want - before) * (9.5f * DT)).normalized();
    EXPECT_NEAR(leaf->direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(leaf->direction.y, expected.y, 1e-4f);
    EXPECT_LT(leaf->direction.y, 0.0f);
    EXPECT_GT(until_gone(leaf), 0) << "still caught";
}

TEST_F(DoradaLeaf, ItCutsTheCoinsItBrushesAndLeavesTheOthers) {
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    step(5);
    const Vec2 at = leaf->global_position();
    auto coin_at = [&](Vec2 p) {
        auto c = std::make_unique<RelicarioCoin>();
        c->velocity = Vec2{350.0f, 0.0f};  // keeping pace with the leaf, just under or over it
        c->player = WeakRef<LevelHero>(hero);
        c->set_position(p);
        return WeakRef<RelicarioCoin>(stage->add_child(std::move(c)));
    };
    // The lead of 5.83 px is one step of flight, and the coins share the leaf's speed, so only the
    // height decides: 12 px below is within the leaf's reach, 24 px above is not.
    auto near = coin_at(at + Vec2{5.83f, 12.0f});
    auto far = coin_at(at + Vec2{5.83f, -24.0f});
    step();
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(DoradaLeaf, ASwitchLightsAndAMirrorSendsAGoldShotUpWhileTheLeafFliesOn) {
    GoldSwitch* sw = placed<GoldSwitch>(hero->global_position() + Vec2{60.0f, 0.0f});
    MirrorPanel* mirror = placed<MirrorPanel>(hero->global_position() + Vec2{130.0f, 0.0f});
    mirror->services = services;
    Leaf* leaf = thrown();
    ASSERT_NE(leaf, nullptr);
    WeakRef<Leaf> l(leaf);
    std::vector<ReflectedHeroShot*> shots;
    // The leaf starts 14 px ahead of the hero, so the mirror's centre at 130 is 116 px away, about
    // 20 steps. The loop allows 25 and stops at the first shot, well before the turn on step 31.
    for (int i = 0; i < 25 && shots.empty(); ++i) {
        step();
        for (Node* n : tree.nodes_in_group(ReflectedHeroShot::GROUP))
            if (auto* s = dynamic_cast<ReflectedHeroShot*>(n)) shots.push_back(s);
    }
    EXPECT_TRUE(sw->activated);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->pigment, "hoja_oro");
    EXPECT_EQ(shots[0]->damage, 2);
    EXPECT_LT(shots[0]->direction.y, 0.0f);
    EXPECT_GT(shots[0]->direction.x, 0.0f);
    // Four more steps carry the leaf past the mirror's centre but not to the end of its range, so
    // it must still be alive and outbound.
    step(4);
    ASSERT_TRUE(l);
    EXPECT_FALSE(leaf->returning);
    EXPECT_GT(leaf->global_position().x, mirror->global_position().x) << "it flew on through the mirror";
}

TEST_F(DoradaLeaf, HerShieldJudgesTheLeafByWhereTheHeroStands) {
    struct Case {
        const char* name;
        float hero_from_her;  // the hero's x from hers
        bool lands;
    };
    for (const Case& c : {Case{"the hero in front, the leaf curving back from behind", -200.0f, false},
                          Case{"the hero behind her", 200.0f, true}}) {
        SCOPED_TRACE(c.name);
        // The hero starts on her left while the shield goes up and is moved afterwards, so his new
        // place is what differs between the cases.
        hero->place_at(Vec2{300.0f, 300.0f});
        LaDoradaBoss* d = fighting_with(DoradaShieldPattern::ID);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < 60 && !d->shield_up; ++i) step();
        ASSERT_TRUE(d->shield_up);
        const Vec2 me = d->global_position();
        hero->place_at(Vec2{me.x + c.hero_from_her, me.y + 21.0f});
        // A leaf on its way home from beyond her, travelling toward the hero's side of her.
        auto leaf = std::make_unique<Leaf>();
        leaf->shooter = WeakRef<Node>(hero);
        leaf->returning = true;
        leaf->bounces_left = 0;
        // The leaf starts 40 px from her on the side away from the hero and flies toward him. In
        // the first case it reaches her from behind, yet the shield stops it, because the hit's
        // source is the hero and he stands in front.
        const float side = c.hero_from_her < 0.0f ? 1.0f : -1.0f;
        leaf->direction = Vec2{-side, 0.0f};
        leaf->set_position(me + Vec2{side * 40.0f, 0.0f});
        Leaf* l = stage->add_child(std::move(leaf));
        const int health = d->health;
        step(12);
        EXPECT_EQ(d->health < health, c.lands);
        EXPECT_TRUE(l->dead || l->returning);
        // The room goes so that the next case gets a fresh boss. The leaves hang under the stage,
        // not the room, and are cleared separately; the step carries out the queued deletions.
        room_->queue_free();
        for (Leaf* x : leaves()) x->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
