// The beast's charge, pounce and chain: their stage times at each rage, the fire patches left behind
// and how they burn, the edges of the arena, and a leap cut short.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cuadros/fauvo/boss/fauvo_chain.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_fire_trail.h"
#include "game/cuadros/fauvo/boss/fauvo_pounce.h"
#include "tests/game/cuadros/fauvo/boss/fauvo_fixture.h"

namespace kelvo::test {
namespace {

class FauvoPatterns : public FauvoTest {
protected:
    // A patch that has been told to go can still be in the group until the step is over, so those
    // are left out.
    std::vector<FauvoFireTrail*> patches() {
        std::vector<FauvoFireTrail*> out;
        for (Node* n : tree.nodes_in_group(FauvoFireTrail::GROUP))
            if (auto* p = dynamic_cast<FauvoFireTrail*>(n); p && !p->is_queued_for_deletion()) out.push_back(p);
        return out;
    }
};

// One step is 1/60 s: stage times are met to within a step.
constexpr float STEP_SLACK = 1.01f / 60.0f;

TEST_F(FauvoPatterns, TheChargeWarnsRunsAndRecoversByTheRageOfItsPhase) {
    struct Case {
        int phase;
        float warning, speed, recover, patch_gap;
    };
    // The second phase runs at rage 1.25, which divides the times and multiplies the speed: 0.5 /
    // 1.25 = 0.4, 0.6 / 1.25 = 0.48 and 300 * 1.25 = 375. The interval between patches stays at
    // 0.12 s, so their spacing grows with the speed: 300 * 0.12 = 36 and 375 * 0.12 = 45.
    const Case cases[] = {{0, 0.5f, 300.0f, 0.6f, 36.0f}, {1, 0.4f, 375.0f, 0.48f, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        FauvoBoss* f = ready(c.phase, 100.0f, 560.0f);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoDash::ID);
        auto* dash = dynamic_cast<FauvoDash*>(f->pattern.get());
        ASSERT_TRUE(dash);
        EXPECT_EQ(dash->dir, 1);
        EXPECT_FLOAT_EQ(dash->end_x, f->max_x());
        EXPECT_FLOAT_EQ(dash->warning_time, c.warning);
        EXPECT_FLOAT_EQ(f->shake_amount, 1.0f);
        EXPECT_FALSE(dash->hurts);
        EXPECT_NEAR(time_while([&] { return dash->state == FauvoDash::State::WARN; }), c.warning, STEP_SLACK);
        EXPECT_TRUE(dash->hurts);
        EXPECT_FLOAT_EQ(f->shake_amount, 0.0f);
        EXPECT_EQ(f->pose, FauvoBoss::POSE_DASH);
        // The speed comes from a single step taken once the warning is over: 5 px in the first
        // phase, 6.25 px in the second.
        const float x0 = f->global_position().x;
        step();
        EXPECT_NEAR((f->global_position().x - x0) / DT, c.speed, 0.05f);
        // Every patch as it is dropped, on the floor 20 px behind the beast (the first ones go out
        // before the charge ends).
        std::vector<float> dropped;
        // The condition runs before each step, so a new patch is seen while the beast still stands
        // where it dropped it. Checked a step later, the beast would be 5 px or more further on
        // and the 20 px would no longer match.
        time_while([&] {
            if (dash->trails > static_cast<int>(dropped.size())) {
                const float behind = f->global_position().x - 20.0f;
                int found = 0;
                for (FauvoFireTrail* p : patches())
                    if (std::fabs(p->global_position().x - behind) < 0.001f && p->global_position().y == FLOOR) ++found;
                EXPECT_EQ(found, 1);
                dropped.push_back(behind);
            }
            return dash->state == FauvoDash::State::DASH;
        });
        EXPECT_FLOAT_EQ(f->global_position().x, f->max_x());
        EXPECT_FALSE(dash->hurts);
        EXPECT_EQ(f->pose, FauvoBoss::POSE_IDLE);
        ASSERT_FALSE(shakes.empty());
        EXPECT_FLOAT_EQ(shakes.back(), 2.0f);
        // The patches lie one interval of charging apart, the first one interval after it began.
        ASSERT_GE(dropped.size(), 6u);
        EXPECT_EQ(static_cast<int>(dropped.size()), dash->trails);
        const float first = dropped.front(), last = dropped.back();
        // The interval is 7.2 steps, so single gaps come out at 7 or 8 steps, 35 or 40 px in the
        // first phase, and only their average is held to 36. A timer that started from zero at
        // each patch, losing the remainder, would drop one every 8 steps and miss by 4 px.
        EXPECT_NEAR((last - first) / static_cast<float>(dropped.size() - 1), c.patch_gap, 1.0f);
        // In the first phase the first patch is due at 100 + 36 - 20 = 116, and may lie up to one
        // step of charging away.
        EXPECT_NEAR(first, 100.0f + c.speed * 0.12f - 20.0f, c.speed * DT + 0.01f);
        // When this wait ends the pattern is gone and `dash` with it, so everything read from
        // `dash` is read before.
        EXPECT_NEAR(time_while([&] { return f->pattern != nullptr; }), c.recover, STEP_SLACK);
        room->queue_free();
        step();
    }
}

TEST_F(FauvoPatterns, TheChargeGoesTowardTheHeroAndEndsAtOnceAtItsOwnEdge) {
    struct Case {
        const char* name;
        float boss_x, hero_x;
        int dir;
        bool at_edge;
    };
    // The beast's centre stops half its width, 18 px, and another 4 px short of the wall: 624 - 22
    // = 602.
    const float max_x = ARENA_RIGHT - 18.0f - 4.0f;
    const Case cases[] = {
        {"hero to the left", 400.0f, 120.0f, -1, false},
        {"hero exactly level: to the right", 300.0f, 300.0f, 1, false},
        {"already at the right edge", max_x, 610.0f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FauvoBoss* f = ready(0, c.boss_x, c.hero_x);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoDash::ID);
        auto* dash = dynamic_cast<FauvoDash*>(f->pattern.get());
        ASSERT_TRUE(dash);
        EXPECT_EQ(dash->dir, c.dir);
        EXPECT_EQ(f->facing, c.dir);
        EXPECT_FLOAT_EQ(dash->end_x, c.dir > 0 ? f->max_x() : f->min_x());
        time_while([&] { return dash->state == FauvoDash::State::WARN; });
        // Even with nowhere to run, the beast gives its full warning and enters the charge; the
        // first step of it then hits the edge. The shake of the wall still comes, once, but there
        // is no time to drop a patch.
        if (c.at_edge) {
            EXPECT_EQ(dash->state, FauvoDash::State::DASH);
            step();
            EXPECT_EQ(dash->state, FauvoDash::State::RECOVER);
            EXPECT_EQ(shakes, std::vector<float>{2.0f});
            EXPECT_EQ(dash->trails, 0);
        }
        room->queue_free();
        step();
    }
}

TEST_F(FauvoPatterns, AFirePatchBurnsOnlyAfterItsEmberAndOnlyTheHeroShrunkByThreePixels) {
    struct Case {
        const char* name;
        float age;
        float hero_dx;
        bool hurts;
    };
    // The patch is 22 px wide; the hero 24 px, less 3 px each side: they meet below 20 px apart.
    const Case cases[] = {
        {"smouldering", 0.1f, 0.0f, false},
        {"burning, hero over it", 0.4f, 0.0f, true},
        {"burning, 19.5 px apart", 0.4f, 19.5f, true},
        {"burning, 20.5 px apart (a 2-px inset would touch)", 0.4f, 20.5f, false},
        {"burning, 20.5 px to the left", 0.4f, -20.5f, false},
    };
    add_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = std::make_unique<FauvoFireTrail>();
        made->player = WeakRef<LevelHero>(hero);
        // The age is set by hand, so one step is enough to see a patch in either stage: 0.1 s
        // falls within the ember, 0.4 s after it.
        made->age = c.age;
        FauvoFireTrail* p = world->add_child(std::move(made));
        p->set_global_position(Vec2{300.0f, FLOOR});
        hero->place_at(Vec2{300.0f + c.hero_dx, FLOOR - 20.0f});
        hero->hurts.clear();
        step();
        EXPECT_EQ(!hero->hurts.empty(), c.hurts);
        if (c.hurts) {
            EXPECT_EQ(hero->hurts.front().amount, 1);
            // The blow is placed at the patch's centre, not at the point of contact: with the hero
            // at 319.5 it still comes from 300.
            EXPECT_FLOAT_EQ(hero->hurts.front().attacker_x, 300.0f);
        }
        p->queue_free();
        step();
    }
    // A patch lives its ember and burn and goes out; its hero gone, it never hurts.
    auto made = std::make_unique<FauvoFireTrail>();
    FauvoFireTrail* p = world->add_child(std::move(made));
    p->set_global_position(Vec2{300.0f, FLOOR});
    WeakRef<FauvoFireTrail> ref(p);
    hero->hurts.clear();
    // The weak reference turns false when the patch is freed, which ends the wait. Ember and burn
    // together make one second.
    EXPECT_NEAR(time_while([&] { return static_cast<bool>(ref); }), 1.0f, STEP_SLACK);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(FauvoPatterns, ThePounceWarnsFliesLandsWideAndRecoversByTheRageOfItsPhase) {
    struct Case {
        int phase;
        float hero_x;
        float warning, air, recover;
        float target_x;
    };
    const float min_x = ARENA_LEFT + 18.0f + 4.0f, max_x = ARENA_RIGHT - 18.0f - 4.0f;
    // The times shrink with the rage, 0.55 / 1.25 = 0.44 and 0.7 / 1.25 = 0.56, while the height
    // of the leap and the 0.18 s of the impact are the same in both phases. The last two rows put
    // the hero closer to a wall than the beast can get, so the target is held to 86 instead of 70
    // and to 602 instead of 618.
    const Case cases[] = {
        {0, 200.0f, 0.5f, 0.55f, 0.7f, 200.0f},
        {1, 200.0f, 0.4f, 0.44f, 0.56f, 200.0f},
        {0, 70.0f, 0.5f, 0.55f, 0.7f, min_x},
        {1, 618.0f, 0.4f, 0.44f, 0.56f, max_x},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", hero at " << c.hero_x);
        FauvoBoss* f = ready(c.phase, 400.0f, c.hero_x);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoPounce::ID);
        auto* pounce = dynamic_cast<FauvoPounce*>(f->pattern.get());
        ASSERT_TRUE(pounce);
        EXPECT_FLOAT_EQ(pounce->target_x, c.target_x);
        EXPECT_EQ(f->facing, c.target_x >= 400.0f ? 1 : -1);
        EXPECT_NEAR(time_while([&] { return pounce->state == FauvoPounce::State::WARN; }), c.warning, STEP_SLACK);
        EXPECT_TRUE(pounce->hurts);
        EXPECT_EQ(f->pose, FauvoBoss::POSE_POUNCE);
        float highest = f->rest_y();
        const float air = time_while([&] {
            // The y axis points down, so the smallest y is the top of the leap. It is sampled once
            // a step and the true top may fall between two samples, which is why the height is
            // allowed 1 px.
            highest = std::min(highest, f->global_position().y);
            return pounce->state == FauvoPounce::State::JUMP;
        });
        EXPECT_NEAR(air, c.air, STEP_SLACK);
        EXPECT_NEAR(f->rest_y() - highest, 96.0f, 1.0f);
        EXPECT_FLOAT_EQ(f->global_position().x, c.target_x);
        EXPECT_FLOAT_EQ(f->global_position().y, f->rest_y());
        EXPECT_FLOAT_EQ(f->impact_half, 30.0f);
        EXPECT_FLOAT_EQ(f->rect().size.x, 96.0f);
        EXPECT_EQ(shakes.back(), 3.0f);
        // The landing goes on hurting, now through the wider band, until the impact is over; the
        // recovery is harmless.
        EXPECT_TRUE(pounce->hurts);
        EXPECT_NEAR(time_while([&] { return pounce->state == FauvoPounce::State::IMPACT; }), 0.18f, STEP_SLACK);
        EXPECT_FLOAT_EQ(f->impact_half, 0.0f);
        EXPECT_FALSE(pounce->hurts);
        EXPECT_NEAR(time_while([&] { return f->pattern != nullptr; }), c.recover, STEP_SLACK);
        room->queue_free();
        step();
    }
}

