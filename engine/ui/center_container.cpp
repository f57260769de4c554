/*
 * Reports the largest width and height among its visible children as its content minimum, then
 * centres every one of them at its own minimum size.
 */
#include "engine/ui/center_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/box_container.h"

namespace kelvo {

CenterContainer::CenterContainer(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

Vec2 CenterContainer::content_minimum_size() const {
    Vec2 m{};
    for (Control* c : visible_child_controls(*this)) {
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m;
}

void CenterContainer::layout_children() {
    for (Control* c : visible_child_controls(*this)) {
        Vec2 m = c->combined_minimum_size();
        // A width of 101 and a child of 41 leave 30, while a child of 40 leaves 30.5, floored to
        // 30. An oversized child gets a negative corner.
        Vec2 at{std::floor((size().x - m.x) * 0.5f), std::floor((size().y - m.y) * 0.5f)};
        // The child is placed at its minimum size whatever its flags say.
        set_child_rect(*c, Rect2{at, m});
    }
}

}  // namespace kelvo
