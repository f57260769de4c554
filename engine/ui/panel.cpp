/*
 * Draws a styled box and fits its child controls inside the box's margins. The same "panel" style
 * gives the minimum size, the content area and the painting, so the three agree.
 */
#include "engine/ui/panel.h"

#include <algorithm>

namespace kelvo {

Panel::Panel(std::string name) : Control(std::move(name)) {}

void Panel::set_style(const StyleBox& s) { set_style_override("panel", s); }

StyleBox Panel::style() const { return theme_style("panel"); }

Vec2 Panel::content_minimum_size() const {
    Vec2 m{};
    for (const auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (!c || !c->is_visible()) continue;
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + style().minimum_size();
}

void Panel::layout_children() {
    Rect2 area = style().content_rect(local_rect());
    // Hidden children are placed too, although the minimum size leaves them out.
    for (const auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) fit_child(*c, area);
}

void Panel::paint(Canvas& canvas) { style().draw(canvas, local_rect()); }

}  // namespace kelvo