TEST_F(FauvoPatterns, ALeapCutShortPutsTheBeastBackOnTheFloorWithANarrowBand) {
    struct Case {
        const char* name;
        bool phase_change;
    };
    const Case cases[] = {{"a stun", false}, {"a phase change", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FauvoBoss* f = ready(0, 400.0f, 200.0f);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoPounce::ID);
        auto* pounce = dynamic_cast<FauvoPounce*>(f->pattern.get());
        ASSERT_TRUE(pounce);
        time_while([&] { return pounce->state == FauvoPounce::State::WARN; });
        // The leap takes 33 steps, so 15 steps in the beast is near its top. The check below makes
        // sure it is well off the floor; otherwise the return to the floor would prove nothing.
        step(15);  // mid-air
        ASSERT_LT(f->global_position().y, f->rest_y() - 40.0f);
        if (c.phase_change) {
            // 27 of 44 is 61.4 %, and the blow brings it to 26, or 59.1 %. Writing the health
            // alone doesn't change the phase; the blow does.
            f->health = 27;  // the next blow takes it below 60 %
            ASSERT_TRUE(f->take_hit(hit(1)));
            EXPECT_EQ(f->mode, BossBase::Mode::PHASE_CHANGE);
        } else {
            ASSERT_TRUE(f->take_hit(pigment_hit(1, "esquirla_vitral")));
            EXPECT_TRUE(f->is_stunned());
            EXPECT_EQ(f->pose, FauvoBoss::POSE_HURT);
        }
        EXPECT_FALSE(f->pattern);
        // The pattern is gone before its own landing could run, so the height, the band and the
        // contact must be put right by the interruption itself. If they weren't, the beast would
        // hang in the air or keep hurting while stunned.
        EXPECT_FLOAT_EQ(f->global_position().y, f->rest_y());
        EXPECT_FLOAT_EQ(f->impact_half, 0.0f);
        EXPECT_FLOAT_EQ(f->rect().size.x, 36.0f);
        EXPECT_FALSE(f->contact_active());
        room->queue_free();
        step();
    }
}

