// The one-shot sparks and splatters, the stain layer's probing and caps, the pickup and checkpoint
// auras and the ground shadow.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "game/fx/juice/ground_shadow.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/fx/juice/paint_stain_layer.h"
#include "game/fx/juice/pickup_aura.h"
#include "game/levels/player_contacts.h"
#include "juice_fixture.h"

namespace kelvo {
namespace {

using Mode = ImpactSpark::Mode;

// Each test builds its nodes in the world that JuiceTree sets up. The two helpers make sparks that
// can be repeated exactly and time how long a node stays alive.
class JuiceEffectsTest : public test::JuiceTree {
protected:
    // The fields are set before add_child because the spark settles its life and items as it
    // enters the tree. The fixed seed lets two sparks be compared item by item. The world owns the
    // spark, so the returned pointer is good only until the node is freed.
    ImpactSpark* spark(Mode mode, Vec2 dir = {1, 0}) {
        auto s = std::make_unique<ImpactSpark>(mode);
        s->direction = dir;
        s->seed = 99;
        s->life = 5.0f;  // the mode sets its own
        return world->add_child(std::move(s));
    }
    // Seconds of frames until the node is gone (or `limit` is reached).
    double lifetime(Node* n, double limit = 1.0) {
        // The node is freed inside the loop, so only the weak reference may be tested there, not
        // n.
        WeakRef<Node> w(n);
        double t = 0.0;
        while (w && t < limit) {
            tree.step_frame(0.01);
            // Flushing in the same step frees a node that has just queued itself, so the result is
            // late by one 0.01 s step at most.
            tree.flush_deferred();
            t += 0.01;
        }
        // A node that never dies gives about the limit, 1.0, far above the longest life in the
        // table, 0.32.
        return t;
    }
};

TEST_F(JuiceEffectsTest, SparkLivesFollowTheModeAndReducedMotion) {
    struct Case {
        Mode mode;
        float life;
        float calm_life;  // 0: vanishes at once under reduced motion
    };
    const Case cases[] = {
        {Mode::HIT, 0.15f, 0.12f},       {Mode::MUZZLE, 0.11f, 0.0f},   {Mode::WALL, 0.15f, 0.12f},  {Mode::DUST, 0.24f, 0.0f},
        {Mode::WALL_STREAK, 0.2f, 0.0f}, {Mode::SPARKLE, 0.32f, 0.12f}, {Mode::BURST, 0.28f, 0.12f},
    };
    for (bool calm : {false, true}) {
        settings->set_reduce_motion(calm);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (calm ? " calm" : ""));
            ImpactSpark* s = spark(c.mode);
            // A mode without a calm life is hidden and queued by the time add_child returns,
            // before any frame runs. The flush then frees it, and s must not be used afterwards.
            if (calm && c.calm_life == 0.0f) {
                EXPECT_FALSE(s->is_visible());
                EXPECT_TRUE(s->is_queued_for_deletion());
                tree.flush_deferred();
                continue;
            }
            // Life is read before lifetime() runs, since the spark is gone after it. This also
            // shows that the 5.0 set by spark() was replaced.
            EXPECT_FLOAT_EQ(s->life, calm ? c.calm_life : c.life);
            EXPECT_NEAR(lifetime(s), calm ? c.calm_life : c.life, 0.011);
        }
    }
}

TEST_F(JuiceEffectsTest, SparkItemsFollowDirectionAndScale) {
    // A zero direction has no angle to follow, so the streaks fall back to pointing up, which is
    // negative y.
    ImpactSpark* up = spark(Mode::WALL_STREAK, {0, 0});
    ASSERT_EQ(up->items().size(), 3u);
    for (const auto& it : up->items()) {
        EXPECT_NEAR(it.dir.x, 0.0f, 1e-4f);
        EXPECT_LT(it.dir.y, -20.0f);
    }
    // A sparkle's stars reach farther with the scale, but keep their size.
    auto big = std::make_unique<ImpactSpark>(Mode::SPARKLE);
    // This is the seed spark() uses, so both sparkles draw the same random values and differ by
    // scale alone.
    big->seed = 99;
    big->scale_factor = 2.0f;
    ImpactSpark* b = world->add_child(std::move(big));
    ImpactSpark* small = spark(Mode::SPARKLE);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(b->items()[i].size, small->items()[i].size);
        EXPECT_FLOAT_EQ(b->items()[i].length, 2.0f * small->items()[i].length);
    }
}

