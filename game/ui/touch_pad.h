#pragma once
// TouchPad: the touch controls without a screen. Fingers come in (press, drag, release at logical
// 640 x 360 positions), action presses and releases go out through `emit`. Each finger keeps the
// zone it landed on for its whole life; several fingers may hold one action, which is pressed when
// the first arrives and released when the last leaves, so every press gets exactly one release.
// Actions the game does not define (`defined` false) are counted but never sent.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

class TouchPad {
public:
    static constexpr Vec2 LOGICAL{640.0f, 360.0f};
    static constexpr float MAX_SIDE_INSET = 26.0f;
    static constexpr float MAX_EDGE_INSET = 14.0f;
    static constexpr const char* UI_UP = "ui_up";

    enum class Kind { DPAD, CIRCLE, PILL };
    struct Button {
        std::string id;
        Kind kind = Kind::CIRCLE;
        Rect2 rect;  // d-pad boxes and pills
        Vec2 center;
        float radius = 0.0f;  // circles
        std::vector<std::string> actions;
    };
    struct Insets {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        bool operator==(const Insets&) const = default;
    };
    // The d-pad's zone: a finger on it keeps rolling between directions.
    struct DpadZone {
        Rect2 rect;
        float cx = 0.0f;
        float upper_cut = 0.0f;
        float side_line = 0.0f;
    };

    TouchPad();

    std::function<void(const std::string& action, bool pressed)> emit;
    std::function<bool(const std::string& action)> defined;
    // The hero owns more than one pigment: the pigment pills take fingers.
    bool pigments_enabled = false;

    void set_insets(Insets insets);
    const Insets& insets() const { return insets_; }
    // The insets of the game's picture, scaled to fit and centred in `window`, against the display's
    // safe area, in logical px and clamped; all 0 when any step fails.
    static Insets insets_for(Rect2 window, Rect2 safe_area);

    const std::vector<Button>& layout() const { return layout_; }
    const Button* button(const std::string& id) const;
    const DpadZone& dpad_zone() const { return zone_; }
    Vec2 button_center(const std::string& id) const;
    Rect2 button_rect(const std::string& id) const;
    // The directions a point gives on the d-pad.
    std::vector<std::string> dpad_actions(Vec2 p) const;

    // Each returns whether the controls took the event.
    bool press(int finger, Vec2 p);
    bool drag(int finger, Vec2 p);
    bool release(int finger);
    // Lets go of every finger and every held action; false when nothing was held.
    bool release_all();

    std::vector<std::string> active_actions() const;
    bool holds(const std::string& action) const { return counts_.count(action) > 0; }
    bool tracks(int finger) const { return fingers_.count(finger) > 0; }

private:
    struct Finger {
        std::string zone;
        std::vector<std::string> actions;
    };
    void rebuild();
    void set_actions(Finger& f, std::vector<std::string> actions);
    void count_up(const std::string& action);
    void count_down(const std::string& action);
    void send(const std::string& action, bool pressed);

    Insets insets_;
    std::vector<Button> layout_;
    DpadZone zone_;
    std::map<int, Finger> fingers_;
    std::map<std::string, int> counts_;
};

}  // namespace kelvo
