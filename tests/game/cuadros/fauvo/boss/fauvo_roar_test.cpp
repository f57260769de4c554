// The beast's roar: when its pairs of rings go out at each rage, a roar with no rings, and how a
// ring rolls to its bound and hurts the hero once, even after meeting the hero while invulnerable.

#include <gtest/gtest.h>

#include "game/cuadros/fauvo/boss/fauvo_fire_trail.h"
#include "game/cuadros/fauvo/boss/fauvo_ring.h"
#include "game/cuadros/fauvo/boss/fauvo_roar.h"
#include "tests/game/cuadros/fauvo/boss/fauvo_fixture.h"
#include "tests/game/cuadros/fauvo/boss/picture.h"

namespace kelvo::test {
namespace {

constexpr float STEP_SLACK = 1.01f / 60.0f;

class FauvoRoarTest : public FauvoTest {
protected:
    std::vector<FauvoRing*> rings() {
        std::vector<FauvoRing*> out;
        for (Node* n : tree.nodes_in_group(FauvoRing::GROUP))
            if (auto* r = dynamic_cast<FauvoRing*>(n); r && !r->is_queued_for_deletion()) out.push_back(r);
        return out;
    }
    // A record like the packaged one with other roar settings.
    static std::shared_ptr<const FauvoData> roar_record(int pairs, float recover) {
        auto d = packaged_copy<FauvoData>();
        d->roar_rings = pairs;
        d->roar_recover = recover;
        return d;
    }
};

TEST_F(FauvoRoarTest, PairsGoOutByTheRageAndTheRoarEndsAfterItsRecover) {
    struct Case {
        int phase;
        std::vector<float> pairs_at;
        float ends_at;
        float speed;
    };
    const Case cases[] = {{0, {0.0f, 0.6f, 1.2f}, 1.7f, 135.0f}, {1, {0.0f, 0.48f, 0.96f}, 1.46f, 168.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        FauvoBoss* f = ready(c.phase, 300.0f, 150.0f);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoRoar::ID);
        auto* roar = dynamic_cast<FauvoRoar*>(f->pattern.get());
        ASSERT_TRUE(roar);
        EXPECT_FALSE(roar->hurts);
        EXPECT_EQ(f->facing, -1);
        EXPECT_FLOAT_EQ(f->shake_amount, 0.6f);
        // The inhale is never shortened by the rage.
        EXPECT_NEAR(time_while([&] { return roar->state == FauvoRoar::State::INHALE; }), 0.6f, STEP_SLACK);
        EXPECT_EQ(f->pose, FauvoBoss::POSE_ROAR);
        EXPECT_FLOAT_EQ(f->shake_amount, 0.0f);
        std::vector<float> sent;
        float t = 0.0f;
        int seen = 0;
        while (t < 5.0f) {
            step();
            t += DT;
            if (!f->pattern) break;  // done and dropped
            if (roar->spawned > seen) {
                seen = roar->spawned;
                sent.push_back(roar->clock());
            }
            EXPECT_FALSE(f->contact_active());
        }
        ASSERT_EQ(sent.size(), c.pairs_at.size());
        for (size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(sent[i], c.pairs_at[i], STEP_SLACK) << "pair " << i;
        EXPECT_NEAR(t, c.ends_at, STEP_SLACK);
        EXPECT_EQ(shakes, std::vector<float>(c.pairs_at.size(), 2.0f));
        room->queue_free();
        step();
        // Each ring as the roar sent it: from 24 px to its side, at the rage speed, to 8 px past its wall.
        FauvoBoss* g = ready(c.phase, 300.0f, 150.0f);
        ASSERT_TRUE(g);
        g->start_pattern(FauvoRoar::ID);
        auto* again = dynamic_cast<FauvoRoar*>(g->pattern.get());
        time_while([&] { return again->spawned == 0; });
        const std::vector<FauvoRing*> pair = rings();
        ASSERT_EQ(pair.size(), 2u);
        for (FauvoRing* r : pair) {
            EXPECT_FLOAT_EQ(r->speed, c.speed);
            EXPECT_EQ(r->damage, 2);
            EXPECT_FLOAT_EQ(r->floor_y, FLOOR);
            EXPECT_FLOAT_EQ(r->bound_x, r->dir > 0 ? ARENA_RIGHT + 8.0f : ARENA_LEFT - 8.0f);
            EXPECT_NEAR(r->global_position().x, 300.0f + 24.0f * static_cast<float>(r->dir), 0.001f);
            EXPECT_FLOAT_EQ(r->rect().bottom(), FLOOR);
            EXPECT_FLOAT_EQ(r->rect().size.y, 24.0f);
        }
        EXPECT_NE(pair[0]->dir, pair[1]->dir);
        room->queue_free();
        step();
    }
}

TEST_F(FauvoRoarTest, ARoarWithoutRingsSendsNothingAndEndsByItsRecover) {
    struct Case {
        float recover;
        float ends_at;
    };
    // It ends once the recover less one gap has run: at once when that is not positive.
    const Case cases[] = {{0.5f, 0.0f}, {1.0f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recover);
        FauvoBoss* f = ready(0, 300.0f, 150.0f, [&](LevelRoom&, FauvoBoss& b) { b.boss_data = roar_record(0, c.recover); });
        ASSERT_TRUE(f);
        f->start_pattern(FauvoRoar::ID);
        auto* roar = dynamic_cast<FauvoRoar*>(f->pattern.get());
        ASSERT_TRUE(roar);
        time_while([&] { return roar->state == FauvoRoar::State::INHALE; });
        EXPECT_NEAR(time_while([&] { return f->pattern != nullptr; }), c.ends_at, STEP_SLACK);
        EXPECT_TRUE(rings().empty());
        EXPECT_TRUE(shakes.empty());
        room->queue_free();
        step();
    }
}

TEST_F(FauvoRoarTest, ARingHurtsOnceAndOnlyWhenTheBlowIsTaken) {
    add_arena();
    auto made = std::make_unique<FauvoRing>();
    made->player = WeakRef<LevelHero>(hero);
    made->dir = 1;
    made->speed = 60.0f;
    made->floor_y = FLOOR;
    made->bound_x = 600.0f;
    FauvoRing* ring = world->add_child(std::move(made));
    ring->set_global_position(Vec2{200.0f, FLOOR});
    WeakRef<FauvoRing> ref(ring);
    // The hero stands ahead of the ring, invulnerable as it arrives.
    hero->place_at(Vec2{240.0f, FLOOR - 20.0f});
    hero->invulnerable = true;
    for (int i = 0; i < 60 && hero->hurts.empty(); ++i) step();
    ASSERT_FALSE(hero->hurts.empty());
    EXPECT_FALSE(ring->has_hurt());
    step(5);
    const size_t refused = hero->hurts.size();
    EXPECT_GT(refused, 1u);
    // The invulnerability runs out while the ring still rolls through: one blow, then no more.
    hero->invulnerable = false;
    step();
    ASSERT_EQ(hero->hurts.size(), refused + 1);
    EXPECT_EQ(hero->hurts.back().amount, 2);
    EXPECT_TRUE(ring->has_hurt());
    step(30);
    EXPECT_EQ(hero->hurts.size(), refused + 1);
    // It rolls on to its bound and vanishes there.
    for (int i = 0; i < 600 && ref; ++i) step();
    EXPECT_FALSE(ref);
}

TEST_F(FauvoRoarTest, ARingWithoutAHeroRollsToItsBound) {
    add_arena();
    auto made = std::make_unique<FauvoRing>();
    made->dir = -1;
    made->speed = 120.0f;
    made->floor_y = FLOOR;
    made->bound_x = 56.0f;
    FauvoRing* ring = world->add_child(std::move(made));
    ring->set_global_position(Vec2{176.0f, FLOOR});
    WeakRef<FauvoRing> ref(ring);
    EXPECT_NEAR(time_while([&] { return static_cast<bool>(ref); }), 1.0f, STEP_SLACK);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(FauvoRoarTest, UnderReducedMotionRingsDoNotTurnNorPatchesFlicker) {
    auto ring = std::make_unique<FauvoRing>();
    ring->services = services;
    ring->floor_y = FLOOR;
    ring->bound_x = 10000.0f;
    FauvoRing* r = world->add_child(std::move(ring));
    r->set_global_position(Vec2{200.0f, FLOOR});
    auto patch = std::make_unique<FauvoFireTrail>();
    patch->services = services;
    FauvoFireTrail* p = world->add_child(std::move(patch));
    p->set_global_position(Vec2{300.0f, FLOOR});
    // A ring's picture changes only by its turn; at 3π / 26 s of age a patch's flicker is nil.
    const float quiet_age = 3.0f * PI / 26.0f;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->reduced = reduced;
        r->tick(0.1f);
        const auto ring_before = picture(*r);
        r->tick(0.1f);
        EXPECT_EQ(same_picture(ring_before, picture(*r)), reduced);
        p->age = quiet_age;
        const auto still = picture(*p);
        services->reduced = false;
        const auto flickerless = picture(*p);
        services->reduced = reduced;
        EXPECT_TRUE(same_picture(still, flickerless));
        p->age = quiet_age + 0.03f;
        const auto later = picture(*p);
        services->reduced = false;
        const auto flickering = picture(*p);
        EXPECT_EQ(same_picture(later, flickering), !reduced) << "only full motion flickers";
        services->reduced = reduced;
    }
}

}  // namespace
}  // namespace kelvo::test