TEST_F(JuiceEffectsTest, SplatterCountIsClampedAndZeroDirectionSpraysUp) {
    // Counts are held to 2 through 22: 1 is raised to 2, 8 passes through, and 30 is cut to 22.
    for (auto [asked, made] : {std::pair{1, 2}, {8, 8}, {30, 22}}) {
        auto s = std::make_unique<PaintSplatter>();
        s->count = asked;
        s->seed = 5;
        EXPECT_EQ(world->add_child(std::move(s))->drops().size(), static_cast<size_t>(made)) << asked;
    }
    auto s = std::make_unique<PaintSplatter>();
    s->direction = {0, 0};
    s->spread = 0.3f;
    s->count = 20;
    s->seed = 5;
    PaintSplatter* up = world->add_child(std::move(s));
    // A vertical part above 0.9 of the speed keeps each drop within about 26 degrees of straight
    // up.
    for (const auto& d : up->drops()) EXPECT_LT(d.velocity.y, -0.9f * d.velocity.length());

    // Under reduced motion the droplets sit at their rest offsets.
    settings->set_reduce_motion(true);
    // The splatter entered with full motion, so the switch has to reach one already in the world.
    // Drawing then gives one op per droplet.
    tree.step_frame(0.1);
    DrawList list;
    Canvas canvas(list);
    up->draw(canvas);
    EXPECT_EQ(list.ops.size(), up->drops().size());
}

// A probe from text: '#' cells of 1 px are solid, read around an origin.
struct Walls {
    // The defaults lie far outside the probed range, so an empty Walls is open air and a case may
    // give the floor alone.
    float floor_y = 1.0e9f;
    float left_x = -1.0e9f;
    float right_x = 1.0e9f;
    // The edges count as solid: with a floor at 140, a sample at exactly 140 hits.
    bool operator()(Vec2 p) const { return p.y >= floor_y || p.x <= left_x || p.x >= right_x; }
};

TEST_F(JuiceEffectsTest, StainsFindTheFloorBelowAndTheWallsBeside) {
    struct Case {
        const char* what;
        Walls walls;
        bool boss;
        int floor;
        int wall;
    };
    // The floor is sampled every 4 px down from this point. A floor at 218 is 118 px below and is
    // hit by the sample at 120 px; one at 221 would need the sample at 124 px, which is past the
    // reach.
    const Vec2 at{300.0f, 100.0f};
    const Case cases[] = {
        {"an enemy 40 px above a floor between two walls 30 px away", {140.0f, 270.0f, 330.0f}, false, 3, 2},
        {"a boss there", {140.0f, 270.0f, 330.0f}, true, 4, 2},
        {"open air", {}, false, 0, 0},
        {"a floor 118 px down is found", {218.0f}, false, 3, 0},
        {"a floor 121 px down is not", {221.0f}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* host = room({20.0f, -50.0f});
        auto* layer = host->add<PaintStainLayer>();
        // Each case has a layer of its own, so stains() holds this burst alone.
        const int placed = layer->add_burst(at, Color::white(), c.walls, c.boss);
        EXPECT_EQ(placed, c.floor + c.wall);
        int floors = 0;
        for (const auto& s : layer->stains()) {
            floors += s.horizontal ? 1 : 0;
            if (s.horizontal && c.floor > 0) {
                // Found half a probe step above the first solid sample, and set 1.5 px below that.
                EXPECT_NEAR(layer->to_global(s.pos).y, std::ceil((c.walls.floor_y - at.y) / 4.0f) * 4.0f + at.y - 0.5f, 0.01f);
            }
        }
        EXPECT_EQ(floors, c.floor);
    }
    // Without a probe the stains sit around the point: one, three for a boss.
    auto* layer = world->add<PaintStainLayer>();
    // Here {} means no probe at all, unlike the open air case, whose probe exists and answers
    // false. The result counts this burst only, so the second call gives 3 and not 4.
    EXPECT_EQ(layer->add_burst(at, Color::white(), {}, false), 1);
    EXPECT_EQ(layer->add_burst(at, Color::white(), {}, true), 3);
}

TEST_F(JuiceEffectsTest, TheCapFadesTheOldestAndThenDropsIt) {
    auto* layer = world->add<PaintStainLayer>();
    // Without a probe an ordinary burst leaves one stain, so each call adds exactly one.
    auto stain_once = [&] { layer->add_burst({0, 0}, Color::white(), {}); };
    for (int i = 0; i < 40; ++i) stain_once();
    EXPECT_FALSE(layer->stains().front().fading);
    // The 41st stain passes the cap of 40 and starts the oldest fading, but does not remove it
    // yet.
    stain_once();
    EXPECT_TRUE(layer->stains().front().fading);
    EXPECT_FALSE(layer->stains()[1].fading);
    for (int i = 0; i < 8; ++i) stain_once();
    // No frame has run, so no fade has finished. Of the 49 stains added, the oldest was dropped
    // outright to hold the total at 48, and 8 of those left are fading.
    EXPECT_EQ(layer->stain_count(), 48);
    // The fading ones go within the fade time.
    for (int i = 0; i < 130; ++i) tree.step_frame(0.01);
    EXPECT_EQ(layer->stain_count(), 40);
    // Once nothing fades, the layer stops asking for frames.
    EXPECT_FALSE(layer->is_processing());

    auto* one = world->add<PaintStainLayer>();
    // A cap of 0 still keeps the newest stain, so a burst always leaves something.
    one->max_stains = 0;
    for (int i = 0; i < 3; ++i) one->add_burst({0, 0}, Color::white(), {});
    EXPECT_EQ(one->stain_count(), 1);
}

struct FakeCheckpoint : Node2D, CheckpointContact {
    bool on = false;
    bool reached() const override { return on; }
    Vec2 size() const override { return {24, 48}; }
    void mark_reached() override { on = true; }
};

TEST_F(JuiceEffectsTest, ACheckpointAuraBurstsOnlyAtTheMomentOfReaching) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "moving");
        settings->set_reduce_motion(calm);
        Node2D* r = room({1000, 500});
        auto* early = r->add<FakeCheckpoint>();
        // This one is reached before its aura enters, so the aura must take that as its starting
        // state and not as a change.
        early->on = true;
        auto* late = r->add<FakeCheckpoint>();
        late->set_position({40, 0});
        for (FakeCheckpoint* cp : {early, late}) {
            auto aura = std::make_unique<PickupAura>();
            aura->is_checkpoint = true;
            cp->add_child(std::move(aura));
        }
        frames(5);
        EXPECT_TRUE(children_of<ImpactSpark>(r).empty());
        late->on = true;
        frames(1);
        // The burst is a child of the room, beside the checkpoint, and appears under reduced
        // motion too. The 40 px between the checkpoints shows which one it belongs to.
        auto bursts = children_of<ImpactSpark>(r);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_LT(bursts[0]->global_position().distance_to(late->global_position() + Vec2{4, -14}), 0.01f);
        frames(3);
        // Three more frames with the checkpoint still reached must not add another burst; the
        // first may have ended by then.
        EXPECT_LE(children_of<ImpactSpark>(r).size(), 1u);
    }
}

