#pragma once
// Button: text and an optional icon on a style box that follows its state (normal, hover, focus,
// pressed, disabled). Pressed by the pointer (down and up over it), a tap, or "ui_accept" while
// focused. In toggle mode it stays down until pressed again; buttons sharing a ButtonGroup are
// exclusive: pressing one lets the others up.

#include <memory>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/control.h"

namespace kelvo {

class Button;
class Texture;

// Exclusive toggle buttons. Held by the buttons that join it (shared), so it lives as they do.
class ButtonGroup {
public:
    // The member that is down, or null.
    Button* pressed_button() const;
    std::vector<Button*> buttons() const;
    // Whether pressing the down member again lets it up (leaving none down). Off by default.
    bool allow_unpress = false;
    Signal<Button*> pressed;

private:
    friend class Button;
    std::vector<WeakRef<Button>> members_;
};

class Button : public Control {
public:
    explicit Button(std::string text = "", std::string name = "Button");
    ~Button() override;

    void set_text(std::string text);
    const std::string& text() const { return text_; }
    void set_icon(std::shared_ptr<Texture> icon);
    void set_align(TextAlign a);
    // Breaks the text over several lines to fit the width (long entries of a list).
    void set_wrap(bool w);
    // Cuts text that does not fit with "…" (table cells).
    void set_ellipsis(bool e);

    void set_disabled(bool d);
    bool is_disabled() const override { return disabled_; }

    void set_toggle_mode(bool t) { toggle_mode_ = t; }
    bool toggle_mode() const { return toggle_mode_; }
    // Down state of a toggle button. Emits toggled when it changes (not pressed).
    void set_pressed(bool down);
    bool is_pressed() const { return down_; }
    void set_button_group(std::shared_ptr<ButtonGroup> g);
    const std::shared_ptr<ButtonGroup>& button_group() const { return group_; }

    // Acts as if the player pressed it (nothing when disabled).
    void press();

    const char* theme_type() const override { return "Button"; }

    // The player pressed it (after the toggle state changed).
    Signal<> pressed;
    Signal<bool> toggled;
    // The pointer went down / up on it.
    Signal<> button_down;
    Signal<> button_up;

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;
    bool on_action(std::string_view action, bool down, bool echo) override;
    void on_pointer_down(Vec2 local, bool touch) override;
    void on_pointer_up(Vec2 local, bool touch, bool inside) override;
    DrawState draw_state() const override;
    void on_focus_changed() override;
    void on_resized() override;
    // Space the widget keeps to the left of the text (a check box).
    virtual float leading_width() const;
    Rect2 content_area() const;
    void paint_text(Canvas& canvas, const Rect2& area);
    TextLayoutOptions text_options(float width) const;
    Color text_color() const;

private:
    std::string text_;
    std::shared_ptr<Texture> icon_;
    TextAlign align_ = TextAlign::Center;
    bool wrap_ = false;
    bool ellipsis_ = false;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool down_ = false;
    bool accept_held_ = false;
    float wrap_width_ = -1;
    std::shared_ptr<ButtonGroup> group_;
};

}  // namespace kelvo
