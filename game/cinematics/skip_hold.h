#pragma once
// SkipHold: skips a cinematic when the player holds accept or jump, or a finger anywhere on the
// screen, for one second of real time, drawing a filling ring meanwhile; a hint in the top-right
// corner names the gesture for the device. It fires once in its life and keeps running while the
// game is paused. Hidden (itself or anything above it), it forgets fingers and progress.

#include <set>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class Label;

class SkipHold : public Control {
public:
    // Real seconds of holding that skip.
    static constexpr double HOLD_TIME = 1.0;
    // Radius of the progress ring, in px.
    static constexpr float RADIUS = 11.0f;
    // The ring's centre, from the control's top-right corner.
    static constexpr float RING_RIGHT = 22.0f;
    static constexpr float RING_TOP = 56.0f;

    explicit SkipHold(std::string name = "SkipHold");

    // 0 to 1: the share of HOLD_TIME held so far.
    float progress = 0.0f;
    // `skipped` has been emitted; nothing happens any more.
    bool fired = false;

    // The hint for a touch screen or for buttons.
    static std::string default_hint_text(bool touch_active);
    // Whether the interface's accept or the "jump" action is held in `from`'s tree.
    static bool is_pressed(const Node& from);
    bool is_touch_held() const { return !fingers_.empty(); }
    // One step of the hold: `delta` real seconds with the button or a finger down or not.
    void feed(bool pressed, double delta);
    // Ready to fire again, from an empty ring: for an owner that plays more than once (the final
    // boss's cinematic before every try of the fight).
    void rearm();

    Label* hint_label() const { return hint_; }

    // The hold lasted HOLD_TIME.
    Signal<> skipped;

    void enter_tree() override;
    void exit_tree() override;
    void input(InputEvent& event) override;
    void process(double dt) override;

protected:
    void paint(Canvas& canvas) override;

private:
    void refresh_hint();
    bool hidden_in_tree() const { return is_inside_tree() && !is_visible_in_tree(); }

    Label* hint_ = nullptr;
    std::set<int> fingers_;
    double held_ = 0.0;
    Connection settings_watch_;
};

}  // namespace kelvo
