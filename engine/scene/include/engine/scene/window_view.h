#pragma once
// What the nodes of a tree may know of the window that shows it: whether there is one and on a
// real display, where the logical screen lands in it, the frame rate it shows, its vertical sync
// and its focus. The app shell gives its tree one; a tree without a window (tests, tools) has none,
// and a test may give its tree a stand-in.

#include "engine/core/screen.h"
#include "engine/core/signal.h"

namespace kelvo {

class WindowView {
public:
    virtual ~WindowView() = default;

    virtual bool has_window() const = 0;
    // A window on a real display: false without one and under the offscreen or dummy video drivers.
    virtual bool has_display() const = 0;
    // Where the logical screen lands in the window, and the window's size, in window pixels.
    virtual const Viewport& viewport() const = 0;
    // Frames shown in the last whole second.
    virtual float fps() const = 0;
    virtual bool vsync() const = 0;
    virtual void set_vsync(bool on) = 0;
    // Times each frame's update and swap (for probes; the renderer times its own stages).
    virtual void set_frame_timing(bool on) = 0;
    // Milliseconds the last frame spent in the tree's steps and in the swap; 0 while not timing.
    virtual double last_update_ms() const = 0;
    virtual double last_swap_ms() const = 0;
    // Emitted with true when the window gains the focus, false when it loses it.
    virtual Signal<bool>& focus_signal() = 0;
};

}  // namespace kelvo
