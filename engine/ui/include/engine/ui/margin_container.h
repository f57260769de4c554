#pragma once
// MarginContainer: keeps its children a set distance from each edge; they fill what is left.

#include <array>

#include "engine/ui/control.h"

namespace kelvo {

class MarginContainer : public Control {
public:
    explicit MarginContainer(float all = 0.0f, std::string name = "Margin");
    void set_margins(float left, float top, float right, float bottom);
    void set_margin(Side s, float px);
    float margin(Side s) const { return margins_[static_cast<int>(s)]; }

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    std::array<float, 4> margins_;
};

}  // namespace kelvo
