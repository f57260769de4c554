// The altarpiece's props: the golden mirror and the shot it sends on, and the swinging censer with
// its dish and embers.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/static_body_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/core/collision_layers.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/fx/juice/impact_spark.h"
#include "game/levels/telegraph_audio.h"
#include "game/levels/telegraphed.h"
#include "game/props/target.h"
#include "game/weapons/projectile.h"
#include "tests/game/cuadros/dorada/dorada_fixture.h"

namespace kelvo::test {
namespace {

// Both components of a unit vector at 45 degrees, 1 / sqrt(2). Up is negative y, so a shot going
// up and to the right flies along (DIAG, -DIAG).
constexpr float DIAG = 0.70710678f;

class DoradaMechanics : public DoradaTest {
protected:
    Node2D* stage = nullptr;

    DoradaMechanics() { stage = world->add<Node2D>("Escena"); }

    MirrorPanel* mirror_at(Vec2 at) {
        // The services are handed over before the mirror enters the tree, so it has them from its
        // first moment there.
        auto m = std::make_unique<MirrorPanel>();
        m->services = services;
        m->set_position(at);
        return stage->add_child(std::move(m));
    }
    std::vector<ReflectedHeroShot*> shots() {
        std::vector<ReflectedHeroShot*> out;
        // Shots queued for deletion are skipped, so counts taken before the next step cover only
        // those still flying.
        for (Node* n : tree.nodes_in_group(ReflectedHeroShot::GROUP))
            if (auto* s = dynamic_cast<ReflectedHeroShot*>(n); s && !s->is_queued_for_deletion()) out.push_back(s);
        return out;
    }
    ReflectedHeroShot* shot_at(Vec2 at, Vec2 direction) {
        auto s = std::make_unique<ReflectedHeroShot>();
        s->direction = direction;
        s->shooter = WeakRef<Node>(hero);
        s->set_position(at);
        return stage->add_child(std::move(s));
    }
    Target* target_at(Vec2 at, bool armored) {
        auto t = std::make_unique<Target>();
        // An armored target refuses the hit but still lists it in hits, which lets a test tell a
        // contact from an accepted blow.
        t->armored = armored;
        t->dummy = true;
        t->set_position(at);
        return stage->add_child(std::move(t));
    }
    SwingingCenser* censer_at(Vec2 pivot, LevelHero* who, float offset = 0.0f) {
        auto c = std::make_unique<SwingingCenser>();
        c->services = services;
        c->player = WeakRef<LevelHero>(who);
        // The offset must be set before the censer enters the tree: both of its clocks already
        // show it right after add_child, without a step. The player may be null for tests that
        // only watch the swing or the embers.
        c->phase_offset = offset;
        c->set_position(pivot);
        return stage->add_child(std::move(c));
    }
    DoradaFallingHero* falling_hero(Vec2 at) {
        auto h = std::make_unique<DoradaFallingHero>();
        DoradaFallingHero* raw = stage->add_child(std::move(h));
        raw->place_at(at);
        return raw;
    }
};

TEST_F(DoradaMechanics, AMirrorSendsEveryRangedHitUpAt45DegreesOnceAndNeverASwing) {
    MirrorPanel* m = mirror_at(Vec2{200.0f, 200.0f});
    EXPECT_EQ(m->collision_layer(), layers::SHOOTABLE);
    EXPECT_EQ(m->collision_mask(), 0u);
    struct Case {
        const char* name;
        const char* kind;
        float direction;
        int damage;
        int64_t attack_id;
        bool reflected;
        float out_x;  // the sign of the shot's way
        int out_damage;
    };
    // The ids are drawn up front because two cases share one. The second case is refused only
    // because the first left its id in the mirror, so the order of the table matters.
    const int64_t shot = HitInfo::next_attack_id();
    const int64_t leaf_back = HitInfo::next_attack_id();
    const Case cases[] = {
        {"a shot travelling right", "shot1", 1.0f, 3, shot, true, 1.0f, 3},
        {"the same shot overlapping it a step later", "shot1", 1.0f, 3, shot, false, 0.0f, 0},
        {"a returning leaf with a new attack id, travelling left", "hoja_oro", -1.0f, 1, leaf_back, true, -1.0f, 2},
        {"a swing", "melee", 1.0f, 2, HitInfo::next_attack_id(), false, 0.0f, 0},
        {"a hit without travel counts as going right", "drop", 0.0f, 1, HitInfo::next_attack_id(), true, 1.0f, 2},
        {"an attack without an id", "drop", -1.0f, 2, 0, true, -1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shots of the earlier case are deleted and the step carries that out, so what is found
        // below comes from this hit alone.
        for (ReflectedHeroShot* s : shots()) s->queue_free();
        step();
        const size_t sounds = count("sfx hit_enemy");
        // Cleared by hand so that a full glint afterwards can only come from this hit and not from
        // the case before.
        m->glint_t = 0.0f;
        HitInfo h = hit(c.damage);
        h.kind = c.kind;
        h.direction = c.direction;
        h.attack_id = c.attack_id;
        h.pigment = "hoja_oro";
        h.source = WeakRef<Node>(hero);
        // The mirror compares the attack id with the last one it reflected. Damage has a floor of
        // 2: a hit of 1 goes out as 2, while 2 and 3 are kept. A refused hit makes neither shot
        // nor sound.
        EXPECT_EQ(m->take_hit(h), c.reflected);
        const auto out = shots();
        ASSERT_EQ(out.size(), c.reflected ? 1u : 0u);
        EXPECT_EQ(count("sfx hit_enemy"), sounds + (c.reflected ? 1u : 0u));
        if (!c.reflected) continue;
        const ReflectedHeroShot* s = out.front();
        EXPECT_NEAR(s->direction.x, c.out_x * DIAG, 1e-5f);
        EXPECT_NEAR(s->direction.y, -DIAG, 1e-5f);
        // The new shot appears 12 px from the mirror's centre along its own way, and it carries a
        // fresh id so that it counts as an attack of its own.
        EXPECT_NEAR(s->global_position().distance_to(Vec2{200.0f, 200.0f}), 12.0f, 1e-4f);
        EXPECT_EQ(s->damage, c.out_damage);
        EXPECT_EQ(s->pigment, "hoja_oro");
        EXPECT_EQ(s->shooter.get(), hero);
        EXPECT_NE(s->attack_id, 0);
        EXPECT_NE(s->attack_id, c.attack_id);
        EXPECT_FLOAT_EQ(m->glint_t, MirrorPanel::GLINT_TIME);
        EXPECT_EQ(m->last_attack_id, c.attack_id);
    }
}

TEST_F(DoradaMechanics, APaintShotIsReflectedOnceAndTheNewShotFliesThroughItsOwnMirror) {
    // A piercing shot is not stopped by what it hits and overlaps the mirror over several steps,
    // so it tests the once-per-attack rule harder than the plain one.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level == 2 ? "a piercing shot" : "a plain shot");
        MirrorPanel* m = mirror_at(Vec2{300.0f, 200.0f});
        auto p = std::make_unique<Projectile>();
        p->level = level;
        p->damage = 1;
        p->shooter = WeakRef<Node>(hero);
        p->set_position(Vec2{240.0f, 200.0f});
        stage->add_child(std::move(p));
        int made = 0;
        // A weak reference, because the shot could end during the 30 steps; the checks after the
        // loop need to know whether it still flies.
        WeakRef<ReflectedHeroShot> first;
        for (int i = 0; i < 30; ++i) {
            step();
            for (ReflectedHeroShot* s : shots())
                if (!first) {
                    first = WeakRef<ReflectedHeroShot>(s);
                    ++made;
                }
        }
        EXPECT_EQ(made, 1);
        // Counts the shots in flight at the end, so a second one made from the same paint shot, or
        // by the mirror catching its own, would show up.
        EXPECT_EQ(shots().size(), first ? 1u : 0u);
        // Flying on up and to the right, clear of its mirror.
        ASSERT_TRUE(first);
        EXPECT_GT(first->global_position().x, 300.0f + 30.0f);
        EXPECT_LT(first->global_position().y, 200.0f - 30.0f);
        EXPECT_TRUE(first->is_in_group("projectiles"));
        // Mirror and shots go before the next pass, which puts its mirror at the same spot.
        m->queue_free();
        for (ReflectedHeroShot* s : shots()) s->queue_free();
        step();
    }
}

TEST_F(DoradaMechanics, AReflectedShotEndsOnTheFirstTargetAWallOrItsRange) {
    // Up and to the right from (100, 300): the path crosses (160, 240) after 85 px, and the
    // bodies there reach out 8 to 16 px toward it.
    const Vec2 from{100.0f, 300.0f};
    const Vec2 way{DIAG, -DIAG};
    struct Case {
        const char* name;
        bool mirror, refusing_target, wall;
        float flown;  // how far it got, roughly
    };
    const Case cases[] = {
        {"nothing in the way: 340 px", false, false, false, 340.0f},
        {"a target that refuses the hit still ends it", false, true, false, 60.0f},
        {"a wall ends it where it stood", false, false, true, 72.0f},
        {"another mirror sends it on", true, false, false, 62.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target* t = c.refusing_target ? target_at(Vec2{160.0f, 240.0f}, true) : nullptr;
        // On the same diagonal, 141 px from the start and well inside the range of 340, so the
        // shot would reach it if the refusing target let it through.
        Target* behind = c.refusing_target ? target_at(Vec2{200.0f, 200.0f}, false) : nullptr;
        MirrorPanel* other = c.mirror ? mirror_at(Vec2{160.0f, 240.0f}) : nullptr;
        StaticBody2D* wall = nullptr;
        if (c.wall) {
            wall = stage->add<StaticBody2D>("Muro");
            // With a half size of 8, the corner facing the shot is at (152, 248), 52 px away on
            // each axis, or 73.5 px along the path.
            wall->add_box(Vec2{16.0f, 16.0f});
            wall->set_collision_layer(layers::SOLID_WORLD);
            wall->set_position(Vec2{160.0f, 240.0f});
        }
        ReflectedHeroShot* s = shot_at(from, way);
        s->pigment = "hoja_oro";
        s->damage = 3;
        WeakRef<ReflectedHeroShot> alive(s);
        Vec2 last = from;
        float travelled = 0.0f;
        for (int i = 0; i < 120 && alive; ++i) {
            // Position and distance are read before each step, so they hold the last state in
            // which the shot was alive, up to one step short of its end.
            last = alive->global_position();
            travelled = alive->travelled;
            step();
        }
        EXPECT_FALSE(alive);
        EXPECT_NEAR(last.distance_to(from), c.flown, 12.0f);
        if (!c.mirror && !c.refusing_target && !c.wall) {
            // A step is 380 / 60 = 6.33 px. After 53 steps the shot has flown 335.7 px and is
            // still alive; the 54th brings it to 342, past its range. Hence one step is added, and
            // one step is the tolerance.
            EXPECT_NEAR(travelled + 380.0f * DT, 340.0f, 380.0f * DT);
        }
        if (t) {
            ASSERT_EQ(t->hits.size(), 1u);
            EXPECT_EQ(t->hits[0].kind, "reflected");
            EXPECT_EQ(t->hits[0].damage, 3);
            EXPECT_EQ(t->hits[0].pigment, "hoja_oro");
            EXPECT_EQ(t->hits[0].source.get(), hero);
            EXPECT_FLOAT_EQ(t->hits[0].direction, 1.0f);
            EXPECT_TRUE(behind->hits.empty());
        }
        if (other) {
            // The shot that struck the mirror is gone and one new shot has replaced it; the first
            // is not turned round and kept.
            EXPECT_EQ(shots().size(), 1u);
            EXPECT_NE(other->last_attack_id, -1);
        }
        // Every end leaves a spark.
        size_t sparks = 0;
        // The sparks are looked for beside the shot, among the stage's children, and must be
        // counted before the cleanup below deletes them too.
        for (const auto& n : stage->children()) sparks += dynamic_cast<ImpactSpark*>(n.get()) ? 1 : 0;
        EXPECT_GE(sparks, 1u);
        for (const auto& n : stage->children()) n->queue_free();
        step();
    }
}

TEST_F(DoradaMechanics, TheCenserBurnsEvery315SecondsWithAWarningFirst) {
    SwingingCenser* c = censer_at(Vec2{300.0f, 100.0f}, nullptr);
    EXPECT_FLOAT_EQ(c->cycle(), 3.15f);
    struct Case {
        float ember_t;
        bool warning, active;
    };
    // The cycle is 2.2 s of rest, 0.5 s of warning and 0.45 s of embers. The last two rows check
    // the wrap: 3.16 is 0.01 s into the next cycle, and 5.36 is 2.21 s into it, just inside the
    // warning.
    const Case cases[] = {{0.0f, false, false}, {2.19f, false, false}, {2.2f, true, false},   {2.69f, true, false},
                          {2.7f, false, true},  {3.14f, false, true},  {3.16f, false, false}, {5.36f, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ember_t);
        c->ember_t = k.ember_t;
        EXPECT_EQ(c->is_ember_warning(), k.warning);
        EXPECT_EQ(c->is_ember_active(), k.active);
    }
    // The builder's offsets stagger both clocks; the ember clock starts within its cycle.
    struct Offset {
        float offset, ember_t;
    };
    // The swing keeps the offset as given, while the ember clock wraps it into one cycle: 3.6 -
    // 3.15 = 0.45, and -1.0 + 3.15 = 2.15.
    for (const Offset& o : {Offset{0.9f, 0.9f}, Offset{3.6f, 0.45f}, Offset{-1.0f, 2.15f}}) {
        SCOPED_TRACE(o.offset);
        SwingingCenser* s = censer_at(Vec2{100.0f, 100.0f}, nullptr, o.offset);
        EXPECT_FLOAT_EQ(s->swing_t, o.offset);
        EXPECT_NEAR(s->ember_t, o.ember_t, 1e-4f);
    }
    // It warns without answering the warning contract, so the watcher's sound passes it by.
    EXPECT_TRUE(c->is_in_group(Telegraphed::GROUP));
    EXPECT_EQ(dynamic_cast<Telegraphed*>(c), nullptr);
    auto* watcher = world->add<TelegraphAudio>();
    watcher->services = services;
    const size_t bubbles = count("sfx warning_bubble");
    bool warned = false;
    // Four seconds are longer than the 3.15 s cycle, so a warning must come up whatever the clock
    // showed when the loop began.
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        warned = warned || c->is_ember_warning();
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(count("sfx warning_bubble"), bubbles);
    watcher->queue_free();
    const StaticBody2D* dish = c->dish();
    ASSERT_TRUE(dish);
    EXPECT_EQ(dish->name(), "CenserDish");
    // One-way collision lets a hero land on the dish from above without it blocking him from
    // below.
    EXPECT_TRUE(dish->is_one_way());
    EXPECT_EQ(dish->collision_layer(), layers::SOLID_WORLD);
    EXPECT_EQ(dish->collision_mask(), 0u);
}

TEST_F(DoradaMechanics, TheCenserSwingsOrHangsStraightAndItsEmbersKeepTheirRhythm) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Set before the censer is built, so the whole run from its first step uses one kind of
        // motion.
        services->reduced = reduced;
        SwingingCenser* c = censer_at(Vec2{300.0f, 100.0f}, nullptr);
        // A quarter swing in, the dish is at its furthest right.
        step(54);
        // At 0.56 rad on the 42 px arm the dish is 22.3 px to the right of the pivot and 35.6 px
        // below it; hanging straight it is at (0, 42).
        const float angle = reduced ? 0.0f : 0.56f;
        EXPECT_NEAR(c->dish_offset.x, std::sin(angle) * 42.0f, 0.05f);
        EXPECT_NEAR(c->dish_offset.y, std::cos(angle) * 42.0f, 0.05f);
        EXPECT_EQ(c->dish()->position(), c->dish_offset);
        EXPECT_EQ(c->dish_world_pos(), c->global_position() + c->dish_offset);
        // The embers fall from 2.7 s into the cycle either way.
        int first_active = -1;
        // Counting goes on from the 54 steps already taken, so the index is the censer's age in
        // steps. The embers are due at 2.7 s, step 162, give or take one and a half.
        for (int i = 55; i <= 200 && first_active < 0; ++i) {
            step();
            if (c->is_ember_active()) first_active = i;
        }
        EXPECT_NEAR(static_cast<float>(first_active) * DT, 2.7f, 1.5f * DT);
        c->queue_free();
        step();
    }
    services->reduced = false;
}

TEST_F(DoradaMechanics, AHeroUnderTheBowlIsBurnedOnceAndOneOnTheDishNever) {
    services->reduced = true;  // the dish hangs still at (300, 142)
    struct Case {
        const char* name;
        Vec2 at;
        size_t burns;
    };
    // The dish hangs 42 px below the pivot. The second hero stands 24 px to the side, 1 px more
    // than the 13 + 10 at which he would touch the embers. The third has his centre 24 px above
    // the dish's.
    const Case cases[] = {
        {"under the bowl", {300.0f, 142.0f + 20.0f}, 1u},
        {"beside the embers", {300.0f + 13.0f + 10.0f + 1.0f, 142.0f + 20.0f}, 0u},
        {"standing on the dish", {300.0f, 142.0f - 4.0f - 20.0f}, 0u},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DoradaFallingHero* h = falling_hero(k.at);
        // Without falling he stays exactly where the case puts him while the embers burn.
        h->falls = false;
        SwingingCenser* c = censer_at(Vec2{300.0f, 100.0f}, h);
        // 3.2 s takes in a whole cycle with its 0.45 s of embers. The hero's 1.2 s of
        // invulnerability outlast that, so staying in them gives one burn.
        seconds(3.2);
        ASSERT_EQ(h->hurts.size(), k.burns);
        if (k.burns) {
            EXPECT_EQ(h->hurts[0].amount, SwingingCenser::EMBER_DAMAGE);
            EXPECT_FLOAT_EQ(h->hurts[0].attacker_x, 300.0f);
        }
        c->queue_free();
        h->queue_free();
        step();
    }
    services->reduced = false;
}

TEST_F(DoradaMechanics, AHeroStandingOnTheSwingingDishRidesIt) {
    // The hero steps after the room's props, as in a level.
    SwingingCenser* c = censer_at(Vec2{300.0f, 60.0f}, nullptr);
    DoradaFallingHero* h = falling_hero(Vec2{300.0f, 40.0f});
    // The censer was added first so that it moves before the hero does; its player can therefore
    // be set only now.
    c->player = WeakRef<LevelHero>(h);
    // It drops onto the dish and stands where it landed, the embers below it.
    seconds(0.3);
    // Where he landed relative to the dish's centre is the reference: riding means that this
    // distance stays the same while the dish moves.
    const float landed = h->global_position().x - c->dish_world_pos().x;
    EXPECT_LT(std::fabs(landed), SwingingCenser::DISH_SIZE.x / 2.0f);
    float widest = 0.0f;
    // Four seconds cover a full swing of 3.6 s and also a complete ember cycle, so the embers fall
    // while he stands above them.
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        const Vec2 dish = c->dish_world_pos();
        EXPECT_NEAR(h->global_position().x - dish.x, landed, 1.0f) << i;
        EXPECT_NEAR(h->global_position().y, dish.y - 4.0f - 20.0f, 1.0f) << i;
        widest = std::max(widest, std::fabs(dish.x - 300.0f));
    }
    // Guards against passing with a dish that hardly moves: its full reach is 22.3 px to either
    // side.
    EXPECT_GT(widest, 20.0f);
    EXPECT_TRUE(h->hurts.empty());
}

}  // namespace
}  // namespace kelvo::test
