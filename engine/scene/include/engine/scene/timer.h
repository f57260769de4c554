#pragma once
// Timer node: counts down in the frame step or the fixed step and fires `timeout`; repeats unless
// one-shot. Pauses with its node's process mode.

#include "engine/scene/node.h"

namespace kelvo {

class Timer : public Node {
public:
    enum class Callback { Physics, Idle };

    explicit Timer(std::string name = "Timer", double wait_time = 1.0, bool one_shot = false)
        : Node(std::move(name)), wait_time_(wait_time), one_shot_(one_shot) {}

    void set_wait_time(double t) { wait_time_ = t; }
    double wait_time() const { return wait_time_; }
    void set_one_shot(bool s) { one_shot_ = s; }
    bool one_shot() const { return one_shot_; }
    void set_autostart(bool a) { autostart_ = a; }
    void set_callback(Callback c) { callback_ = c; }
    // Counts real seconds even while the global time scale is low (idle callback only).
    void set_ignore_time_scale(bool i) { ignore_time_scale_ = i; }
    void set_paused(bool p) { paused_ = p; }

    // Starts (or restarts) with `time` seconds, or the wait time when time <= 0.
    void start(double time = -1.0);
    void stop() {
        running_ = false;
        time_left_ = 0.0;
    }
    bool is_stopped() const { return !running_; }
    double time_left() const { return running_ ? time_left_ : 0.0; }

    Signal<> timeout;

    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    void tick(double dt);

    double wait_time_;
    bool one_shot_;
    bool autostart_ = false;
    Callback callback_ = Callback::Idle;
    bool ignore_time_scale_ = false;
    bool paused_ = false;
    bool running_ = false;
    double time_left_ = 0.0;
};

}  // namespace kelvo
