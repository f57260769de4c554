/*
 * Insets child controls by a fixed margin on each side. Visible children all get the same area, so
 * they overlap rather than line up, and the minimum size is the largest width and height among
 * them plus the margins.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>

#include "engine/ui/box_container.h"

namespace kelvo {

MarginContainer::MarginContainer(float all, std::string name) : Control(std::move(name)), margins_{all, all, all, all} {
    set_mouse_filter(MouseFilter::Pass);
}

void MarginContainer::set_margins(float left, float top, float right, float bottom) {
    margins_ = {left, top, right, bottom};
    update_minimum_size();
}

// The side's number is the index, so Side has to count left, top, right, bottom as set_margins
// stores them.
void MarginContainer::set_margin(Side s, float px) {
    margins_[static_cast<int>(s)] = px;
    update_minimum_size();
}

Vec2 MarginContainer::content_minimum_size() const {
    Vec2 m{};
    for (Control* c : visible_child_controls(*this)) {
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + Vec2{margins_[0] + margins_[2], margins_[1] + margins_[3]};
}

void MarginContainer::layout_children() {
    // Margins wider than the control leave a zero-size area, not a negative one.
    Rect2 area{margins_[0], margins_[1], std::max(0.0f, size().x - margins_[0] - margins_[2]),
               std::max(0.0f, size().y - margins_[1] - margins_[3])};
    for (Control* c : visible_child_controls(*this)) fit_child(*c, area);
}

}  // namespace kelvo
