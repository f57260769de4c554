#pragma once
// TouchControls: the hero's controls on a touch screen: a d-pad at the bottom left, four round
// action buttons at the bottom right, a pause pill at the top right and, once the hero owns more than
// one pigment, two pills beside it to change pigment. Fingers become the same named actions keys
// and pads produce (synthetic action events), through the TouchPad that does the hit testing and the
// counting. Shown only in a tree, with a live hero, the game running, the HUD visible and the
// "touch_controls" setting asking for them; hiding, losing the window's focus or leaving the tree
// lets go of everything held. The HUD makes it as its child on its first bind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/canvas_layer.h"
#include "game/ui/touch_pad.h"

namespace kelvo {

class Canvas;
class DrawControl;
class Hud;
class Player;

class TouchControls : public CanvasLayer {
public:
    static constexpr const char* NAME = "TouchControls";
    static constexpr Color COL_INK = Color::from_rgba8(0x10, 0x10, 0x18);
    static constexpr Color COL_FILL{0.08f, 0.06f, 0.16f, 0.4f};
    static constexpr Color COL_FILL_PRESSED{0.28f, 0.21f, 0.42f, 0.68f};
    static constexpr Color COL_BORDER{0.96f, 0.9f, 0.75f, 0.84f};
    static constexpr Color COL_BORDER_PRESSED = Color::from_rgba8(0xff, 0xcf, 0x7a);
    static constexpr Color COL_LABEL = Color::from_rgba8(0xff, 0xf6, 0xdc);
    static constexpr Color COL_CHARGE_1 = Color::from_rgba8(0xff, 0xd6, 0x6b);
    static constexpr Color COL_CHARGE_2 = Color::from_rgba8(0xff, 0xf8, 0xd2);

    // The display reports a touch screen, or the system is a phone's (Android, iOS).
    static bool is_touch_device();
    // "on" shows, "off" hides, anything else (the setting's "auto") follows `touch_device`.
    static bool should_show_for_mode(std::string_view mode, bool touch_device = is_touch_device());

    TouchControls();
    ~TouchControls() override;

    TouchPad pad;
    // The window's rectangle and the display's safe area, in screen pixels; false when unknown.
    // Without it (the desktop) the insets stay 0.
    std::function<bool(Rect2& window, Rect2& safe_area)> screen_geometry;
    // Whether this is a touch device, for the "auto" setting; the platform's answer when unset.
    std::function<bool()> touch_device;

    void bind(Player* player, Hud* hud = nullptr);
    void refresh_visibility();
    void release_all();
    bool is_shown() const { return shown_; }
    std::vector<std::string> active_actions() const { return pad.active_actions(); }
    Vec2 button_center(const std::string& id) const { return pad.button_center(id); }
    Rect2 button_rect(const std::string& id) const { return pad.button_rect(id); }
    // Handles a touch or drag event as if from the platform, while shown; whether it was taken.
    bool feed_event(InputEvent& event);
    bool wanted_visible() const;

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;
    void input(InputEvent& event) override;

private:
    void refresh_insets();
    void redraw();
    void paint(Canvas& canvas) const;
    void draw_box(Canvas& canvas, const Rect2& r, bool pressed) const;
    void draw_round(Canvas& canvas, const TouchPad::Button& b, bool pressed) const;
    void draw_pill(Canvas& canvas, const TouchPad::Button& b, bool pressed) const;

    WeakRef<Player> hero_;
    WeakRef<Hud> hud_;
    bool hud_bound_ = false;
    bool shown_ = false;
    DrawControl* canvas_ = nullptr;
    Connection settings_link_;
    Connection focus_link_;
    bool was_charging_ = false;
    int last_pigment_count_ = 1;
    std::string last_pigment_ = "base";
};

}  // namespace kelvo
