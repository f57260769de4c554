#pragma once
// Keyboard codes. A key has two codes: `Scan`, the physical position on the keyboard (the same key
// whatever the layout; what the player's rebinding stores), and `Key`, the symbol that position
// types in the current layout (what "press Enter" means). Both carry the platform's own numbers so
// a code written to a user file reads back as the same key; any integer converts with static_cast,
// the named members are just the ones the game and the interface mention.

#include <cstdint>
#include <string>

namespace kelvo {

// Physical key position (USB usage numbering).
// Rows of consecutive codes read better than one name a line.
// clang-format off
enum class Scan : int32_t {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    Minus = 45, Equals, LeftBracket, RightBracket, Backslash, NonUsHash, Semicolon, Apostrophe, Grave,
    Comma, Period, Slash,
    CapsLock = 57,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    Right = 79, Left = 80, Down = 81, Up = 82,
    NumLock = 83, KpDivide, KpMultiply, KpMinus, KpPlus, KpEnter,
    Kp1 = 89, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, Kp0, KpPeriod,
    NonUsBackslash = 100, Application = 101,
    LCtrl = 224, LShift, LAlt, LGui, RCtrl, RShift, RAlt, RGui,
    AcBack = 270,  // the system's back button (phones)
};
// clang-format on

// Marks a key code that has no printable character: its value is the scan code with this bit set.
constexpr int32_t KEY_SCAN_MASK = 1 << 30;
constexpr int32_t key_value_for_scan(Scan s) { return static_cast<int32_t>(s) | KEY_SCAN_MASK; }

// Layout symbol: printable keys are their Unicode code point (letters in lower case), the others
// their scan code with KEY_SCAN_MASK set.
// clang-format off
enum class Key : int32_t {
    Unknown = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1 = key_value_for_scan(Scan::F1), F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = key_value_for_scan(Scan::Insert), Home, PageUp,
    End = key_value_for_scan(Scan::End), PageDown, Right, Left, Down, Up,
    KpEnter = key_value_for_scan(Scan::KpEnter),
    LCtrl = key_value_for_scan(Scan::LCtrl), LShift, LAlt, LGui, RCtrl, RShift, RAlt, RGui,
    AcBack = key_value_for_scan(Scan::AcBack),
};
// clang-format on

// Modifier bits carried by key events (either side of the keyboard).
enum KeyModifier : uint16_t {
    MOD_NONE = 0,
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
    MOD_META = 8,
};

// What a physical key types on a US keyboard; used when no window tells us the real layout.
Key default_key_for_scan(Scan scan);

// The name a player reads for a key, in Spanish: printable keys as their upper-case character
// ("Z", "Ñ", "1"), the rest by name ("Intro", "F5", "Re Pág", "←"). Empty when the key has no name.
std::string key_display_name(Key key);

}  // namespace kelvo
