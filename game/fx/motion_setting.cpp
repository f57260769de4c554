#include "game/fx/motion_setting.h"

#include <string>

#include "engine/scene/node.h"
#include "game/core/a11y.h"
#include "game/core/settings.h"

namespace kelvo {

void MotionSetting::attach(Node& owner, std::function<void()> on_change) {
    reduced_ = A11y::reduce_motion(&owner);
    Settings* settings = Settings::of(&owner);
    if (!settings) return;
    Node* who = &owner;
    settings->changed.connect(&owner, [this, who, on_change](const std::string& key) {
        if (key != "reduce_motion") return;
        reduced_ = A11y::reduce_motion(who);
        if (on_change) on_change();
    });
}

}  // namespace kelvo
