#include "game/core/hit_info.h"
#include "game/core/scripted_input.h"

#include <gtest/gtest.h>

using namespace kelvo;

TEST(HitInfo, DefaultsAndAttackIds) {
    HitInfo h;
    EXPECT_EQ(h.kind, "drop");
    EXPECT_EQ(h.damage, 1);
    EXPECT_EQ(h.combo_index, 0);
    EXPECT_EQ(h.attack_id, 0);
    EXPECT_FALSE(h.source);
    EXPECT_EQ(h.pigment, "base");
    EXPECT_FLOAT_EQ(h.direction, 1.0f);
    int64_t a = HitInfo::next_attack_id();
    int64_t b = HitInfo::next_attack_id();
    EXPECT_GT(a, 0);
    // Ids are consecutive and above 0, so these never equal the 0 of an untouched HitInfo.
    EXPECT_EQ(b, a + 1);
}

TEST(ScriptedInput, FrameByFrame) {
    ScriptedInput in;
    in.hold("jump");
    in.tap("shoot");
    EXPECT_FALSE(in.is_pressed("jump"));  // nothing before the first frame
    EXPECT_FLOAT_EQ(in.axis("move_left", "move_right"), 0.0f);
    // One frame: before queues input, then begin_frame runs, then the flags are compared. The
    // shoot tap is down in frame 0 and released in frame 1.
    struct Step {
        std::function<void()> before;
        bool jump_down, jump_just, shoot_down, shoot_just, shoot_released;
    };
    const Step steps[] = {
        {[] {}, true, true, true, true, false},
        {[] {}, true, false, false, false, true},
        {[&] { in.tap("jump"); }, true, false, false, false, false},  // tapping a held action clears the hold
        {[] {}, false, false, false, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        s.before();
        in.begin_frame();
        EXPECT_EQ(in.is_pressed("jump"), s.jump_down) << "frame " << i;
        EXPECT_EQ(in.just_pressed("jump"), s.jump_just) << "frame " << i;
        EXPECT_EQ(in.is_pressed("shoot"), s.shoot_down) << "frame " << i;
        EXPECT_EQ(in.just_pressed("shoot"), s.shoot_just) << "frame " << i;
        EXPECT_EQ(in.just_released("shoot"), s.shoot_released) << "frame " << i;
        ++i;
    }
    // Still describes frame 3, the last one begun, when jump went up.
    EXPECT_TRUE(in.just_released("jump"));
}

TEST(ScriptedInput, AxisAndReleaseAll) {
    ScriptedInput in;
    in.hold("move_left");
    in.hold("move_right");
    in.begin_frame();
    // Opposite directions cancel: 1 - 1 gives 0, and releasing the left leaves 1.
    EXPECT_FLOAT_EQ(in.axis("move_left", "move_right"), 0.0f);
    in.release("move_left");
    in.begin_frame();
    EXPECT_FLOAT_EQ(in.axis("move_left", "move_right"), 1.0f);
    in.release_all();
    in.begin_frame();
    EXPECT_TRUE(in.just_released("move_right"));
    EXPECT_FLOAT_EQ(in.axis("move_left", "move_right"), 0.0f);
}
