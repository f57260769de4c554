/*
 * Feeds SDL events to SdlEventSink and checks what comes out as the engine's own events. Most
 * tests fill in SDL_Event values by hand and pass them through SinkTree::feed with a fixed
 * viewport; the results travel through Input to the interface handler, which records their kind
 * and calls on_event. The gamepad test lets SDL produce the events from a virtual controller
 * instead. Held actions and step edges are read back from the same Input the sink writes to.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "sdl/sdl_event_sink.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A 1280x840 window: the logical screen at scale 2 with 60-pixel bars above and below.
Viewport letterboxed() {
    // A window point becomes logical by removing the offset and dividing by the scale: (640, 420)
    // gives (640 - 0) / 2 = 320 and (420 - 60) / 2 = 180. The heights must add up, 60 + 720 + 60 =
    // 840.
    Viewport vp;
    vp.x = 0;
    vp.y = 60;
    vp.width = 1280;
    vp.height = 720;
    vp.window_width = 1280;
    vp.window_height = 840;
    vp.scale = 2.0f;
    return vp;
}

// The base is built before the members, so input is already valid when sink is made from it, and
// sink is destroyed before the tree that owns the Input.
struct SinkTree : InputTree {
    SdlEventSink sink{*input, false};  // hand-made events only: no SDL subsystem started
    Viewport vp = letterboxed();
    std::vector<const InputEvent*> seen;
    std::vector<std::string> kinds;

    SinkTree() {
        // The handler keeps this, so a SinkTree must stay where it was built and not be copied or
        // moved.
        tree.set_gui_input_handler([this](InputEvent& e) {
            if (event_as<InputEventKey>(e))
                kinds.push_back("key");
            else if (event_as<InputEventBackRequest>(e))
                kinds.push_back("back");
            else if (event_as<InputEventCloseRequest>(e))
                kinds.push_back("close");
            else if (event_as<InputEventTouch>(e))
                kinds.push_back("touch");
            else if (event_as<InputEventTouchDrag>(e))
                kinds.push_back("drag");
            else if (event_as<InputEventMouseButton>(e))
                kinds.push_back("mouse");
            else
                kinds.push_back("other");
            on_event(e);
        });
    }
    // Starts as a lambda that does nothing, not as an empty function, because the handler calls it
    // without a check.
    std::function<void(InputEvent&)> on_event = [](InputEvent&) {};
    void feed(const SDL_Event& e) { sink.handle_event(&e, vp); }
};

SDL_Event key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, bool repeat = false, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// SDL gives finger positions as a fraction of the window from 0 to 1, unlike mouse events, which
// use window pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(SdlEventSink, KeysCarryBothCodesAndTheRepeatFlag) {
    SinkTree t;
    std::vector<InputEventKey> keys;
    t.on_event = [&](InputEvent& e) {
        // The event is copied, since the reference is only good during the callback.
        if (auto* k = event_as<InputEventKey>(e)) keys.push_back(*k);
    };
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w, false, KMOD_LSHIFT));  // Z position, French layout
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w, true));
    t.feed(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_w));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].physical, Scan::Z);
    EXPECT_EQ(keys[0].key, Key::W);
    EXPECT_TRUE(keys[0].pressed);
    EXPECT_FALSE(keys[0].echo);
    EXPECT_EQ(keys[0].modifiers, MOD_SHIFT);
    EXPECT_TRUE(keys[1].echo);
    EXPECT_FALSE(keys[2].pressed);
    // And the action map heard it: "jump" is bound to the Z position.
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w));
    // The sequence above ended with a key-up, so a new press is sent before asking whether the
    // action is held. The w symbol does not matter to a binding by position.
    EXPECT_TRUE(t.input->is_action_pressed("jump"));
}

TEST(SdlEventSink, BackAndCloseReachTheGameAsRequests) {
    SinkTree t;
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, true));  // held: asks once
    t.feed(key(SDL_KEYUP, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.feed(quit);
    // Neither the press, the repeat nor the release of the back key shows up as a "key"; together
    // they give a single "back".
    EXPECT_EQ(t.kinds, (std::vector<std::string>{"back", "close"}));
}

TEST(SdlEventSink, PointerPositionsAreLogicalPixels) {
    SinkTree t;
    std::vector<Vec2> at;
    std::vector<int> fingers;
    t.on_event = [&](InputEvent& e) {
        if (auto* m = event_as<InputEventMouseButton>(e)) at.push_back(m->position);
        if (auto* f = event_as<InputEventTouch>(e)) {
            at.push_back(f->position);
            fingers.push_back(f->finger);
        }
    };
    // With the touch pointer on, finger 77 would also produce a mouse press, and its position
    // would add a fourth entry to the list.
    t.input->set_touch_pointer(Input::TouchPointer::Off);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 640;
    click.button.y = 420;
    t.feed(click);
    click.button.which = SDL_TOUCH_MOUSEID;  // the system's own mouse-from-touch is ignored
    t.feed(click);
    t.feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    // 60/840 of the height is window row 60, the first one below the bar, so the logical y is 0.
    // The fraction is not exact in a float, hence the tolerance in the check.
    t.feed(finger(SDL_FINGERDOWN, 99, 0.0f, 60.0f / 840.0f));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_FLOAT_EQ(at[0].x, 320);
    EXPECT_FLOAT_EQ(at[0].y, 180);
    EXPECT_FLOAT_EQ(at[1].x, 320);
    EXPECT_FLOAT_EQ(at[1].y, 180);
    EXPECT_FLOAT_EQ(at[2].x, 0);
    EXPECT_NEAR(at[2].y, 0, 1e-4);
    // The ids 77 and 99 are replaced by small numbers in the order the fingers went down.
    EXPECT_EQ(fingers, (std::vector<int>{0, 1}));

    Vec2 moved_to, moved_by;
    t.on_event = [&](InputEvent& e) {
        if (auto* m = event_as<InputEventMouseMotion>(e)) moved_to = m->position, moved_by = m->relative;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 660;
    motion.motion.y = 410;
    motion.motion.xrel = 20;
    motion.motion.yrel = -10;
    t.feed(motion);
    // A position loses the bar offset, (410 - 60) / 2 = 175, but a relative move is only scaled:
    // 20 / 2 = 10 and -10 / 2 = -5. Taking the offset from a movement would make it jump.
    EXPECT_FLOAT_EQ(moved_to.x, 330);
    EXPECT_FLOAT_EQ(moved_to.y, 175);
    EXPECT_FLOAT_EQ(moved_by.x, 10);
    EXPECT_FLOAT_EQ(moved_by.y, -5);
}

TEST(SdlEventSink, FingersGetSmallNumbersReusedLowestFirst) {
    SinkTree t;
    std::vector<std::string> log;
    t.on_event = [&](InputEvent& e) {
        if (auto* f = event_as<InputEventTouch>(e)) log.push_back(std::to_string(f->finger) + (f->pressed ? "+" : "-"));
        if (auto* d = event_as<InputEventTouchDrag>(e)) log.push_back("~" + std::to_string(d->finger));
    };
    t.feed(finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));  // went down before we listened: ignored
    t.feed(finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f));
    t.feed(finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f));
    t.feed(finger(SDL_FINGERMOTION, 2000, 0.3f, 0.3f));
    t.feed(finger(SDL_FINGERUP, 1000, 0.1f, 0.1f));
    // Number 0 was freed when finger 1000 lifted, so 3000 gets it, while 2000 keeps 1 until its
    // own release.
    t.feed(finger(SDL_FINGERDOWN, 3000, 0.4f, 0.4f));
    t.feed(finger(SDL_FINGERUP, 2000, 0.3f, 0.3f));
    t.feed(finger(SDL_FINGERUP, 3000, 0.4f, 0.4f));
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "1+", "~1", "0-", "0+", "1-", "0-"}));
}

// A real controller, made by SDL itself: plugging it in, pressing A, and pulling it out mid-press.
TEST(SdlEventSink, GamepadHotPlug) {
    InputTree t;
    t.input->map().add_binding("jump", InputBinding::gamepad_button(PAD_A));
    // Passing true makes the sink start SDL's controller subsystem, which SinkTree's sink does not
    // do, so this test builds its own.
    auto sink = std::make_unique<SdlEventSink>(*t.input, true);
    // Some machines cannot start the subsystem; the test is then skipped, not failed.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no controller subsystem: " << SDL_GetError();
    Viewport vp;
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) sink->translate(e, vp);
    };
    // Draining the queue first takes in controllers already plugged into the machine, so later
    // counts are compared with before and not with zero.
    pump();
    const size_t before = t.input->connected_gamepads().size();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Mando de prueba";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(t.input->connected_gamepads().size(), before + 1);
    ASSERT_EQ(sink->open_pads(), before + 1);

    // The index is a place in SDL's device list, while the instance id belongs to one connection.
    // The lookup by id finds only opened joysticks, so a non-null result also shows that the sink
    // opened it.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    EXPECT_TRUE(t.input->is_action_pressed("jump"));

    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(t.input->connected_gamepads().size(), before);
    // The test never releases the button; the removal of the pad has to let go of the action.
    EXPECT_FALSE(t.input->is_action_pressed("jump"));
    sink.reset();
}

TEST(SdlEventSink, LosingFocusLetsGoOfEverything) {
    SinkTree t;
    t.input->map().add_binding("jump", InputBinding::gamepad_button(PAD_A));
    t.input->map().add_action("dash");
    t.input->connect_gamepad("pad");
    t.feed(key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_z));
    auto a = pad_event(PAD_A, true);
    t.send(a);
    // "dash" has no binding and is held by this call alone, so the focus loss has to clear more
    // than keys and buttons.
    t.input->action_press("dash");
    // A step passes while everything is held, so the presses are old by the time focus is lost and
    // the next step shows just the release.
    t.frame(1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.feed(focus);
    std::string seen;
    // frame(1) runs one fixed step, so each action adds one entry, with " held" or " released"
    // only where that is true in the step.
    t.reader->on_physics = [&] {
        for (const char* action : {"jump", "dash"})
            seen += std::string(action) + (t.input->is_action_pressed(action) ? " held" : "") +
                    (t.input->is_action_just_released(action) ? " released" : "") + ";";
    };
    t.frame(1);
    EXPECT_EQ(seen, "jump released;dash released;");
    // The key-up the system sends afterwards, and the pad's late release, change nothing.
    seen.clear();
    t.feed(key(SDL_KEYUP, SDL_SCANCODE_Z, SDLK_z));
    auto a_up = pad_event(PAD_A, false);
    t.send(a_up);
    t.frame(1);
    // Bare names mean not held and not released again; a second release edge would have added "
    // released".
    EXPECT_EQ(seen, "jump;dash;");
}
