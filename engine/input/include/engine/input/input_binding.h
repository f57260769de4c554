#pragma once
// One way to trigger an action: a key (by layout symbol or by physical position), a mouse button,
// a gamepad button, or one direction of a gamepad axis. Bindings apply to every connected pad.

#include <cstdint>
#include <optional>

#include "engine/core/input_event.h"
#include "engine/input/keys.h"

namespace kelvo {

enum class BindingKind : uint8_t { Key, PhysicalKey, MouseButton, GamepadButton, GamepadAxis };

// What an event says about one device input: which input it is and how far it is pushed. Events
// that do not move an input (pointer motion, touch, requests) have no sample.
struct InputSample {
    enum class Source : uint8_t { Keyboard, Mouse, GamepadButton, GamepadAxis, Action };
    Source source = Source::Keyboard;
    int device = 0;      // gamepads only
    int32_t code = 0;    // scan code, mouse or gamepad button, axis number
    int32_t key = 0;     // keyboard only: the layout symbol
    float value = 0.0f;  // keys and buttons 1 or 0; axes their signed position; actions their strength
    bool echo = false;   // a key's auto-repeat

    // Two samples about the same physical input (a press and its release).
    bool same_input(const InputSample& o) const;
};

// The sample of an event, if it moves an input. InputEventAction has one with source Action;
// which action it names is read from the event itself.
std::optional<InputSample> sample_of(const InputEvent& event);

struct InputBinding {
    BindingKind kind = BindingKind::Key;
    int32_t code = 0;   // Key or Scan value, mouse button, gamepad button or axis number
    int direction = 0;  // gamepad axes: -1 or +1

    static InputBinding key(Key k) { return {BindingKind::Key, static_cast<int32_t>(k), 0}; }
    static InputBinding physical_key(Scan s) { return {BindingKind::PhysicalKey, static_cast<int32_t>(s), 0}; }
    static InputBinding mouse_button(int button) { return {BindingKind::MouseButton, button, 0}; }
    static InputBinding gamepad_button(int button) { return {BindingKind::GamepadButton, button, 0}; }
    static InputBinding gamepad_axis(int axis, int direction) { return {BindingKind::GamepadAxis, axis, direction < 0 ? -1 : 1}; }

    // The binding an event stands for (what a rebinding screen captures): a key by its physical
    // position, or by its symbol when it has no position; a gamepad axis by the sign of its value.
    // None for events that cannot be bound (motion, touch, an axis at rest, a key with no code).
    static std::optional<InputBinding> from_event(const InputEvent& event);

    // How far this binding is pushed by the input in `sample`, 0..1 before any dead zone, or none
    // when the sample is about another input. An axis pushed the other way gives 0, not none, so a
    // stick flicked across releases the opposite direction.
    std::optional<float> raw_strength(const InputSample& sample) const;

    bool operator==(const InputBinding&) const = default;
};

}  // namespace kelvo
