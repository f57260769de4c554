/*
 * Converts SDL events into the engine's own input events and passes them to Input. handle_event is
 * the untyped entry; translate does the work, dispatching on the event type and calling
 * parse_event on the Input it holds weakly. Pointer and finger positions are mapped through the
 * viewport into logical coordinates on the way. Two tables carry state between events: pads_ links
 * SDL instance ids to engine device numbers, and fingers_ links SDL finger ids to small indices.
 * Button and axis events count only for pads that an earlier "added" event opened.
 */
#include "sdl/sdl_event_sink.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/platform_input.h"

namespace kelvo {

// Our codes are the platform's own; these pin the ones the game names.
static_assert(static_cast<int>(Scan::Z) == SDL_SCANCODE_Z && static_cast<int>(Scan::Up) == SDL_SCANCODE_UP &&
              static_cast<int>(Scan::LShift) == SDL_SCANCODE_LSHIFT && static_cast<int>(Scan::Escape) == SDL_SCANCODE_ESCAPE &&
              static_cast<int>(Scan::Kp0) == SDL_SCANCODE_KP_0 && static_cast<int>(Scan::AcBack) == SDL_SCANCODE_AC_BACK &&
              static_cast<int>(Scan::RGui) == SDL_SCANCODE_RGUI && static_cast<int>(Scan::F12) == SDL_SCANCODE_F12);
// translate casts SDL key codes straight to Key, so the values must agree. The mask must agree
// too, or a code that wraps a scan could not be unwrapped.
static_assert(static_cast<int>(Key::Z) == SDLK_z && static_cast<int>(Key::Return) == SDLK_RETURN &&
              static_cast<int>(Key::Up) == SDLK_UP && static_cast<int>(Key::Delete) == SDLK_DELETE &&
              static_cast<int>(Key::F1) == SDLK_F1 && static_cast<int>(Key::PageDown) == SDLK_PAGEDOWN &&
              static_cast<int>(Key::RGui) == SDLK_RGUI && static_cast<int>(Key::AcBack) == SDLK_AC_BACK &&
              KEY_SCAN_MASK == SDLK_SCANCODE_MASK);
// Brings the engine's constants and SDL's enumerators to plain int, so that two different enum
// types are not compared directly.
constexpr int as_int(int v) { return v; }
static_assert(as_int(PAD_A) == SDL_CONTROLLER_BUTTON_A && as_int(PAD_START) == SDL_CONTROLLER_BUTTON_START &&
              as_int(PAD_DPAD_RIGHT) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              as_int(PAD_RIGHT_SHOULDER) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(as_int(PAD_LEFT_Y) == SDL_CONTROLLER_AXIS_LEFTY && as_int(PAD_TRIGGER_RIGHT) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
// Button numbers are copied across without a table, so a mismatch has to stop the build rather
// than swap buttons at run time.
static_assert(MOUSE_LEFT == SDL_BUTTON_LEFT && MOUSE_RIGHT == SDL_BUTTON_RIGHT && MOUSE_X2 == SDL_BUTTON_X2);

namespace {

// Each SDL mask covers the left and the right key, so either one sets the single engine flag. Lock
// states such as Caps Lock are dropped.
uint16_t modifiers_of(Uint16 mod) {
    uint16_t m = MOD_NONE;
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CTRL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    if (mod & KMOD_GUI) m |= MOD_META;
    return m;
}

// The negative side of a Sint16 reaches one step further: -32768 / 32767 is just below -1, and the
// clamp brings it back to -1.
float axis_value(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

std::unique_ptr<EventSink> make_platform_event_sink(Input& input, bool open_gamepads) {
    return std::make_unique<SdlEventSink>(input, open_gamepads);
}

SdlEventSink::SdlEventSink(Input& input, bool open_gamepads) : input_(&input) {
    // Fingers and the mouse stay separate here; Input decides when a finger also drives the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (open_gamepads) {
        // SDL counts the starts of a subsystem. The flag is set only on success, so the destructor
        // undoes exactly the start made here. On failure the sink carries on without pads.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            gamepads_on_ = true;  // pads already plugged in arrive as "added" events
        } else {
            log_warning("Entrada: no se pudieron iniciar los mandos: %s", SDL_GetError());
        }
    }
    // SDL's key map belongs to its video side, so the layout function is installed only when video
    // is running. The lambda captures nothing and does not depend on this object's lifetime.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        input.set_key_layout([](Scan s) { return static_cast<Key>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(s))); });
    }
}

SdlEventSink::~SdlEventSink() {
    // Controllers must be closed while their subsystem is still up, so this comes before
    // SDL_QuitSubSystem.
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (gamepads_on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Input may have been destroyed first. If it is still there, its layout function is emptied so
    // that it stops calling into SDL.
    if (Input* in = input_.get()) in->set_key_layout({});
}

void SdlEventSink::handle_event(const void* sdl_event, const Viewport& viewport) {
    if (sdl_event) translate(*static_cast<const SDL_Event*>(sdl_event), viewport);
}

// Goes from window points to drawable pixels, then takes off the viewport's offset and divides by
// its scale. With a window 800 points wide, a drawable of 1600 pixels, vp.x 100 and scale 2, x =
// 400 becomes 800 pixels and then (800 - 100) / 2 = 350.
Vec2 SdlEventSink::mouse_to_logical(Uint32 window_id, int x, int y, const Viewport& vp) const {
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    // SDL reports mouse positions in window points; on high-DPI the drawable the viewport measures
    // is larger. Hand-made events name no window and are taken as pixels.
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(window, &pw, &ph);
        // The ratio of the widths serves both axes. A width of zero would divide by zero, so the
        // position then stays as it came.
        if (pw > 0) p = p * (static_cast<float>(vp.window_width) / static_cast<float>(pw));
    }
    return Vec2{(p.x - static_cast<float>(vp.x)) / vp.scale, (p.y - static_cast<float>(vp.y)) / vp.scale};
}

// The result points into pads_ and is good only until a pad is added or removed.
const SdlEventSink::Pad* SdlEventSink::pad(SDL_JoystickID id) const {
    for (const Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void SdlEventSink::pad_added(int joystick_index) {
    Input* in = input_.get();
    if (!in || !gamepads_on_) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(joystick_index);
    // This check comes before opening, because opening again would take another SDL reference and
    // register a second engine device for one pad.
    if (pad(id)) return;  // the same pad reported twice at start-up
    SDL_GameController* gc = SDL_GameControllerOpen(joystick_index);
    if (!gc) {
        log_warning("Entrada: no se pudo abrir el mando %d: %s", joystick_index, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(gc);
    int device = in->connect_gamepad(name ? name : "");
    // Later events name the pad by instance id, not by the index used to open it, so the id is
    // what gets stored.
    pads_.push_back(Pad{gc, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)), device});
    log_info("Entrada: mando %d conectado (%s)", device, name ? name : "sin nombre");
}

void SdlEventSink::pad_removed(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    // Copied out first, since erase destroys the entry and the number is still needed below.
    const int device = it->device;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    if (Input* in = input_.get()) in->disconnect_gamepad(device);
    log_info("Entrada: mando %d desconectado", device);
}

// A known id keeps its number. Otherwise, with allocate set, it takes the first empty slot or a
// new one at the end; without it the answer is -1. If ids 70 and 90 hold 0 and 1 and 70 lifts, the
// next new finger gets 0.
int SdlEventSink::finger_number(SDL_FingerID id, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] && *fingers_[i] == id) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i]) {
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    }
    fingers_.emplace_back(id);
    return static_cast<int>(fingers_.size() - 1);
}

