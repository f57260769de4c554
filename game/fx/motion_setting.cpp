/*
 * Copies the choice on every attach, but while the link stands, a later call's services and
 * on_change are not taken up for changes.
 */
#include "game/fx/motion_setting.h"

#include "game/levels/level_services.h"

namespace kelvo {

void MotionSetting::attach(Node& owner, LevelServices& services, std::function<void()> on_change) {
    reduced_ = services.reduce_motion();
    if (link_.connected()) return;
    LevelServices* from = &services;
    link_ = services.follow_motion(owner, [this, from, on_change] {
        reduced_ = from->reduce_motion();
        if (on_change) on_change();
    });
}

}  // namespace kelvo
