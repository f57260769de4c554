#pragma once
// Slider: a horizontal value between a minimum and a maximum, snapped to a step. "ui_left" and
// "ui_right" move it one step while focused; the pointer sets it where it presses and drags.

#include "engine/ui/control.h"

namespace kelvo {

class Slider : public Control {
public:
    explicit Slider(std::string name = "Slider");

    // Range and step (step <= 0: continuous). The value is clamped and snapped again.
    void set_range(double min, double max);
    void set_step(double step);
    double min_value() const { return min_; }
    double max_value() const { return max_; }
    double step() const { return step_; }
    // Clamps to the range and snaps to min + k * step; emits value_changed when it moved.
    void set_value(double v);
    double value() const { return value_; }
    // Value as a fraction 0..1 of the range.
    double ratio() const;

    void set_disabled(bool d);
    bool is_disabled() const override { return disabled_; }
    const char* theme_type() const override { return "Slider"; }

    Signal<double> value_changed;

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;
    bool on_action(std::string_view action, bool down, bool echo) override;
    void on_pointer_down(Vec2 local, bool touch) override;
    void on_pointer_drag(Vec2 local) override;

private:
    double snapped(double v) const;
    void set_from_x(float x);
    float grabber_radius() const;

    double min_ = 0.0, max_ = 100.0, step_ = 1.0, value_ = 0.0;
    bool disabled_ = false;
};

}  // namespace kelvo
