#pragma once
// ScrollArea: shows part of one content control (its first child control) and scrolls over it.
// The content takes the area's width (unless horizontal scrolling is on) and at least its height.
// When the focus moves onto something inside the content, the area scrolls just enough to show it
// (with a small margin), so pad and keyboard players never steer into the hidden part. The area's own minimum height is small: it
// takes what its box gives it.

#include "engine/ui/control.h"

namespace kelvo {

class ScrollArea : public Control {
public:
    // Kept between a followed control and the area's edge, in pixels.
    static constexpr float FOLLOW_MARGIN = 6.0f;

    // How far a press must travel along a scrolling axis before it becomes a scroll, in pixels.
    static constexpr float DRAG_THRESHOLD = 8.0f;

    explicit ScrollArea(std::string name = "ScrollArea");

    void set_horizontal_enabled(bool on);
    void set_vertical_enabled(bool on);
    void set_follow_focus(bool on) { follow_focus_ = on; }
    // Scroll position (the content's top-left lies at minus this), clamped to what there is.
    Vec2 scroll() const { return scroll_; }
    void set_scroll(Vec2 s);
    // How far it can scroll on each axis.
    Vec2 max_scroll() const;
    // Scrolls the least amount that brings `c` (inside the content) into view.
    void ensure_visible(const Control& c);
    Control* content() const;
    const char* theme_type() const override { return "ScrollArea"; }

    void enter_tree() override;
    void exit_tree() override;

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;
    void paint(Canvas& canvas) override;
    bool claims_drag(Vec2 moved) const override;
    void on_claimed_drag_started() override { drag_start_scroll_ = scroll_; }
    void on_claimed_drag(Vec2 moved) override { set_scroll(drag_start_scroll_ - moved); }

private:
    void place_content();
    Vec2 clamped(Vec2 s) const;
    bool h_enabled_ = false;
    bool v_enabled_ = true;
    bool follow_focus_ = true;
    Vec2 scroll_;
    Vec2 drag_start_scroll_;
    Connection focus_watch_;
};

}  // namespace kelvo
