#include <gtest/gtest.h>

#include "input_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

struct Frame {
    const char* events;  // P press, R release, E auto-repeat (or a second press from code)
    int steps;           // fixed steps the frame runs
};

// "h" held, "J" just pressed, "R" just released, "." none of them.
std::string token(const Input& in) {
    std::string t;
    if (in.is_action_pressed("jump")) t += 'h';
    if (in.is_action_just_pressed("jump")) t += 'J';
    if (in.is_action_just_released("jump")) t += 'R';
    return t.empty() ? "." : t;
}

// Plays the frames and returns what fixed-step readers saw (steps of one frame separated by
// spaces, frames by "|") and what frame-step readers saw (one token per frame).
std::pair<std::string, std::string> play(const std::vector<Frame>& frames, bool from_code) {
    InputTree t;
    std::string fixed, per_frame, this_frame;
    t.reader->on_physics = [&] { this_frame += (this_frame.empty() ? "" : " ") + token(*t.input); };
    t.reader->on_frame = [&] { per_frame += (per_frame.empty() ? "" : "|") + token(*t.input); };
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const char* c = frames[i].events; *c; ++c) {
            if (from_code) {
                if (*c == 'R')
                    t.input->action_release("jump");
                else
                    t.input->action_press("jump");
            } else {
                auto e = key_event(Scan::Z, Key::Z, *c != 'R', *c == 'E');
                t.send(e);
            }
        }
        this_frame.clear();
        t.frame(frames[i].steps);
        fixed += (i ? "|" : "") + this_frame;
    }
    return {fixed, per_frame};
}

}  // namespace

// The heart of the action state: every press and release reaches exactly one fixed step, whether
// the frames around it run no step, one, or two; and code pressing an action reads the same.
TEST(ActionState, FrameSequences) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        const char* fixed;
        const char* per_frame;
    };
    const Case cases[] = {
        {"hold over frames", {{"P", 1}, {"", 1}, {"R", 1}, {"", 1}}, "hJ|h|R|.", "hJ|h|R|."},
        {"press and release in one frame", {{"PR", 1}, {"", 1}}, "JR|.", "JR|."},
        {"press in a frame without steps", {{"P", 0}, {"", 1}, {"", 1}}, "|hJ|h", "hJ|h|h"},
        {"tap in a frame without steps", {{"PR", 0}, {"", 1}}, "|JR", "JR|."},
        {"two steps in a frame", {{"P", 2}, {"R", 2}}, "hJ h|R .", "hJ|R"},
        {"release before the first step", {{"P", 0}, {"R", 1}}, "|JR", "hJ|R"},
        {"repeats change nothing", {{"P", 1}, {"E", 1}, {"R", 1}}, "hJ|h|R", "hJ|h|R"},
        {"press, release, press", {{"PRP", 1}, {"", 1}}, "hJR|h", "hJR|h"},
        {"let go and press again", {{"P", 1}, {"RP", 1}}, "hJ|hJR", "hJ|hJR"},
        {"slow motion: steps come late", {{"P", 0}, {"", 0}, {"R", 0}, {"", 2}}, "|||JR .", "hJ|h|R|."},
    };
    for (const Case& c : cases) {
        for (bool from_code : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (from_code ? " (from code)" : " (key)"));
            auto [fixed, per_frame] = play(c.frames, from_code);
            EXPECT_EQ(fixed, c.fixed);
            EXPECT_EQ(per_frame, c.per_frame);
        }
    }
}

TEST(ActionState, SeveralInputsHoldOneAction) {
    InputTree t;
    t.input->map().add_binding("jump", InputBinding::gamepad_button(PAD_A));
    t.input->connect_gamepad("pad");
    auto a_down = pad_event(PAD_A, true), a_up = pad_event(PAD_A, false);

    t.press(Scan::Z, Key::Z);
    t.send(a_down);
    t.input->action_press("jump");
    t.frame(1);
    t.release(Scan::Z, Key::Z);
    t.input->action_release("jump");
    t.frame(1);
    EXPECT_TRUE(t.input->is_action_pressed("jump"));  // the pad still holds it
    t.reader->on_physics = [&] { EXPECT_FALSE(t.input->is_action_just_released("jump")); };
    t.frame(1);
    t.send(a_up);
    bool released = false;
    t.reader->on_physics = [&] { released = t.input->is_action_just_released("jump"); };
    t.frame(1);
    EXPECT_TRUE(released);
    EXPECT_FALSE(t.input->is_action_pressed("jump"));
}

