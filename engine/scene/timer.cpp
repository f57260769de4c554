/*
 * Counts a wait down in frame or physics steps, whichever callback_ selects, and emits timeout
 * when it runs out.
 */
#include "engine/scene/timer.h"

#include "engine/scene/scene_tree.h"

namespace kelvo {

void Timer::start(double time) {
    time_left_ = time > 0.0 ? time : wait_time_;
    running_ = true;
}

void Timer::ready() {
    if (autostart_) start();
}

void Timer::process(double dt) {
    if (callback_ != Callback::Idle) return;
    tick(ignore_time_scale_ && tree() ? tree()->real_delta(dt) : dt);
}

void Timer::physics_process(double dt) {
    if (callback_ != Callback::Physics) return;
    tick(dt);
}

void Timer::tick(double dt) {
    if (!running_ || paused_) return;
    time_left_ -= dt;
    if (time_left_ > 0.0) return;
    if (one_shot_) {
        running_ = false;
        time_left_ = 0.0;
    } else {
        // Carry the overshoot so a repeating timer does not drift.
        time_left_ += wait_time_;
        // A step longer than a whole period restarts the wait instead of firing repeatedly: with a
        // wait of 0.1, -0.15 becomes 0.1.
        if (time_left_ <= 0.0) time_left_ = wait_time_;
    }
    // Emitted last, so a start() made by a handler is not overwritten.
    timeout.emit();
}

}  // namespace kelvo
