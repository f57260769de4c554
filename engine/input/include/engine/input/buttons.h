#pragma once
// Mouse buttons and the gamepad's buttons and axes. Gamepad numbers follow the standard pad layout
// (face buttons by position, so "A" is the bottom one on every pad); these numbers are what the
// player's gamepad bindings store, so they never change.

namespace kelvo {

// Mouse buttons as the platform numbers them.
enum MouseButton : int {
    MOUSE_LEFT = 1,
    MOUSE_MIDDLE = 2,
    MOUSE_RIGHT = 3,
    MOUSE_X1 = 4,
    MOUSE_X2 = 5,
};

// Bit of a mouse button in InputEventMouseMotion::button_mask.
constexpr unsigned mouse_button_bit(int button) { return 1u << (button - 1); }

enum GamepadButton : int {
    PAD_A = 0,
    PAD_B = 1,
    PAD_X = 2,
    PAD_Y = 3,
    PAD_BACK = 4,
    PAD_GUIDE = 5,
    PAD_START = 6,
    PAD_LEFT_STICK = 7,
    PAD_RIGHT_STICK = 8,
    PAD_LEFT_SHOULDER = 9,
    PAD_RIGHT_SHOULDER = 10,
    PAD_DPAD_UP = 11,
    PAD_DPAD_DOWN = 12,
    PAD_DPAD_LEFT = 13,
    PAD_DPAD_RIGHT = 14,
    PAD_BUTTON_COUNT = 15,
};

// Sticks run -1..1 (vertical axes are negative upward); triggers run 0..1.
enum GamepadAxis : int {
    PAD_LEFT_X = 0,
    PAD_LEFT_Y = 1,
    PAD_RIGHT_X = 2,
    PAD_RIGHT_Y = 3,
    PAD_TRIGGER_LEFT = 4,
    PAD_TRIGGER_RIGHT = 5,
    PAD_AXIS_COUNT = 6,
};

}  // namespace kelvo
