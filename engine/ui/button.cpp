/*
 * A push button that works by pointer or by ui_accept, can latch as a toggle, and can join a group
 * whose other members are released when it goes down. Both input paths end in press(), which
 * changes the toggle through set_pressed() before it emits pressed. press() and on_pointer_up()
 * hold a WeakRef across their signals, because a handler may destroy the button. Measuring and
 * painting share text_options() and leading_width(), so the text wraps the same way in both.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace kelvo {

// Between the icon and the text, in pixels.
constexpr float ICON_GAP = 4.0f;

// Gives the first member that is down, or null; members that no longer exist are skipped.
Button* ButtonGroup::pressed_button() const {
    for (const auto& m : members_)
        if (Button* b = m.get(); b && b->is_pressed()) return b;
    return nullptr;
}

// Returns a separate list, so a caller's loop is not upset when a handler changes the group's
// membership.
std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> out;
    for (const auto& m : members_)
        if (Button* b = m.get()) out.push_back(b);
    return out;
}

Button::Button(std::string text, std::string name) : Control(std::move(name)), text_(std::move(text)) {
    set_focus_mode(FocusMode::All);
    set_focus_outline(false);  // the focus style box shows it
}

// Passing null takes this button off its group's member list.
Button::~Button() { set_button_group(nullptr); }

void Button::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Button::set_icon(std::shared_ptr<Texture> icon) {
    icon_ = std::move(icon);
    update_minimum_size();
    queue_redraw();
}

void Button::set_align(TextAlign a) {
    align_ = a;
    // Alignment does not affect the minimum size, so a redraw is enough.
    queue_redraw();
}

void Button::set_wrap(bool w) {
    wrap_ = w;
    update_minimum_size();
}

void Button::set_ellipsis(bool e) {
    ellipsis_ = e;
    update_minimum_size();
}

void Button::set_disabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    if (d) {
        release_focus();
        // Once disabled, on_action() returns before it handles the release, so the held state must
        // be cleared here.
        accept_held_ = false;
    }
    queue_redraw();
}

void Button::set_pressed(bool down) {
    if (down == down_) return;
    // Set before any signal goes out, so a handler that asks for the same state again returns at
    // the test above. The other members emit toggled(false) before this button emits
    // toggled(true).
    down_ = down;
    if (down && group_) {
        for (Button* b : group_->buttons())
            if (b != this) b->set_pressed(false);
    }
    queue_redraw();
    toggled.emit(down);
}

void Button::set_button_group(std::shared_ptr<ButtonGroup> g) {
    // Leaving a group also clears out entries whose button is gone.
    if (group_) std::erase_if(group_->members_, [this](const WeakRef<Button>& m) { return !m || m.get() == this; });
    group_ = std::move(g);
    if (group_) {
        // Joining a group turns toggle mode on; leaving it does not turn it off.
        toggle_mode_ = true;
        group_->members_.push_back(this);
    }
}

void Button::press() {
    if (disabled_) return;
    WeakRef<Button> keep(this);
    if (toggle_mode_) {
        // Without allow_unpress a press cannot release the chosen button, but pressed is still
        // emitted below.
        if (group_ && down_ && !group_->allow_unpress) {
            // Already the chosen one: pressing again only confirms.
        } else {
            set_pressed(!down_);
        }
    }
    if (!keep) return;
    // Hold the group across the signal, since a handler may move the button to another group or
    // destroy it. The group's pressed follows the button's own.
    auto group = group_;
    pressed.emit();
    if (keep && group) group->pressed.emit(this);
}

// Returns true for ui_accept even when disabled or on a key repeat; only the first down event
// presses.
bool Button::on_action(std::string_view action, bool down, bool echo) {
    if (action != "ui_accept") return false;
    if (disabled_) return true;
    if (down && !echo) {
        accept_held_ = true;
        queue_redraw();
        // Called last because a handler may destroy the button; no member is touched afterwards.
        press();
    } else if (!down && accept_held_) {
        // The press already happened on the way down, so the release only changes how the button
        // is drawn.
        accept_held_ = false;
        queue_redraw();
    }
    return true;
}

void Button::on_pointer_down(Vec2, bool) {
    if (disabled_) return;
    button_down.emit();
}

void Button::on_pointer_up(Vec2, bool, bool inside) {
    if (disabled_) return;
    WeakRef<Button> keep(this);
    button_up.emit();
    // button_up is emitted wherever the pointer is released, but only a release inside counts as a
    // press.
    if (keep && inside) press();
}

// The order sets the priority: disabled hides every other state, and pressed hides focus and
// hover. Dragging the held pointer off the button ends the pressed look unless the toggle or a
// held accept keeps it.
DrawState Button::draw_state() const {
    if (disabled_) return DrawState::Disabled;
    if ((pointer_is_down() && is_hovered()) || accept_held_ || down_) return DrawState::Pressed;
    if (has_focus()) return DrawState::Focus;
    if (is_hovered()) return DrawState::Hover;
    return DrawState::Normal;
}

void Button::on_focus_changed() {
    // The release of a held accept goes to whoever holds the focus then: a button whose press
    // moved the focus away (opening a page, say) never hears it, and must not stay drawn down.
    if (!has_focus()) accept_held_ = false;
    Control::on_focus_changed();
}

void Button::on_resized() {
    // Wrapped text is as tall as the lines it needs at the width given.
    if (wrap_ && size().x != wrap_width_) {
        // Stored before the update, so a later resize at the same width, such as one that only
        // changes the height, does not measure again.
        wrap_width_ = size().x;
        update_minimum_size();
    }
}

// The gap counts only when there is both an icon and a text.
float Button::leading_width() const {
    if (!icon_) return 0;
    return icon_->size().x + (text_.empty() ? 0 : ICON_GAP);
}

TextLayoutOptions Button::text_options(float width) const {
    TextLayoutOptions o;
    o.size = font_size();
    o.max_width = width;
    o.wrap = wrap_;
    o.ellipsis = ellipsis_;
    o.align = align_;
    return o;
}

Vec2 Button::content_minimum_size() const {
    StyleBox st = theme_style("normal");
    Vec2 m = st.minimum_size();
    float lead = leading_width();
    Vec2 text{};
    if (auto font = theme_font(); font && !text_.empty()) {
        float size = font_size();
        if (wrap_) {
            // Room for text at the current width. layout_text() takes a width of 0 as no limit, so
            // with no room, as before the first layout, one line's height is used instead.
            float w = std::max(0.0f, this->size().x - m.x - lead);
            TextLayout layout;
            if (w > 0) layout_text(*font, text_, text_options(w), layout);
            // Wrapped text asks for no width of its own; the box can shrink and the text grows
            // taller.
            text = {0, w > 0 ? layout.size.y : font->line_height(size)};
        } else {
            text = measure_text(*font, text_, size);
            // Text that may be cut needs no minimum width.
            if (ellipsis_) text.x = 0;
        }
    }
    float icon_h = icon_ ? icon_->size().y : 0;
    // Rounded up to whole pixels so the text is not short of room: 16 of style, 20 of icon and gap
    // and 41.3 of text give 78.
    return {std::ceil(m.x + lead + text.x), std::ceil(m.y + std::max(text.y, icon_h))};
}

Rect2 Button::content_area() const { return theme_style("normal").content_rect(local_rect()); }

// The focus, hover and pressed colours fall back to font_color when the theme lacks them; disabled
// falls back to grey.
Color Button::text_color() const {
    switch (draw_state()) {
        case DrawState::Disabled:
            return theme_color("font_disabled_color", Color{0.5f, 0.5f, 0.5f, 1});
        case DrawState::Pressed:
            return theme_color("font_pressed_color", theme_color("font_color"));
        case DrawState::Focus:
            return theme_color("font_focus_color", theme_color("font_color"));
        case DrawState::Hover:
            return theme_color("font_hover_color", theme_color("font_color"));
        case DrawState::Normal:
            break;
    }
    return theme_color("font_color");
}

void Button::paint_text(Canvas& canvas, const Rect2& area) {
    auto font = theme_font();
    if (!font || text_.empty()) return;
    TextLayoutOptions o = text_options(area.size.x);
    TextLayout layout;
    // This layout only supplies the height for centring; draw_text() gets the same options so that
    // its lines match.
    layout_text(*font, text_, o, layout);
    TextStyle st;
    st.size = o.size;
    st.color = text_color();
    st.outline_width = theme_constant("outline_size", 0);
    st.outline_color = theme_color("font_outline_color", Color::black());
    st.align = o.align;
    st.max_width = o.max_width;
    st.wrap = o.wrap;
    st.ellipsis = o.ellipsis;
    // Rounded down to keep the text on whole pixels: 19 high in an area of 30 gives an offset of
    // 5.
    float y = area.top() + std::floor((area.size.y - layout.size.y) * 0.5f);
    canvas.draw_text(font, {area.left(), y}, text_, st);
}

void Button::paint(Canvas& canvas) {
    theme_style(draw_state_name(draw_state())).draw(canvas, local_rect());
    // A focused button that is also down still shows that it has the focus.
    if (has_focus() && draw_state() == DrawState::Pressed) {
        StyleBox f = theme_style("focus");
        // Fill and shadow are turned off so the pressed box drawn above stays visible under the
        // focus frame.
        f.draw_fill = false;
        f.shadow_size = 0;
        f.draw(canvas, local_rect());
    }
    Rect2 area = content_area();
    if (icon_) {
        Vec2 s = icon_->size();
        canvas.draw_texture_rect(icon_, {Vec2{area.left(), area.top() + std::floor((area.size.y - s.y) * 0.5f)}, s},
                                 is_disabled() ? Color{1, 1, 1, 0.5f} : Color::white());
    }
    float lead = leading_width();
    // The text area starts after the icon and its gap, and its width stops at 0 when the icon
    // takes all the room.
    paint_text(canvas, Rect2{area.position + Vec2{lead, 0}, Vec2{std::max(0.0f, area.size.x - lead), area.size.y}});
}

}  // namespace kelvo