TEST_F(JuiceEffectsTest, AnAuraEnteringAgainFollowsTheSettingsOnce) {
    auto* pickup = world->add<Node2D>("Gota");
    auto* aura = pickup->add<PickupAura>();
    const size_t following = settings->changed.connection_count();
    // Its pickup leaves the world and comes back, as a drop in a room built again does.
    for (int i = 0; i < 4; ++i) world->add_child(world->remove_child(pickup));
    // The count was taken after the first entry. A new connection at each return would make it
    // four higher.
    EXPECT_EQ(settings->changed.connection_count(), following);
    settings->set_reduce_motion(true);
    // The age is read after the switch and must hold still, which shows that the aura still hears
    // the settings after its returns.
    const float age = aura->age();
    frames(5);
    EXPECT_FLOAT_EQ(aura->age(), age);
}

TEST_F(JuiceEffectsTest, ACalmPickupAuraStandsStill) {
    auto* pickup = world->add<Node2D>("Gota");
    auto* aura = pickup->add<PickupAura>();
    frames(10);
    EXPECT_GT(aura->age(), 0.1f);
    settings->set_reduce_motion(true);
    const float age = aura->age();
    frames(10);
    EXPECT_FLOAT_EQ(aura->age(), age);
    // Calm sparkles share one fixed size, whatever age the aura stopped at.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(aura->sparkle_half_size(i), 1.8f);
}

TEST_F(JuiceEffectsTest, TheShadowShrinksWithHeightAndGoesAtTheTop) {
    struct Case {
        float height;
        bool shows;
        float closeness;
    };
    // Closeness falls linearly to 0 at 84 px: 40 px gives about 0.52. The shadow is hidden before
    // that, between 64 px (0.24) and 68 px (0.19). At 84 px the floor is still found, at 88 px it
    // is not, and the -1 marks that case.
    const Case cases[] = {{0, true, 1.0f},
                          {40, true, 1.0f - 40.0f / 84.0f},
                          {64, true, 1.0f - 64.0f / 84.0f},
                          {68, false, 1.0f - 68.0f / 84.0f},
                          {84, false, 0.0f},
                          {88, false, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        auto* body = world->add<Node2D>("Cuerpo");
        body->set_position({50, 100});
        auto shadow = std::make_unique<GroundShadow>();
        // Height is measured from 20 px below the body's origin, so a height of 40 puts the floor
        // at 160.
        const float floor = 100.0f + 20.0f + c.height;
        // The floor is captured by value because the shadow stays in the world after this pass of
        // the loop ends. The probe is set before add_child, as the results are read with no frame
        // in between.
        shadow->solid_probe = [floor](Vec2 p) { return p.y >= floor; };
        GroundShadow* s = body->add_child(std::move(shadow));
        // No target was set, so the shadow took its parent.
        EXPECT_EQ(s->target.get(), body);
        EXPECT_EQ(s->shows(), c.shows);
        if (c.closeness >= 0.0f) {
            ASSERT_TRUE(s->found());
            EXPECT_NEAR(s->closeness(), c.closeness, 1e-5f);
        } else {
            EXPECT_FALSE(s->found());
        }
    }
    // A hero on the floor casts a full shadow, 20 px wide.
    auto* hero = world->add<test::FakeHero>();
    GroundShadow* s = hero->add<GroundShadow>();
    EXPECT_TRUE(s->found());
    EXPECT_FLOAT_EQ(s->closeness(), 1.0f);
    DrawList list;
    Canvas canvas(list);
    s->draw(canvas);
    EXPECT_EQ(list.ops.size(), 2u);
}

}  // namespace
}  // namespace kelvo
