/*
 * Lets the user pick a number by dragging a knob or pressing left and right. Pointer and key input
 * both go through set_value, which snaps to a stop and emits value_changed only if the result
 * differs. Changing the range or step sets the value again, so that can emit too.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace kelvo {

Slider::Slider(std::string name) : Control(std::move(name)) { set_focus_mode(FocusMode::All); }

double Slider::snapped(double v) const {
    v = std::clamp(v, min_, max_);
    if (step_ > 0.0) {
        // For 0 to 10 in steps of 4 the stops are 0, 4, 8 and 10: 9.5 rounds to 8, but 10 is
        // nearer and wins, while 9 is a tie and stays at 8.
        double g = std::min(min_ + std::round((v - min_) / step_) * step_, max_);
        // A range that is not a whole number of steps still reaches its end: the end is a stop too.
        if (std::fabs(max_ - v) < std::fabs(g - v)) g = max_;
        v = g;
    }
    return v;
}

void Slider::set_range(double min, double max) {
    min_ = min;
    max_ = std::max(min, max);
    set_value(value_);
}

void Slider::set_step(double step) {
    step_ = step;
    set_value(value_);
}

void Slider::set_value(double v) {
    double s = snapped(v);
    if (s == value_) return;
    value_ = s;
    queue_redraw();
    value_changed.emit(value_);
}

double Slider::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void Slider::set_disabled(bool d) {
    disabled_ = d;
    if (d) release_focus();
    queue_redraw();
}

float Slider::grabber_radius() const { return std::max(4.0f, std::round(font_size() * 0.5f)); }

Vec2 Slider::content_minimum_size() const {
    float r = grabber_radius();
    return {r * 6, r * 2 + 2};
}

bool Slider::on_action(std::string_view action, bool down, bool /*echo*/) {
    if (action != "ui_left" && action != "ui_right") return false;
    // A disabled slider reports the action as not handled.
    if (disabled_) return false;
    if (down) {
        // A step of zero still moves in twentieths of the range.
        double s = step_ > 0 ? step_ : (max_ - min_) / 20.0;
        set_value(value_ + (action == "ui_right" ? s : -s));
    }
    return true;
}

void Slider::set_from_x(float x) {
    // The track is inset by the knob's radius, as in paint, so the knob stays inside at both ends.
    // With width 120 and radius 10, x = 35 gives (35 - 10) / 100 = 0.25. The minimum width of 1
    // avoids dividing by zero.
    float r = grabber_radius();
    float w = std::max(1.0f, size().x - 2 * r);
    double t = std::clamp((x - r) / w, 0.0f, 1.0f);
    set_value(min_ + t * (max_ - min_));
}

void Slider::on_pointer_down(Vec2 local, bool) {
    if (!disabled_) set_from_x(local.x);
}

void Slider::on_pointer_drag(Vec2 local) {
    if (!disabled_) set_from_x(local.x);
}

void Slider::paint(Canvas& canvas) {
    float r = grabber_radius();
    float cy = size().y * 0.5f;
    float track_h = std::max(3.0f, std::round(r * 0.7f));
    Rect2 track{r, cy - track_h * 0.5f, std::max(0.0f, size().x - 2 * r), track_h};
    theme_style("track").draw(canvas, track);
    Rect2 fill{track.position, {track.size.x * static_cast<float>(ratio()), track.size.y}};
    if (fill.size.x > 0) theme_style("fill").draw(canvas, fill);
    // The knob sits where the fill ends, so it shows the snapped value, not the raw pointer
    // position.
    Vec2 knob{track.left() + fill.size.x, cy};
    Color c =
        disabled_ ? theme_color("font_disabled_color") : (has_focus() ? theme_color("grabber_focus") : theme_color("grabber"));
    if (has_focus()) canvas.draw_circle_outline(knob, r + 2, theme_color("focus_outline"), 1.5f, 20);
    canvas.draw_circle(knob, r, c, 20);
}

}  // namespace kelvo