TEST_F(FauvoPatterns, TheChainChargesAndPouncesAtRageSpeedInEveryPhase) {
    // Phase 0 has a rage of 1, so it is the row that shows the chain bringing its own speed: 300 *
    // 1.25 = 375 px/s and 0.55 / 1.25 = 0.44 s in the air, the same as in phase 1.
    for (const int phase : {0, 1}) {
        SCOPED_TRACE(phase);
        FauvoBoss* f = ready(phase, 100.0f, 560.0f);
        ASSERT_TRUE(f);
        f->start_pattern(FauvoChain::ID);
        auto* chain = dynamic_cast<FauvoChain*>(f->pattern.get());
        ASSERT_TRUE(chain && chain->dash && chain->pounce);
        EXPECT_FLOAT_EQ(chain->warning_time, 0.42f);
        FauvoDash& dash = *chain->dash;
        EXPECT_TRUE(dash.no_recover);
        EXPECT_NEAR(time_while([&] { return dash.state == FauvoDash::State::WARN; }), 0.42f, STEP_SLACK);
        EXPECT_TRUE(chain->hurts);
        const float x0 = f->global_position().x;
        step();
        EXPECT_NEAR((f->global_position().x - x0) / DT, 375.0f, 0.05f);
        time_while([&] { return chain->state == FauvoChain::State::DASH; });
        // Straight into the gap: no breath after the charge.
        EXPECT_EQ(chain->state, FauvoChain::State::GAP);
        EXPECT_FLOAT_EQ(f->global_position().x, f->max_x());
        EXPECT_FALSE(chain->hurts);
        // The pounce aims where the hero stands when it begins.
        hero->place_at(Vec2{300.0f, FLOOR - 20.0f});
        EXPECT_NEAR(time_while([&] { return chain->state == FauvoChain::State::GAP; }), 0.15f, STEP_SLACK);
        FauvoPounce& pounce = *chain->pounce;
        EXPECT_FLOAT_EQ(pounce.target_x, 300.0f);
        EXPECT_FLOAT_EQ(pounce.warning_time, 0.42f);
        EXPECT_FLOAT_EQ(pounce.air_time(), 0.44f);
        EXPECT_NEAR(time_while([&] { return pounce.state == FauvoPounce::State::WARN; }), 0.42f, STEP_SLACK);
        EXPECT_TRUE(chain->hurts);
        EXPECT_NEAR(time_while([&] { return pounce.state == FauvoPounce::State::JUMP; }), 0.44f, STEP_SLACK);
        // One wait covers two stages, the impact and the recovery of 0.7 / 1.25 = 0.56 s, and each
        // may run over by a step, hence the double slack. `dash` and `pounce` refer to parts of
        // the chain, so neither is read after this line.
        EXPECT_NEAR(time_while([&] { return f->pattern != nullptr; }), 0.18f + 0.56f, 2.0f * STEP_SLACK);
        EXPECT_EQ(f->pose, FauvoBoss::POSE_IDLE);
        room->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
