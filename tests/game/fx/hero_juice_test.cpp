// The hero's feedback driven through a stand-in hero: its shadow, the scarf after a far respawn,
// the effects it spawns and what reduced motion leaves out, the hurt flash, a death's burst and the
// fade at the checkpoint, and the checkpoint auras it hands out.

#include <gtest/gtest.h>

#include "game/fx/juice/ground_shadow.h"
#include "game/fx/juice/hero_juice.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/juice_fx.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/fx/juice/pickup_aura.h"
#include "juice_fixture.h"

namespace kelvo {
namespace {

using test::FakeHero;
using test::FakeVisual;

class HeroJuiceTest : public test::JuiceTree {
protected:
    void SetUp() override {
        JuiceTree::SetUp();
        hero = world->add<FakeHero>();
        hero->set_position({100, 200});
        visual = hero->add<FakeVisual>();
        juice = JuiceFx::attach_player(visual);
        ASSERT_NE(juice, nullptr);
    }
    // Lands after a fall, dashes, shoots, is hurt and slides a wall, one step each.
    void everything() {
        hero->floor = false;
        hero->velocity = {0, 200};
        frames(1);
        hero->floor = true;
        frames(1);
        hero->dash.emit();
        hero->shot.emit(2);
        hero->hurt.emit(1);
        hero->motion = FakeHero::Motion::WALL_SLIDE;
        hero->wall_side = 1;
        frames(1);
    }

    FakeHero* hero = nullptr;
    FakeVisual* visual = nullptr;
    HeroJuice* juice = nullptr;
};

TEST_F(HeroJuiceTest, IsMadeOnceWithTheHerosShadow) {
    EXPECT_EQ(JuiceFx::attach_player(visual), juice);
    EXPECT_EQ(juice->name(), "HeroJuice");
    ASSERT_NE(juice->shadow(), nullptr);
    EXPECT_EQ(juice->shadow()->target.get(), hero);
    EXPECT_TRUE(juice->shadow()->found());
    EXPECT_FLOAT_EQ(juice->shadow()->closeness(), 1.0f);
    EXPECT_EQ(JuiceFx::attach_player(nullptr), nullptr);
}

TEST_F(HeroJuiceTest, TheScarfTrailsBehindAndIsLaidOutAgainAfterAFarRespawn) {
    ASSERT_TRUE(juice->scarf_ready());
    hero->velocity = {120, 0};
    frames(30);
    const auto& s = juice->scarf();
    for (size_t i = 1; i < s.size(); ++i) {
        EXPECT_NEAR(s[i].distance_to(s[i - 1]), HeroJuice::SCARF_SEG_LEN, 1e-3f);
        EXPECT_LT(s[i].x, s[i - 1].x + 0.01f);  // behind a hero facing right
    }
    hero->set_position({2400, -600});
    hero->respawn.emit();
    const Vec2 anchor = hero->global_position() + Vec2{-1.0f, -8.5f};
    EXPECT_LT(juice->scarf()[0].distance_to(anchor), 0.01f);
    EXPECT_LT(juice->scarf()[4].distance_to(anchor), 16.0f);
    // A teleport without a respawn snaps it too, on the next step.
    hero->set_position({-900, 40});
    frames(1);
    EXPECT_LT(juice->scarf()[4].distance_to(hero->global_position()), 24.0f);
}

TEST_F(HeroJuiceTest, SpawnsItsEffectsInTheWorldAndNoneUnderReducedMotion) {
    everything();
    auto sparks = children_of<ImpactSpark>(world);
    std::vector<ImpactSpark::Mode> modes;
    for (ImpactSpark* s : sparks) modes.push_back(s->mode);
    using M = ImpactSpark::Mode;
    EXPECT_EQ(std::count(modes.begin(), modes.end(), M::DUST), 1);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), M::MUZZLE), 1);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), M::WALL_STREAK), 2);  // the dash and the wall
    EXPECT_EQ(children_of<PaintSplatter>(world).size(), 1u);
    EXPECT_GT(visual->flashes.back(), 0.0f);
    for (ImpactSpark* s : sparks)
        if (s->mode == M::MUZZLE) {
            EXPECT_LT(s->global_position().distance_to(hero->global_position() + Vec2{16, -4}), 0.01f);
            EXPECT_FLOAT_EQ(s->scale_factor, 1.75f);
        }
    hero->motion = FakeHero::Motion::GROUND;
    frames(30);
    EXPECT_TRUE(children_of<ImpactSpark>(world).empty());
    EXPECT_FLOAT_EQ(visual->flashes.back(), 0.0f);

    settings->set_reduce_motion(true);
    visual->flashes.clear();
    everything();
    EXPECT_TRUE(children_of<ImpactSpark>(world).empty());
    EXPECT_TRUE(children_of<PaintSplatter>(world).empty());
    for (float f : visual->flashes) EXPECT_FLOAT_EQ(f, 0.0f);
    // The scarf hangs still behind the hero.
    const auto& s = juice->scarf();
    const Vec2 anchor = hero->global_position() + Vec2{-1.0f, -8.5f};
    EXPECT_LT(s[4].distance_to(anchor + Vec2{-4 * 2.55f, 4 * 1.1f}), 0.01f);
}

