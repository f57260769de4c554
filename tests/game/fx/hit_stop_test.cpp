// The hit stop on an injected real clock: the cap, requests that prolong and never shorten, the
// base speed put back, refusals, and an end on time while the game is paused.

#include <gtest/gtest.h>

#include <cmath>

#include "game/fx/juice/hit_stop.h"
#include "game/fx/juice/juice_fx.h"
#include "juice_fixture.h"

namespace kelvo {
namespace {

class HitStopTest : public test::JuiceTree {
protected:
    void SetUp() override {
        JuiceTree::SetUp();
        stop = JuiceFx::ensure_hit_stop(world);
        ASSERT_NE(stop, nullptr);
        stop->now_usec = [this] { return now; };
    }
    // Real time passes; the frame step sees it scaled.
    void wait(int64_t usec) {
        now += usec;
        tree.step_frame(tree.time_scale() / 60.0);
    }

    HitStop* stop = nullptr;
    int64_t now = 1'000'000;
};

TEST_F(HitStopTest, RequestsAreCappedAndNeverShortenTheFreeze) {
    struct Case {
        const char* what;
        double first;
        int64_t gap_usec;
        double second;
        int64_t ends_after_first_usec;
    };
    const Case cases[] = {
        {"one long request is cut to 0.06 s", 0.1, 0, 0.0, 60'000},
        {"a longer second request prolongs it", 0.042, 10'000, 0.045, 55'000},
        {"a shorter second request changes nothing", 0.06, 10'000, 0.01, 60'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t start = now;
        ASSERT_TRUE(stop->trigger(c.first));
        if (c.second > 0.0) {
            now += c.gap_usec;
            EXPECT_TRUE(stop->trigger(c.second));
        }
        EXPECT_EQ(stop->end_usec(), start + c.ends_after_first_usec);
        EXPECT_DOUBLE_EQ(tree.time_scale(), HitStop::FREEZE_SCALE);
        now = start + c.ends_after_first_usec - 1;
        tree.step_frame(0.001);
        EXPECT_TRUE(stop->active());
        wait(1);
        EXPECT_FALSE(stop->active());
        EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    }
    EXPECT_DOUBLE_EQ(stop->last_duration(), 0.01);
    ASSERT_TRUE(stop->trigger(0.1));
    EXPECT_DOUBLE_EQ(stop->last_duration(), 0.06);
}

TEST_F(HitStopTest, RefusalsLeaveTheTimeScaleAlone) {
    ASSERT_TRUE(stop->trigger(0.03));
    wait(40'000);
    // A NaN (a broken record or a division gone wrong) is refused like a nil request: it must not
    // freeze the game with an end that never comes.
    for (double d : {0.0, -0.1, std::nan("")}) {
        EXPECT_FALSE(stop->trigger(d)) << d;
        EXPECT_DOUBLE_EQ(stop->last_duration(), 0.03);
        EXPECT_FALSE(stop->active());
        EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    }
    HitStop::allow_in_headless = false;
    EXPECT_FALSE(stop->trigger(0.05));
    EXPECT_DOUBLE_EQ(stop->last_duration(), 0.05);  // recorded, though refused
    EXPECT_FALSE(stop->active());
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    HitStop::allow_in_headless = true;
    settings->set_reduce_motion(true);
    EXPECT_FALSE(stop->trigger(0.02));
    EXPECT_DOUBLE_EQ(stop->last_duration(), 0.05);
}

TEST_F(HitStopTest, TheBaseSpeedIsPutBackAtTheEnd) {
    settings->set_assist_mode(true);
    settings->set_assist_slow(true);
    ASSERT_DOUBLE_EQ(tree.time_scale(), 0.8);
    ASSERT_TRUE(stop->trigger(0.05));
    EXPECT_DOUBLE_EQ(tree.time_scale(), 0.05);
    wait(50'000);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 0.8);

    // Reduced motion switched on mid-freeze ends it at the next frame.
    ASSERT_TRUE(stop->trigger(0.05));
    settings->set_reduce_motion(true);
    tree.set_time_scale(0.05);  // whatever the settings did, the freeze still holds it
    wait(1'000);
    EXPECT_FALSE(stop->active());
    EXPECT_DOUBLE_EQ(tree.time_scale(), 0.8);
}

TEST_F(HitStopTest, EndsOnTimeWhileThePauseHoldsTheGame) {
    ASSERT_TRUE(stop->trigger(0.04));
    tree.set_paused(true);
    wait(39'000);
    EXPECT_TRUE(stop->active());
    wait(1'000);
    EXPECT_FALSE(stop->active());
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    // The node lives on for the rest of the run, found again by name.
    EXPECT_EQ(JuiceFx::ensure_hit_stop(world), stop);
    EXPECT_EQ(stop->parent(), tree.root());
    EXPECT_EQ(stop->name(), "VidaHitStop");
}

TEST_F(HitStopTest, LeavingTheTreeEndsTheFreeze) {
    ASSERT_TRUE(stop->trigger(0.05));
    auto owned = tree.root()->remove_child(stop);
    EXPECT_FALSE(stop->active());
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
}

}  // namespace
}  // namespace kelvo
