/*
 * Checks how stick positions, keys and presses from code become action strengths, and how two
 * opposite actions combine into one axis. Each case builds its own InputTree, so nothing stays
 * held from the case before. Strengths and pressed states are read right after an event is sent,
 * without running a frame; the just-pressed and just-released flags are read inside a fixed step.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// The hero's horizontal pair: arrows, d-pad and the left stick.
void add_move_actions(InputMap& map, float dead_zone = InputMap::DEFAULT_DEAD_ZONE) {
    map.add_action("move_left", dead_zone);
    map.add_action("move_right", dead_zone);
    map.add_binding("move_left", InputBinding::physical_key(Scan::Left));
    map.add_binding("move_right", InputBinding::physical_key(Scan::Right));
    // The two actions share one physical axis and differ only in the sign they listen to, so a
    // single stick event can change both.
    map.add_binding("move_left", InputBinding::gamepad_axis(PAD_LEFT_X, -1));
    map.add_binding("move_right", InputBinding::gamepad_axis(PAD_LEFT_X, 1));
}

}  // namespace

TEST(ActionAxis, DeadZone) {
    struct Case {
        float dead_zone;
        float stick;
        float right_strength;
        bool right_pressed;
        bool left_pressed;
    };
    // Travel beyond the dead zone is stretched back to 0..1 as (stick - dead) / (1 - dead): 0.75
    // with 0.5 gives 0.25 / 0.5 = 0.5, and 0.6 with 0.2 gives 0.4 / 0.8 = 0.5. Strength therefore
    // starts from zero at the edge instead of jumping.
    const Case cases[] = {
        {0.5f, 0.0f, 0.0f, false, false}, {0.5f, 0.3f, 0.0f, false, false},
        {0.5f, 0.5f, 0.0f, false, false},  // exactly at the dead zone is still nothing
        {0.5f, 0.75f, 0.5f, true, false}, {0.5f, 1.0f, 1.0f, true, false},
        {0.5f, 1.7f, 1.0f, true, false},   // out-of-range values are clamped
        {0.5f, -0.9f, 0.0f, false, true},  // the other direction holds the other action
        {0.2f, 0.6f, 0.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dead zone " << c.dead_zone << ", stick " << c.stick);
        InputTree t;
        add_move_actions(t.input->map(), c.dead_zone);
        auto e = axis_event(PAD_LEFT_X, c.stick);
        t.send(e);
        EXPECT_NEAR(t.input->action_strength("move_right"), c.right_strength, 1e-5f);
        EXPECT_EQ(t.input->is_action_pressed("move_right"), c.right_pressed);
        EXPECT_EQ(t.input->is_action_pressed("move_left"), c.left_pressed);
        // The event test answers the same as the state.
        EXPECT_EQ(t.input->map().is_action_pressed(e, "move_right"), c.right_pressed);
        // Asks only whether the event concerns the action. It holds for a centred stick, and even
        // for one pushed left, because the axis matches; whether the action is pressed is the
        // separate question above.
        EXPECT_TRUE(t.input->map().is_action(e, "move_right"));
    }
}

TEST(ActionAxis, FromTwoActions) {
    struct Case {
        const char* what;
        bool left_key, right_key;
        float stick;
        float axis;
    };
    // The axis is the strength of the right action minus that of the left. The default dead zone
    // turns a stick at 0.75 into 0.5. A full left stick against the right key gives 1 - 1 = 0, and
    // the key together with the stick at 0.75 gives max(1, 0.5) = 1.
    const Case cases[] = {
        {"nothing", false, false, 0.0f, 0.0f},
        {"left key", true, false, 0.0f, -1.0f},
        {"right key", false, true, 0.0f, 1.0f},
        {"both keys cancel", true, true, 0.0f, 0.0f},
        {"stick three quarters right", false, false, 0.75f, 0.5f},
        {"stick inside the dead zone", false, false, -0.4f, 0.0f},
        {"stick left", false, false, -1.0f, -1.0f},
        {"stick left, right key", false, true, -1.0f, 0.0f},
        {"key and stick the same way", false, true, 0.75f, 1.0f},  // strongest input wins, no sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputTree t;
        add_move_actions(t.input->map());
        if (c.left_key) t.press(Scan::Left, Key::Left);
        if (c.right_key) t.press(Scan::Right, Key::Right);
        auto e = axis_event(PAD_LEFT_X, c.stick);
        t.send(e);
        EXPECT_NEAR(t.input->axis("move_left", "move_right"), c.axis, 1e-5f);
    }
}

// One event that throws the stick from full left to full right must let go of "left".
TEST(ActionAxis, StickFlickedAcrossReleasesTheOtherSide) {
    InputTree t;
    add_move_actions(t.input->map());
    t.input->connect_gamepad("pad");
    auto left = axis_event(PAD_LEFT_X, -1.0f), right = axis_event(PAD_LEFT_X, 1.0f);
    t.send(left);
    // Runs a step so that the left press is already old. The release seen in the next step then
    // comes from the flick alone.
    t.frame(1);
    t.send(right);
    bool left_released = false, right_pressed = false;
    // The flags last for one fixed step, so they are copied out while that step runs; checking
    // them after the frame would be another reading.
    t.reader->on_physics = [&] {
        left_released = t.input->is_action_just_released("move_left");
        right_pressed = t.input->is_action_just_pressed("move_right");
    };
    t.frame(1);
    EXPECT_TRUE(left_released);
    EXPECT_TRUE(right_pressed);
    EXPECT_FALSE(t.input->is_action_pressed("move_left"));
    // A second pad's stick is a separate input: moving it does not let go of the first.
    auto other = axis_event(PAD_LEFT_X, 0.0f, 1);
    // A centred stick would release move_right if both pads shared one slot.
    t.send(other);
    EXPECT_TRUE(t.input->is_action_pressed("move_right"));
}

TEST(ActionAxis, SyntheticStrength) {
    InputTree t;
    add_move_actions(t.input->map());
    // A strength given by code is taken as it is: 0.25 lies under the dead zone of 0.5 yet comes
    // through unscaled.
    t.input->action_press("move_right", 0.25f);
    EXPECT_NEAR(t.input->axis("move_left", "move_right"), 0.25f, 1e-6f);
    t.input->action_press("move_left", 1.0f);
    // The earlier press is still held, so the axis is 0.25 - 1 = -0.75.
    EXPECT_NEAR(t.input->axis("move_left", "move_right"), -0.75f, 1e-6f);
}
