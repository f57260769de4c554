#pragma once
// The concrete input events the scene tree carries. They are small plain records, kept together in
// one header because every handler wants all of them; tell them apart with event_as<T>(). Positions
// are in logical-screen pixels (640x360, origin top left), whatever the window size; a finger or
// the mouse on the letterbox bars gives positions outside that range.

#include <string>

#include "engine/core/input_event.h"
#include "engine/core/math.h"
#include "engine/input/buttons.h"
#include "engine/input/keys.h"

namespace kelvo {

// The typed view of an event, or null when it is of another kind.
template <class T>
T* event_as(InputEvent& e) {
    return dynamic_cast<T*>(&e);
}
template <class T>
const T* event_as(const InputEvent& e) {
    return dynamic_cast<const T*>(&e);
}

// A key went down or up. `echo` marks the repeats a held key sends; they never change action state.
struct InputEventKey : InputEvent {
    Key key = Key::Unknown;         // layout symbol (Key::Unknown when not known)
    Scan physical = Scan::Unknown;  // position on the keyboard (Scan::Unknown when not known)
    bool pressed = false;
    bool echo = false;
    uint16_t modifiers = MOD_NONE;  // KeyModifier bits held at the time
};

// A mouse button went down or up. `from_touch` marks the ones a finger stands in for.
struct InputEventMouseButton : InputEvent {
    int button = MOUSE_LEFT;
    bool pressed = false;
    Vec2 position;
    bool from_touch = false;
};

// The mouse moved; `button_mask` holds mouse_button_bit() of each button held.
struct InputEventMouseMotion : InputEvent {
    Vec2 position;
    Vec2 relative;
    unsigned button_mask = 0;
    bool from_touch = false;
};

// A gamepad button went down or up. `device` is the pad's number (0 for the first pad connected).
struct InputEventGamepadButton : InputEvent {
    int device = 0;
    int button = PAD_A;
    bool pressed = false;
};

// A gamepad axis moved to `value` (sticks -1..1, triggers 0..1).
struct InputEventGamepadAxis : InputEvent {
    int device = 0;
    int axis = PAD_LEFT_X;
    float value = 0.0f;
};

// A finger touched or left the screen. Fingers are numbered from 0 in the order they came down;
// a number is reused once its finger is lifted.
struct InputEventTouch : InputEvent {
    int finger = 0;
    bool pressed = false;
    Vec2 position;
};

// A finger on the screen moved.
struct InputEventTouchDrag : InputEvent {
    int finger = 0;
    Vec2 position;
    Vec2 relative;
};

// An action pressed or released by name, from code (on-screen buttons, scripts) rather than a
// device. It moves the action's state exactly as a bound key would.
struct InputEventAction : InputEvent {
    std::string action;
    bool pressed = false;
    float strength = 1.0f;  // 0..1, for analog stand-ins
};

// The system asked to go back (a phone's back button or gesture).
struct InputEventBackRequest : InputEvent {};

// The window is being closed by the player or the system.
struct InputEventCloseRequest : InputEvent {};

}  // namespace kelvo
