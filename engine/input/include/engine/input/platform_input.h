#pragma once
// The window system's events turned into the engine's: the EventSink the App feeds, which hands
// every translated event to an Input service (action state, then the tree's input stages). It also
// opens game controllers as they are plugged in and tells Input the keyboard's layout.

#include <memory>

#include "engine/core/event_sink.h"
#include "engine/input/input.h"

namespace kelvo {

// The sink for the App. `open_gamepads` starts the controller subsystem (off in tests that only
// translate hand-made events). The sink keeps a weak handle: it does nothing once `input` is gone.
std::unique_ptr<EventSink> make_platform_event_sink(Input& input, bool open_gamepads = true);

}  // namespace kelvo
