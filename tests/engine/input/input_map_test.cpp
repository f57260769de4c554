/*
 * Checks the table that ties action names to bindings: how it is edited, which events match an
 * action, and how a binding is derived from an event. Most tests ask the map directly about single
 * events. RebindingAtRunTime goes through InputTree instead, so a change to the map is also seen
 * in what Input reports during a fixed step. A bare InputMap starts with no actions, while the one
 * inside an Input already holds the ui_ ones.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

TEST(InputMap, ActionsAreAddedRemovedAndAsked) {
    InputMap map;
    EXPECT_TRUE(map.add_action("jump"));
    EXPECT_TRUE(map.add_binding("jump", InputBinding::physical_key(Scan::Z)));
    EXPECT_FALSE(map.add_action("jump", 0.1f));  // taken: the old one stays as it was
    EXPECT_FLOAT_EQ(map.dead_zone("jump"), InputMap::DEFAULT_DEAD_ZONE);
    EXPECT_EQ(map.bindings("jump").size(), 1u);
    // An empty name is refused, which is why the list checked below holds two names.
    EXPECT_FALSE(map.add_action(""));
    map.add_action("shoot");
    EXPECT_EQ(map.actions(), (std::vector<std::string>{"jump", "shoot"}));

    EXPECT_TRUE(map.remove_action("jump"));
    EXPECT_FALSE(map.remove_action("jump"));
    EXPECT_FALSE(map.has_action("jump"));
    // Asking for the bindings of an unknown action gives an empty list, not an error, and
    // add_binding refuses such a name instead of creating the action.
    EXPECT_TRUE(map.bindings("jump").empty());
    EXPECT_FALSE(map.add_binding("jump", InputBinding::physical_key(Scan::Z)));
    // Made again, it starts with no bindings.
    map.add_action("jump");
    EXPECT_TRUE(map.bindings("jump").empty());
}

TEST(InputMap, DuplicateBindingsAreKeptOnce) {
    InputMap map;
    map.add_action("jump");
    map.add_binding("jump", InputBinding::gamepad_button(PAD_A));
    map.add_binding("jump", InputBinding::gamepad_button(PAD_A));
    // set_bindings replaces the whole list and also drops repeats: the pad button added above is
    // gone and the two Z entries become one.
    map.set_bindings("jump", {InputBinding::physical_key(Scan::Z), InputBinding::physical_key(Scan::Z)});
    EXPECT_EQ(map.bindings("jump"), (std::vector<InputBinding>{InputBinding::physical_key(Scan::Z)}));
    // If bindings() hands out a reference, the argument is the very list being replaced, and
    // clearing it before copying would leave the action with nothing.
    map.set_bindings("jump", map.bindings("jump"));  // its own list handed back
    EXPECT_EQ(map.bindings("jump"), (std::vector<InputBinding>{InputBinding::physical_key(Scan::Z)}));
}

// A French keyboard types "w" on the key where a US one has "z": a binding by position follows the
// key, a binding by symbol follows what is printed on it.
TEST(InputMap, PhysicalAndSymbolBindings) {
    InputMap map;
    map.add_action("by_position");
    map.add_action("by_symbol");
    map.add_binding("by_position", InputBinding::physical_key(Scan::Z));
    map.add_binding("by_symbol", InputBinding::key(Key::Z));
    struct Case {
        Scan scan;
        Key key;
        bool position, symbol;
    };
    // An Unknown code is no wildcard; it fails to match on its own side and leaves the other code
    // to decide. Scan::Z with Key::W matches by position alone, Scan::W with Key::Z by symbol
    // alone.
    const Case cases[] = {
        {Scan::Z, Key::Z, true, true},        {Scan::Z, Key::W, true, false},
        {Scan::W, Key::Z, false, true},       {Scan::Unknown, Key::Z, false, true},  // a key the platform gave no position
        {Scan::Z, Key::Unknown, true, false},
    };
    for (const Case& c : cases) {
        auto e = key_event(c.scan, c.key, true);
        EXPECT_EQ(map.is_action_pressed(e, "by_position"), c.position) << static_cast<int>(c.scan);
        EXPECT_EQ(map.is_action_pressed(e, "by_symbol"), c.symbol) << static_cast<int>(c.key);
    }
}

TEST(InputMap, EventTests) {
    Input in;  // outside any tree: the map still answers
    InputMap& map = in.map();
    auto down = key_event(Scan::Down, Key::Down, true);
    auto repeat = key_event(Scan::Down, Key::Down, true, true);
    auto up = key_event(Scan::Down, Key::Down, false);
    EXPECT_TRUE(map.is_action_pressed(down, "ui_down"));
    // An echo still has pressed set, but it does not count as a press unless the caller passes
    // true, so a held key triggers an ordinary action once.
    EXPECT_FALSE(map.is_action_pressed(repeat, "ui_down"));
    EXPECT_TRUE(map.is_action_pressed(repeat, "ui_down", true));  // menus scroll while held
    EXPECT_TRUE(map.is_action_released(up, "ui_down"));
    EXPECT_FALSE(map.is_action_released(up, "ui_up"));
    EXPECT_FALSE(map.is_action(down, "no_such_action"));

    // This event carries an action name, with no key or button to compare, so it matches the
    // action of that name and no other.
    InputEventAction act;
    act.action = "ui_accept";
    act.pressed = true;
    EXPECT_TRUE(map.is_action_pressed(act, "ui_accept"));
    EXPECT_FALSE(map.is_action(act, "ui_cancel"));
    InputEventMouseMotion motion;
    EXPECT_FALSE(map.is_action(motion, "ui_accept"));
}

TEST(InputMap, BindingFromEvent) {
    // make returns a pointer to the base type because the cases need different event classes, and
    // expected is empty where an event cannot become a binding.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<InputEvent>()> make;
        std::optional<InputBinding> expected;
    };
    // The inner lambda copies s and k, because it runs long after this call has returned and
    // references to them would dangle.
    auto key = [](Scan s, Key k) {
        return [=] { return std::unique_ptr<InputEvent>(new InputEventKey(key_event(s, k, true))); };
    };
    // A key's position is preferred and its symbol is used only when the position is Unknown. An
    // axis keeps just its direction: 0.9 gives 1, -0.2 gives -1, and 0.0 has none. The pad button
    // comes from device 3, yet the expected binding names no device.
    const Case cases[] = {
        {"key with a position", key(Scan::X, Key::X), InputBinding::physical_key(Scan::X)},
        {"key with only a symbol", key(Scan::Unknown, Key::X), InputBinding::key(Key::X)},
        {"key with no code", key(Scan::Unknown, Key::Unknown), std::nullopt},
        {"pad button", [] { return std::unique_ptr<InputEvent>(new InputEventGamepadButton(pad_event(PAD_Y, true, 3))); },
         InputBinding::gamepad_button(PAD_Y)},
        {"trigger", [] { return std::unique_ptr<InputEvent>(new InputEventGamepadAxis(axis_event(PAD_TRIGGER_RIGHT, 0.9f))); },
         InputBinding::gamepad_axis(PAD_TRIGGER_RIGHT, 1)},
        {"stick up", [] { return std::unique_ptr<InputEvent>(new InputEventGamepadAxis(axis_event(PAD_LEFT_Y, -0.2f))); },
         InputBinding::gamepad_axis(PAD_LEFT_Y, -1)},
        {"stick at rest", [] { return std::unique_ptr<InputEvent>(new InputEventGamepadAxis(axis_event(PAD_LEFT_Y, 0.0f))); },
         std::nullopt},
        {"touch", [] { return std::unique_ptr<InputEvent>(new InputEventTouch(touch_event(0, true, {}))); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = c.make();
        EXPECT_EQ(InputBinding::from_event(*e), c.expected);
        // A binding made from an event is matched by that event (the small stick push stays inside
        // the dead zone, so it matches without pressing).
        InputMap map;
        map.add_action("a");
        // add_event reports false for exactly those events that from_event cannot turn into a
        // binding.
        EXPECT_EQ(map.add_event("a", *e), c.expected.has_value());
        if (c.expected) {
            EXPECT_TRUE(map.is_action(*e, "a"));
        }
    }
}

// The remapping screen's path: replace an action's bindings while the game runs.
TEST(InputMap, RebindingAtRunTime) {
    InputTree t;
    t.input->map().add_binding("jump", InputBinding::gamepad_button(PAD_A));
    auto x = key_event(Scan::X, Key::X, true);
    EXPECT_TRUE(t.input->map().is_action_pressed(key_event(Scan::Z, Key::Z, true), "jump"));

    // The pad button has to be listed again, since the new list replaces the old one whole; with X
    // alone, the last check of this test would fail.
    t.input->map().set_bindings("jump", {InputBinding::physical_key(Scan::X), InputBinding::gamepad_button(PAD_A)});
    bool jumped = false;
    // The flag latches, so a press seen in one step is not lost in a later one. It is checked
    // between the two frames to tell which key set it.
    t.reader->on_physics = [&] { jumped = jumped || t.input->is_action_just_pressed("jump"); };
    t.press(Scan::Z, Key::Z);
    t.frame(1);
    EXPECT_FALSE(jumped);  // Z no longer jumps
    t.send(x);
    t.frame(1);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(t.input->map().has_binding("jump", InputBinding::gamepad_button(PAD_A)));
}

TEST(InputMap, InterfaceActionsComeWithInput) {
    Input in;
    for (const char* a : {"ui_up", "ui_down", "ui_left", "ui_right", "ui_accept", "ui_cancel"})
        EXPECT_TRUE(in.map().has_action(a)) << a;
    const InputMap& map = in.map();
    EXPECT_TRUE(map.is_action_pressed(key_event(Scan::Return, Key::Return, true), "ui_accept"));
    EXPECT_TRUE(map.is_action_pressed(key_event(Scan::KpEnter, Key::KpEnter, true), "ui_accept"));
    EXPECT_TRUE(map.is_action_pressed(pad_event(PAD_B, true), "ui_cancel"));
    // Up is the negative side of the stick's Y axis, and -0.9 is well past the dead zone that
    // swallows a push of -0.2.
    EXPECT_TRUE(map.is_action_pressed(axis_event(PAD_LEFT_Y, -0.9f), "ui_up"));
    // Adding them again leaves what the game changed.
    in.map().set_bindings("ui_accept", {InputBinding::physical_key(Scan::Space)});
    in.map().add_interface_actions();
    // The defaults include at least Return and KpEnter, so a size of 1 shows that the list was
    // neither reset nor merged with them.
    EXPECT_EQ(in.map().bindings("ui_accept").size(), 1u);
}
