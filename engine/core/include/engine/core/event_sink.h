#pragma once
// Where the window shell hands its raw window-system events. Lives below engine/app so the input
// module can implement it without depending on the shell.

#include "engine/core/screen.h"

namespace kelvo {

// Turns window-system events into the engine's input events; engine/input installs one.
// `sdl_event` points at an SDL_Event.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void begin_frame() {}
    virtual void handle_event(const void* sdl_event, const Viewport& viewport) = 0;
};

}  // namespace kelvo
