#pragma once
// SDL2 translation of window events into the engine's input events. Private to engine/input
// (tests include it to feed hand-made SDL events).

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/event_sink.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace kelvo {

class SdlEventSink : public EventSink {
public:
    SdlEventSink(Input& input, bool open_gamepads);
    ~SdlEventSink() override;
    SdlEventSink(const SdlEventSink&) = delete;
    SdlEventSink& operator=(const SdlEventSink&) = delete;

    void handle_event(const void* sdl_event, const Viewport& viewport) override;
    void translate(const SDL_Event& e, const Viewport& viewport);

    // Controllers currently open (for tests).
    size_t open_pads() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int device = 0;
    };
    void pad_added(int joystick_index);
    void pad_removed(SDL_JoystickID id);
    const Pad* pad(SDL_JoystickID id) const;
    // Small finger numbers for SDL's arbitrary finger ids; the lowest free number is reused.
    int finger_number(SDL_FingerID id, bool allocate);
    void finger_lifted(SDL_FingerID id);
    Vec2 mouse_to_logical(Uint32 window_id, int x, int y, const Viewport& vp) const;

    WeakRef<Input> input_;
    bool gamepads_on_ = false;
    std::vector<Pad> pads_;
    std::vector<std::optional<SDL_FingerID>> fingers_;
};

}  // namespace kelvo
