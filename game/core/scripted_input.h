#pragma once
// A PlayerInput driven by code, one scripted frame per fixed step: the driver sets wanted states
// (hold, release, tap), then calls begin_frame; the hero reads during its step. A tap is down for
// exactly one frame.

#include <map>
#include <string>

#include "game/core/player_input.h"

namespace kelvo {

class ScriptedInput : public PlayerInput {
public:
    void hold(const std::string& action, bool held = true) { wanted_[action] = held; }
    void release(const std::string& action) { wanted_[action] = false; }
    void release_all();
    void tap(const std::string& action);
    // Previous becomes down, down becomes wanted, then taps are cleared from wanted.
    void begin_frame();

    bool is_pressed(const std::string& action) const override { return state(down_, action); }
    bool just_pressed(const std::string& action) const override { return state(down_, action) && !state(previous_, action); }
    bool just_released(const std::string& action) const override { return !state(down_, action) && state(previous_, action); }
    float axis(const std::string& negative, const std::string& positive) const override;

private:
    static bool state(const std::map<std::string, bool>& table, const std::string& action);
    std::map<std::string, bool> wanted_, down_, previous_, taps_;
};

}  // namespace kelvo
