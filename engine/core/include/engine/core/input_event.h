#pragma once
// The base of every input event. engine/input defines the concrete kinds; the scene tree only needs
// to pass events along and see whether one was handled.

namespace kelvo {

struct InputEvent {
    virtual ~InputEvent() = default;
    bool handled = false;
    // True for events made by code (synthetic action presses); they behave like real ones.
    bool synthetic = false;
};

}  // namespace kelvo