TEST_F(HeroJuiceTest, ADeathBurstsWhereTheHeroFellAndTheWorldFadesInAtTheCheckpoint) {
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "reduced motion" : "full motion");
        settings->set_reduce_motion(calm);
        frames(40);
        // The death is announced where the hero fell; the respawn then puts it at its checkpoint.
        hero->set_position({100, 200});
        hero->death.emit();
        hero->set_position({420, 120});
        hero->respawn.emit();
        const auto bursts = children_of<PaintSplatter>(world);
        ASSERT_EQ(bursts.size(), 1u) << "the burst sits still under reduced motion, but it is there";
        EXPECT_LT(bursts[0]->global_position().distance_to(Vec2{100, 200}), 0.01f);
        EXPECT_EQ(children_of<ImpactSpark>(world).size(), calm ? 0u : 1u);
        if (calm) {
            EXPECT_FLOAT_EQ(juice->respawn_fade_left(), 0.0f) << "no fade";
            continue;
        }
        EXPECT_FLOAT_EQ(juice->respawn_veil_alpha(), HeroJuice::RESPAWN_VEIL_ALPHA);
        EXPECT_LT(HeroJuice::RESPAWN_FADE_TIME, 0.5f);
        float last = juice->respawn_veil_alpha();
        int steps = 0;
        while (juice->respawn_fade_left() > 0.0f && steps < 60) {
            frames(1);
            ++steps;
            EXPECT_LT(juice->respawn_veil_alpha(), last);
            last = juice->respawn_veil_alpha();
        }
        EXPECT_EQ(steps, 24) << "0.4 s of game time";
        // A respawn that follows no death (a pit the hero lived through) does not fade.
        hero->respawn.emit();
        EXPECT_FLOAT_EQ(juice->respawn_fade_left(), 0.0f);
        // Reduced motion switched on during a fade ends it.
        hero->death.emit();
        hero->respawn.emit();
        settings->set_reduce_motion(true);
        frames(1);
        EXPECT_FLOAT_EQ(juice->respawn_veil_alpha(), 0.0f);
    }
}

TEST_F(HeroJuiceTest, EnteringAgainKeepsOneEffectPerEvent) {
    const size_t following = settings->changed.connection_count();
    for (int i = 0; i < 3; ++i) {
        auto owned = visual->remove_child(juice);
        visual->add_child(std::move(owned));
    }
    hero->shot.emit(0);
    EXPECT_EQ(children_of<ImpactSpark>(world).size(), 1u);
    // It follows the settings once, however often it enters (the hero moved between worlds).
    EXPECT_EQ(settings->changed.connection_count(), following);
    settings->set_reduce_motion(true);
    hero->shot.emit(0);
    EXPECT_EQ(children_of<ImpactSpark>(world).size(), 1u) << "calm: no muzzle flash";
}

// A pause caught mid-flash shows the hero unflashed for as long as it lasts.
TEST_F(HeroJuiceTest, APausedHurtFlashShowsTheUnflashedHero) {
    hero->hurt.emit(1);
    frames(1);
    ASSERT_GT(visual->flashes.back(), 0.0f);
    const float left = juice->hit_flash_left();
    tree.set_paused(true);
    frames(20);
    EXPECT_FLOAT_EQ(visual->flashes.back(), 0.0f);
    EXPECT_FLOAT_EQ(juice->hit_flash_left(), left);
    tree.set_paused(false);
    frames(1);
    EXPECT_GT(visual->flashes.back(), 0.0f);
}

TEST_F(HeroJuiceTest, EveryCheckpointGetsOneAuraWithinAScan) {
    auto* first = world->add<Node2D>("Bandera");
    first->add_to_group("checkpoints");
    frames(1);
    ASSERT_EQ(children_of<PickupAura>(first).size(), 1u);
    EXPECT_TRUE(children_of<PickupAura>(first)[0]->is_checkpoint);
    EXPECT_FLOAT_EQ(children_of<PickupAura>(first)[0]->base_radius, 12.0f);

    auto* later = world->add<Node2D>("Bandera");
    later->add_to_group("checkpoints");
    int steps = 0;
    while (children_of<PickupAura>(later).empty() && steps < 60) {
        frames(1);
        ++steps;
    }
    EXPECT_LE(steps, 22);  // 0.35 s of fixed steps, give or take one
    frames(60);
    EXPECT_EQ(children_of<PickupAura>(first).size(), 1u);
    EXPECT_EQ(children_of<PickupAura>(later).size(), 1u);
}

}  // namespace
}  // namespace kelvo
