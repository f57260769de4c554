/*
 * Shows a window onto its first child control, which may be larger than the area itself. The
 * scroll offset is applied by placing that child at the negative offset. set_scroll clamps the
 * offset and moves the child, while layout sizes the child first and then clamps against the new
 * size. Focus changes inside the content lead to ensure_visible, which ends in set_scroll;
 * claims_drag only answers whether a drag is meant for scrolling and moves nothing itself.
 */
#include "engine/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/ui/ui_manager.h"

namespace kelvo {

// Width of the bar drawn along the right edge while there is something to scroll.
constexpr float BAR_WIDTH = 3.0f;

ScrollArea::ScrollArea(std::string name) : Control(std::move(name)) {
    set_clip_children(true);
    set_mouse_filter(MouseFilter::Pass);
}

Control* ScrollArea::content() const {
    for (const auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) return c;
    return nullptr;
}

void ScrollArea::set_horizontal_enabled(bool on) {
    h_enabled_ = on;
    update_minimum_size();
}

void ScrollArea::set_vertical_enabled(bool on) {
    v_enabled_ = on;
    update_minimum_size();
}

Vec2 ScrollArea::content_minimum_size() const {
    Control* c = content();
    if (!c) return {};
    Vec2 m = c->combined_minimum_size();
    // Along a scrolling axis the content may be any size; across a fixed one it must fit.
    return {h_enabled_ ? 0.0f : m.x, v_enabled_ ? 0.0f : m.y};
}

// Uses the size the content was last laid out with: content 500 high in a 200 high view can scroll
// by 300.
Vec2 ScrollArea::max_scroll() const {
    Control* c = content();
    if (!c) return {};
    return {std::max(0.0f, c->size().x - size().x), std::max(0.0f, c->size().y - size().y)};
}

Vec2 ScrollArea::clamped(Vec2 s) const {
    Vec2 m = max_scroll();
    return {h_enabled_ ? std::clamp(s.x, 0.0f, m.x) : 0.0f, v_enabled_ ? std::clamp(s.y, 0.0f, m.y) : 0.0f};
}

void ScrollArea::set_scroll(Vec2 s) {
    s = clamped(s);
    if (s == scroll_) return;
    scroll_ = s;
    place_content();
    queue_redraw();
}

void ScrollArea::place_content() {
    Control* c = content();
    if (!c) return;
    c->set_position(-scroll_);
}

void ScrollArea::layout_children() {
    Control* c = content();
    if (!c) return;
    Vec2 m = c->combined_minimum_size();
    Vec2 sz{h_enabled_ ? std::max(m.x, size().x) : size().x, v_enabled_ ? std::max(m.y, size().y) : size().y};
    // The content may have shrunk: keep the scroll inside what is left.
    Vec2 m2{std::max(0.0f, sz.x - size().x), std::max(0.0f, sz.y - size().y)};
    // Clamped against sz, not through max_scroll, because the content still has its old size here.
    // In a 200 high view, a scroll of 300 drops to 150 when the content shrinks to 350.
    scroll_ = {std::clamp(scroll_.x, 0.0f, m2.x), std::clamp(scroll_.y, 0.0f, m2.y)};
    set_child_rect(*c, Rect2{-scroll_, sz});
}

void ScrollArea::ensure_visible(const Control& target) {
    Control* c = content();
    if (!c || !c->is_ancestor_of(&target)) return;
    // Sizes and positions must be current before the target is measured.
    if (layout_pending()) layout_now();
    // The target's rectangle in the content's space.
    Transform2D xf = c->global_transform().affine_inverse() * target.global_transform();
    // Going through the content's inverse transform cancels its own offset, so the rectangle does
    // not depend on the present scroll.
    Rect2 r{xf.xform({}), {}};
    r = r.expand_to(xf.xform(target.size()));
    Vec2 s = scroll_;
    Vec2 view = size();
    if (v_enabled_) {
        if (r.top() - FOLLOW_MARGIN < s.y)
            s.y = r.top() - FOLLOW_MARGIN;
        else if (r.bottom() + FOLLOW_MARGIN > s.y + view.y)
            s.y = r.bottom() + FOLLOW_MARGIN - view.y;
    }
    if (h_enabled_) {
        if (r.left() - FOLLOW_MARGIN < s.x)
            s.x = r.left() - FOLLOW_MARGIN;
        else if (r.right() + FOLLOW_MARGIN > s.x + view.x)
            s.x = r.right() + FOLLOW_MARGIN - view.x;
    }
    // The clamp in set_scroll stops the margin from pushing past either end: a target at the very
    // top asks for a negative offset and gets 0.
    set_scroll(s);
}

void ScrollArea::enter_tree() {
    Control::enter_tree();
    if (UiManager* u = ui()) {
        // The connection is kept so that exit_tree can drop it. follow_focus_ is read at each
        // focus change, so switching it needs no reconnect.
        focus_watch_ = u->focus_changed.connect(this, [this](Control* f) {
            if (follow_focus_ && f && is_ancestor_of(f)) ensure_visible(*f);
        });
    }
}

void ScrollArea::exit_tree() {
    focus_watch_.disconnect();
    Control::exit_tree();
}

bool ScrollArea::claims_drag(Vec2 moved) const {
    Vec2 m = max_scroll();
    // Mostly along an axis that scrolls: sideways drags stay with sliders and the like.
    if (v_enabled_ && m.y > 0 && std::fabs(moved.y) > DRAG_THRESHOLD && std::fabs(moved.y) > std::fabs(moved.x)) return true;
    return h_enabled_ && m.x > 0 && std::fabs(moved.x) > DRAG_THRESHOLD && std::fabs(moved.x) > std::fabs(moved.y);
}

void ScrollArea::paint(Canvas& canvas) {
    Control* c = content();
    if (!c || !v_enabled_ || max_scroll().y <= 0) return;
    float h = size().y;
    float content_h = c->size().y;
    Rect2 bar{size().x - BAR_WIDTH, 0, BAR_WIDTH, h};
    theme_style("scrollbar").draw(canvas, bar);
    // A 200 high view of 500 high content gets an 80 px grabber; scrolled 150 of 300, it sits at
    // (200 - 80) * 0.5 = 60. The lower limit of 8 keeps it visible for very long content.
    float grab_h = std::max(8.0f, h * h / content_h);
    float t = scroll_.y / max_scroll().y;
    theme_style("grabber").draw(canvas, Rect2{bar.left(), (h - grab_h) * t, BAR_WIDTH, grab_h});
}

}  // namespace kelvo