// Rebinding while a key is down must neither leave the action stuck nor fire it by surprise.
TEST(ActionState, BindingsChangedWhileHeld) {
    struct Case {
        const char* what;
        std::function<void(Input&)> change;
        bool pressed_after;
        bool just_released_after;
    };
    const Case cases[] = {
        {"held binding removed", [](Input& in) { in.map().remove_binding("jump", InputBinding::physical_key(Scan::Z)); }, false,
         true},
        {"bindings replaced", [](Input& in) { in.map().set_bindings("jump", {InputBinding::physical_key(Scan::X)}); }, false,
         true},
        {"other binding removed",
         [](Input& in) {
             in.map().add_binding("jump", InputBinding::physical_key(Scan::X));
             in.map().remove_binding("jump", InputBinding::physical_key(Scan::X));
         },
         true, false},
        {"same key kept by symbol", [](Input& in) { in.map().set_bindings("jump", {InputBinding::key(Key::Z)}); }, true, false},
        {"action removed and made again",
         [](Input& in) {
             in.map().remove_action("jump");
             in.map().add_action("jump");
             in.map().add_binding("jump", InputBinding::physical_key(Scan::Z));
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputTree t;
        t.press(Scan::Z, Key::Z);
        t.frame(1);
        c.change(*t.input);
        bool just_released = false;
        t.reader->on_physics = [&] { just_released = t.input->is_action_just_released("jump"); };
        t.frame(1);
        EXPECT_EQ(t.input->is_action_pressed("jump"), c.pressed_after);
        EXPECT_EQ(just_released, c.just_released_after);
        // Letting go of Z afterwards never leaves the action down.
        t.release(Scan::Z, Key::Z);
        t.frame(1);
        EXPECT_FALSE(t.input->is_action_pressed("jump"));
    }
}

TEST(ActionState, BindingAddedWhileItsKeyIsDownWaitsForTheNextPress) {
    InputTree t;
    t.press(Scan::X, Key::X);
    t.input->map().add_binding("jump", InputBinding::physical_key(Scan::X));
    t.frame(1);
    EXPECT_FALSE(t.input->is_action_pressed("jump"));
    t.release(Scan::X, Key::X);
    t.press(Scan::X, Key::X);
    t.frame(1);
    EXPECT_TRUE(t.input->is_action_pressed("jump"));
}

TEST(ActionState, UnpluggedPadLetsGoAndNumbersAreReused) {
    InputTree t;
    t.input->map().add_binding("jump", InputBinding::gamepad_button(PAD_A));
    std::vector<std::string> log;
    t.input->gamepad_connected.connect([&](int d) { log.push_back("+" + std::to_string(d)); });
    t.input->gamepad_disconnected.connect([&](int d) { log.push_back("-" + std::to_string(d)); });
    for (int i = 0; i < 3; ++i) t.input->connect_gamepad("pad " + std::to_string(i));
    auto down = pad_event(PAD_A, true, 1);
    t.send(down);
    t.frame(1);
    EXPECT_TRUE(t.input->is_action_pressed("jump"));

    t.input->disconnect_gamepad(1);
    bool released = false;
    t.reader->on_physics = [&] { released = t.input->is_action_just_released("jump"); };
    t.frame(1);
    EXPECT_TRUE(released);
    EXPECT_FALSE(t.input->is_action_pressed("jump"));
    EXPECT_EQ(t.input->connected_gamepads(), (std::vector<int>{0, 2}));

    EXPECT_EQ(t.input->connect_gamepad("nuevo"), 1);
    EXPECT_EQ(t.input->gamepad_name(1), "nuevo");
    EXPECT_EQ(log, (std::vector<std::string>{"+0", "+1", "+2", "-1", "+1"}));
}

TEST(ActionState, UnknownActionsReadAsUpAndCannotBePressed) {
    InputTree t;
    EXPECT_FALSE(t.input->action_press("volar"));
    t.frame(1);
    EXPECT_FALSE(t.input->is_action_pressed("volar"));
    EXPECT_FALSE(t.input->is_action_just_pressed("volar"));
    EXPECT_EQ(t.input->action_strength("volar"), 0.0f);
}

// Slots on the tree's step signals (the physics world, say) read the fixed step's view as well.
TEST(ActionState, StepSignalsReadTheFixedStep) {
    InputTree t;
    int seen_after_step = 0;
    t.tree.physics_stepped.connect([&](double) { seen_after_step += t.input->is_action_just_pressed("jump") ? 1 : 0; });
    t.press(Scan::Z, Key::Z);
    t.frame(2);
    EXPECT_EQ(seen_after_step, 1);
}

// A key held by its symbol comes up even when the layout switched while it was down and the
// release reports another symbol.
TEST(ActionState, KeyLetsGoAfterALayoutSwitch) {
    InputTree t;
    t.input->map().set_bindings("jump", {InputBinding::key(Key::Z)});
    t.press(Scan::Y, Key::Z);  // a German keyboard has Z where a US one has Y
    EXPECT_TRUE(t.input->is_action_pressed("jump"));
    t.release(Scan::Y, Key::Y);
    EXPECT_FALSE(t.input->is_action_pressed("jump"));
}
