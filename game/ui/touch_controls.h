#pragma once
// TouchControls: the on-screen controls of a touch screen. For now only the two questions that
// touch-dependent texts ask (the hold-to-skip hint): is this a touch device, and does a choice of
// the "touch_controls" setting show them here.

#include <string_view>

namespace kelvo {

class TouchControls {
public:
    // The display reports a touch screen, or the system is a phone's (Android, iOS).
    static bool is_touch_device();
    // "on" shows, "off" hides, anything else (the setting's "auto") follows `touch_device`.
    static bool should_show_for_mode(std::string_view mode, bool touch_device = is_touch_device());
};

}  // namespace kelvo
