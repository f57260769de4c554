/*
 * Builds input events by hand and feeds them to an Input service living in a scene tree. press,
 * release and send hand the event over at once, while answers tied to a step, such as
 * is_action_just_pressed, are read in the StepReader callbacks, which run when frame advances the
 * tree. So a test sets its callback first, then sends events, then calls frame.
 */
#pragma once
// A headless tree with the Input service, a "jump" action on Z, and event makers.

#include <functional>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"

namespace kelvo::test {

inline InputEventKey key_event(Scan scan, Key key, bool pressed, bool echo = false) {
    InputEventKey k;
    k.physical = scan;
    k.key = key;
    k.pressed = pressed;
    k.echo = echo;
    return k;
}

inline InputEventGamepadAxis axis_event(int axis, float value, int device = 0) {
    InputEventGamepadAxis a;
    a.device = device;
    a.axis = axis;
    a.value = value;
    return a;
}

inline InputEventGamepadButton pad_event(int button, bool pressed, int device = 0) {
    InputEventGamepadButton b;
    b.device = device;
    b.button = button;
    b.pressed = pressed;
    return b;
}

inline InputEventTouch touch_event(int finger, bool pressed, Vec2 pos) {
    InputEventTouch t;
    t.finger = finger;
    t.pressed = pressed;
    t.position = pos;
    return t;
}

// Runs a callback in every fixed step and every frame step.
class StepReader : public Node {
public:
    StepReader() : Node("Lector") {}
    std::function<void()> on_physics;
    std::function<void()> on_frame;
    void physics_process(double) override {
        // Calling an empty std::function throws, so the check lets a test set just the callback it
        // needs.
        if (on_physics) on_physics();
    }
    void process(double) override {
        if (on_frame) on_frame();
    }
};

struct InputTree {
    SceneTree tree;
    Input* input = nullptr;
    StepReader* reader = nullptr;

    InputTree() {
        // The tree takes ownership of the service; input is a borrowed pointer and must not be
        // used after tree is gone.
        input = tree.add_service(std::make_unique<Input>());
        input->map().add_action("jump");
        input->map().add_binding("jump", InputBinding::physical_key(Scan::Z));
        reader = tree.root()->add<StepReader>();
    }
    void press(Scan s, Key k) {
        auto e = key_event(s, k, true);
        input->parse_event(e);
    }
    void release(Scan s, Key k) {
        auto e = key_event(s, k, false);
        input->parse_event(e);
    }
    void send(InputEvent& e) { input->parse_event(e); }
    // One frame that runs exactly `steps` fixed steps.
    void frame(int steps) { tree.advance(steps * SceneTree::FIXED_DT); }
};

}  // namespace kelvo::test
