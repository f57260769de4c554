#pragma once
// TelegraphClock: the warning of one thing that warns before it strikes, kept by the thing itself:
// whether a warning runs, how far it has run, and its onset sound, played once per warning when the
// hero can hear it (Telegraphed's rule). Whatever keeps one answers the watcher with no sound of its
// own (Telegraphed::warning_sound null), so each warning sounds once however it is watched.

#include <algorithm>
#include <string>

#include "game/levels/level_services.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class TelegraphClock {
public:
    // The onset sound.
    std::string sound = "warning_bubble";

    // Begins a warning, the clock at 0; its sound plays through `services` when `heard`.
    void begin(LevelServices& services, bool heard) {
        running_ = true;
        elapsed_ = 0.0f;
        if (heard) services.sfx(sound);
    }
    // Ends the warning (run out or called off).
    void end() { running_ = false; }
    // Adds `dt` to the running warning; true on the step it has lasted `length`, and it is then over.
    bool run(float dt, float length) {
        if (!running_) return false;
        elapsed_ += dt;
        if (elapsed_ < length) return false;
        running_ = false;
        return true;
    }
    // For a warning that another clock decides (the last seconds of a cycle): begins one on the step
    // `now` becomes true, runs it while it stays true, and ends it on the step it stops.
    void follow(bool now, float dt, LevelServices& services, bool heard) {
        if (now && !running_)
            begin(services, heard);
        else if (now)
            elapsed_ += dt;
        else
            end();
    }

    bool running() const { return running_; }
    // Seconds since the warning began (the last one's, once it is over).
    float elapsed() const { return elapsed_; }
    // How far through `length` a running warning is, 0 to 1; 0 when none runs.
    float progress(float length, float least = 0.001f) const {
        return running_ ? std::clamp(elapsed_ / std::max(length, least), 0.0f, 1.0f) : 0.0f;
    }

private:
    bool running_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace kelvo
