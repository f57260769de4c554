#pragma once
// A headless tree with the Input and Ui services and one interface layer, plus event makers that go
// through the input service the way the platform's events do.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"

namespace kelvo::test {

struct UiTree {
    SceneTree tree;
    Input* input = nullptr;
    UiManager* ui = nullptr;
    CanvasLayer* layer = nullptr;

    UiTree() {
        input = tree.add_service(std::make_unique<Input>());
        ui = tree.add_service(std::make_unique<UiManager>());
        layer = tree.root()->add<CanvasLayer>("Interfaz", 10);
    }
    // A full-screen root control on the interface layer.
    template <class T = Control, class... A>
    T* root(A&&... args) {
        T* c = layer->add<T>(std::forward<A>(args)...);
        c->set_anchors_preset(AnchorPreset::FullRect);
        return c;
    }
    void frame() { tree.advance(SceneTree::FIXED_DT); }
    void key(Key k, bool pressed = true, bool echo = false) {
        InputEventKey e;
        e.key = k;
        e.pressed = pressed;
        e.echo = echo;
        input->parse_event(e);
    }
    // A key pressed and let go, as a player taps it.
    void tap_key(Key k) {
        key(k, true);
        key(k, false);
    }
    void pad(int button, bool pressed = true) {
        InputEventGamepadButton e;
        e.button = button;
        e.pressed = pressed;
        input->parse_event(e);
    }
    void stick(int axis, float value) {
        InputEventGamepadAxis e;
        e.axis = axis;
        e.value = value;
        input->parse_event(e);
    }
    void finger(bool pressed, Vec2 at, int index = 0) {
        InputEventTouch e;
        e.finger = index;
        e.pressed = pressed;
        e.position = at;
        input->parse_event(e);
    }
    void tap(Vec2 at) {
        finger(true, at);
        finger(false, at);
    }
    void mouse_move(Vec2 at) {
        InputEventMouseMotion e;
        e.position = at;
        input->parse_event(e);
    }
    void click(Vec2 at) {
        InputEventMouseButton e;
        e.position = at;
        e.pressed = true;
        input->parse_event(e);
        InputEventMouseButton up;
        up.position = at;
        input->parse_event(up);
    }
};

inline Vec2 center_of(const Control& c) { return c.global_rect().center(); }

}  // namespace kelvo::test
