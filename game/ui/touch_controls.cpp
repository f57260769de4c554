#include "game/ui/touch_controls.h"

#include "engine/app/platform.h"

namespace kelvo {

bool TouchControls::is_touch_device() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return platform::name() == "Android" || platform::has_touch_screen();
#endif
}

bool TouchControls::should_show_for_mode(std::string_view mode, bool touch_device) {
    if (mode == "on") return true;
    if (mode == "off") return false;
    return touch_device;
}

}  // namespace kelvo
