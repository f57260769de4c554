#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace kelvo;

TEST(KeyNames, DisplayNames) {
    struct Case {
        Key key;
        const char* name;
    };
    const Case cases[] = {
        {Key::Z, "Z"},
        {Key::Num7, "7"},
        {static_cast<Key>(0xF1), "Ñ"},  // the Spanish layout's own letter
        {static_cast<Key>(0xE7), "Ç"},
        {static_cast<Key>(','), ","},
        {static_cast<Key>(0xBA), "º"},  // a symbol without case stays as it is
        {Key::Return, "Intro"},
        {Key::Escape, "Esc"},
        {Key::Space, "Espacio"},
        {Key::Backspace, "Retroceso"},
        {Key::Tab, "Tab"},
        {Key::Delete, "Supr"},
        {Key::Left, "←"},
        {Key::Up, "↑"},
        {Key::F5, "F5"},
        {Key::F12, "F12"},
        {Key::PageUp, "Re Pág"},
        {Key::LShift, "Mayús"},
        {Key::RShift, "Mayús"},
        {Key::RAlt, "Alt Gr"},
        {static_cast<Key>(key_value_for_scan(Scan::Kp0)), "Num 0"},
        {static_cast<Key>(key_value_for_scan(Scan::Kp9)), "Num 9"},
        {Key::KpEnter, "Num Intro"},
        {Key::Unknown, ""},
        {static_cast<Key>(1), ""},                                           // a control character
        {static_cast<Key>(key_value_for_scan(static_cast<Scan>(400))), ""},  // a key nobody named
        {static_cast<Key>(0x7FFFFFF), ""},                                   // not a character at all
    };
    for (const Case& c : cases) EXPECT_EQ(key_display_name(c.key), c.name) << static_cast<int>(c.key);
}

TEST(KeyNames, PhysicalKeysAreNamedInTheCurrentLayout) {
    Input in;
    // With no window, a US keyboard.
    EXPECT_EQ(in.scan_display_name(Scan::Q), "Q");
    EXPECT_EQ(in.scan_display_name(Scan::Semicolon), ";");
    EXPECT_EQ(in.scan_display_name(Scan::LShift), "Mayús");
    // A French layout swaps Q and A; keys it does not know fall back to the default.
    in.set_key_layout([](Scan s) { return s == Scan::Q ? Key::A : Key::Unknown; });
    EXPECT_EQ(in.scan_display_name(Scan::Q), "A");
    EXPECT_EQ(in.scan_display_name(Scan::Return), "Intro");
    in.set_key_layout({});
    EXPECT_EQ(in.scan_display_name(Scan::Q), "Q");
}
