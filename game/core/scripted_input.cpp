/*
 * Holds wanted, down and previous tables that move along one place on each begin_frame, so presses
 * and releases come from comparing two frames.
 */
#include "game/core/scripted_input.h"

namespace kelvo {

bool ScriptedInput::state(const std::map<std::string, bool>& table, const std::string& action) {
    auto it = table.find(action);
    return it != table.end() && it->second;
}

void ScriptedInput::release_all() {
    for (auto& [action, held] : wanted_) held = false;
}

void ScriptedInput::tap(const std::string& action) {
    wanted_[action] = true;
    taps_[action] = true;
}

void ScriptedInput::begin_frame() {
    previous_ = down_;
    down_ = wanted_;
    // Cleared only after the copy above, so a tapped action is down this frame and up the next,
    // even if it was held before.
    for (const auto& [action, tapped] : taps_)
        if (tapped) wanted_[action] = false;
    taps_.clear();
}

float ScriptedInput::axis(const std::string& negative, const std::string& positive) const {
    // Both held gives 0: the positive adds one, the negative takes one away.
    float v = 0.0f;
    if (state(down_, positive)) v += 1.0f;
    if (state(down_, negative)) v -= 1.0f;
    return v;
}

}  // namespace kelvo