void SdlEventSink::finger_lifted(SDL_FingerID id) {
    // The slot is emptied, not erased: erasing would shift the numbers of fingers still down.
    for (auto& f : fingers_)
        if (f && *f == id) f.reset();
}

void SdlEventSink::translate(const SDL_Event& e, const Viewport& vp) {
    Input* in = input_.get();
    if (!in) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Either code is enough to recognise the button. Its release and its repeats are
            // swallowed as well, so one press makes one request.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK) {
                // The phone's back button is a request to the game, not a key to bind.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    InputEventBackRequest back;
                    in->parse_event(back);
                }
                return;
            }
            InputEventKey k;
            k.physical = static_cast<Scan>(e.key.keysym.scancode);
            k.key = static_cast<Key>(e.key.keysym.sym);
            k.pressed = e.type == SDL_KEYDOWN;
            k.echo = e.key.repeat != 0;
            k.modifiers = modifiers_of(e.key.keysym.mod);
            in->parse_event(k);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // Input makes its own from fingers
            InputEventMouseButton m;
            m.button = e.button.button;
            m.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            m.position = mouse_to_logical(e.button.windowID, e.button.x, e.button.y, vp);
            in->parse_event(m);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            InputEventMouseMotion m;
            m.position = mouse_to_logical(e.motion.windowID, e.motion.x, e.motion.y, vp);
            // Through the same mapping as the position, so high-density screens scale it alike.
            m.relative =
                m.position - mouse_to_logical(e.motion.windowID, e.motion.x - e.motion.xrel, e.motion.y - e.motion.yrel, vp);
            m.button_mask = e.motion.state;  // SDL_BUTTON(n) is the same bit as mouse_button_bit(n)
            in->parse_event(m);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The counterpart of the SDL_TOUCH_MOUSEID checks: a touch made up from the mouse
            // would report the same action twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger coordinates are fractions of the window.
            Vec2 px{e.tfinger.x * static_cast<float>(vp.window_width), e.tfinger.y * static_cast<float>(vp.window_height)};
            Vec2 pos{(px.x - static_cast<float>(vp.x)) / vp.scale, (px.y - static_cast<float>(vp.y)) / vp.scale};
            if (e.type == SDL_FINGERMOTION) {
                int n = finger_number(e.tfinger.fingerId, false);
                if (n < 0) return;  // a finger that went down before we were listening
                InputEventTouchDrag d;
                d.finger = n;
                d.position = pos;
                // A movement has no origin, so only the scale applies and not the offset: dx = 0.1
                // on a 1000 pixel window at scale 2 is 50.
                d.relative = Vec2{e.tfinger.dx * static_cast<float>(vp.window_width),
                                  e.tfinger.dy * static_cast<float>(vp.window_height)} /
                             vp.scale;
                in->parse_event(d);
                return;
            }
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a press may claim a number; a release with no known press gives -1 and is
            // dropped.
            int n = finger_number(e.tfinger.fingerId, down);
            if (n < 0) return;
            // The number is already in n, so the slot can be freed; looking it up after this would
            // fail.
            if (!down) finger_lifted(e.tfinger.fingerId);
            InputEventTouch t;
            t.finger = n;
            t.pressed = down;
            t.position = pos;
            in->parse_event(t);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event SDL puts a device index in which; for the removal below the same
            // field is an instance id. The two must not be swapped.
            pad_added(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const Pad* p = pad(e.cbutton.which);
            if (!p) return;
            InputEventGamepadButton b;
            b.device = p->device;
            b.button = e.cbutton.button;
            b.pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            in->parse_event(b);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const Pad* p = pad(e.caxis.which);
            if (!p) return;
            InputEventGamepadAxis a;
            a.device = p->device;
            a.axis = e.caxis.axis;
            a.value = axis_value(e.caxis.value);
            in->parse_event(a);
            return;
        }
        case SDL_WINDOWEVENT:
            // Pads stop reporting while we are in the background, so a button held now would never
            // come up; let go of everything and wait for fresh presses.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in->release_all();
            return;
        case SDL_QUIT: {
            // Closing is passed on as a request; nothing is shut down here.
            InputEventCloseRequest close;
            in->parse_event(close);
            return;
        }
        default:
            return;
    }
}

}  // namespace kelvo
