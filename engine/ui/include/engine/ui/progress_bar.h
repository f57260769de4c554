#pragma once
// ProgressBar: a filled fraction of a bar (downloads, gauges), optionally with its percentage.

#include "engine/ui/control.h"

namespace kelvo {

class ProgressBar : public Control {
public:
    explicit ProgressBar(std::string name = "ProgressBar");
    void set_range(double min, double max);
    // Clamped to the range.
    void set_value(double v);
    double value() const { return value_; }
    double ratio() const;
    void set_show_percentage(bool on);
    const char* theme_type() const override { return "ProgressBar"; }

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;

private:
    double min_ = 0.0, max_ = 100.0, value_ = 0.0;
    bool show_percentage_ = false;
};

}  // namespace kelvo
