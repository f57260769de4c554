#pragma once
// HitStop: freezes the game for a few hundredths of a second on strong hits and deaths. It drops the
// tree's time scale at once and puts the base speed back once a deadline on the real microsecond
// clock has passed, paused or not. One for the whole run, under the scene root.

#include <cstdint>
#include <functional>

#include "engine/scene/node.h"

namespace kelvo {

class HitStop : public Node {
public:
    static constexpr const char* NAME = "VidaHitStop";
    // Longest hit stop, s.
    static constexpr double MAX_DURATION = 0.06;
    // Time scale during a hit stop (at most).
    static constexpr double FREEZE_SCALE = 0.05;

    // Lets hit stops run without a display (scene tests); shared by every instance.
    static inline bool allow_in_headless = false;

    // Microseconds of a monotonic real clock; tests put their own.
    std::function<int64_t()> now_usec;

    HitStop();

    // Starts or prolongs a hit stop of `duration` s (capped); false when refused: no duration,
    // reduced motion, or no display.
    bool trigger(double duration);

    bool active() const { return active_; }
    double last_duration() const { return last_duration_; }
    int64_t end_usec() const { return end_usec_; }

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

private:
    double base_speed() const;
    void finish();

    bool active_ = false;
    double last_duration_ = 0.0;
    int64_t end_usec_ = 0;
};

}  // namespace kelvo
