#pragma once
// UiManager: the interface's service (named "Ui"). It installs the scene tree's interface input
// stage and routes events to controls: the pointer (mouse, and fingers through the mouse stand-in)
// to the control under it, keys and pads to the focus owner, and the ui_* actions to focus
// navigation. It owns the focus, the hover, the text scale and the safe-area query.
//
// Controls only receive events while they can process: a widget under a canvas layer whose process
// mode is Always keeps working while the game is paused; the rest of the interface goes quiet.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input_map.h"
#include "engine/scene/node.h"
#include "engine/ui/control.h"

namespace kelvo {

class UiManager : public Node {
public:
    static constexpr const char* SERVICE_NAME = "Ui";

    UiManager();
    ~UiManager() override;
    // The tree's manager as seen from any node in it; null when there is none.
    static UiManager* of(const Node& from);

    // --- focus ---
    Control* focus_owner() const { return focus_.get(); }
    // Gives the focus to `c` (which must be focusable); emits focus_exited / focus_entered.
    void set_focus(Control* c);
    void clear_focus();
    // The control the ui_* direction from `from` leads to: its explicit neighbour (passing over
    // neighbours that cannot take the focus), else the nearest focusable control that way. Null
    // when there is none.
    Control* find_focus_neighbor(Control* from, FocusDirection d) const;
    // The next / previous focusable control: the explicit link, else tree order, wrapping.
    Control* find_next_focus(Control* from, bool forward) const;

    // --- pointer ---
    Control* hovered() const { return hover_.get(); }
    // The topmost control that takes the pointer at a screen point (filters and clipping honoured).
    Control* control_at(Vec2 screen) const;

    // --- text size ---
    // A factor on every font size of the interface; minimum sizes and layout follow at once.
    void set_text_scale(float scale);
    float text_scale() const { return text_scale_; }

    // --- screen ---
    // The logical screen the top controls are laid out in.
    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 s);
    // Where nothing important is cut off by the display (notches, rounded corners): the whole
    // screen on desktop. Platforms or tests may narrow it.
    Rect2 safe_area() const;
    void set_safe_area(std::optional<Rect2> area) { safe_area_ = area; }

    // Lays out every top control that has pending changes now (the end of each frame does it).
    void update_layout();

    // The interface input stage (installed on the tree while this node is in it).
    void handle_event(InputEvent& event);

    void enter_tree() override;
    void exit_tree() override;

    // The focus owner changed (null when the focus was let go).
    Signal<Control*> focus_changed;
    Signal<float> text_scale_changed;

private:
    friend class Control;
    // A control leaves the tree or hides: drop the focus, hover and press it holds.
    void forget_control(Control* c);
    void forget_subtree(Control* root);
    void collect_controls(std::vector<Control*>& out) const;
    const InputMap& map() const;
    void handle_mouse_button(InputEvent& e, int button, bool pressed, Vec2 pos, bool touch);
    void handle_motion(InputEvent& e, Vec2 pos, bool touch);
    void handle_navigation(InputEvent& e);
    void set_hover(Control* c);
    Control* spatial_neighbor(Control* from, FocusDirection d) const;

    WeakRef<Control> focus_;
    WeakRef<Control> hover_;
    WeakRef<Control> pressed_;
    // An ancestor of the pressed control that took the drag over, and where the press began.
    WeakRef<Control> drag_owner_;
    Vec2 press_start_;
    float text_scale_ = 1.0f;
    Vec2 screen_size_;
    std::optional<Rect2> safe_area_;
    InputMap fallback_map_;
    // Stick directions currently past the dead zone, so a held stick moves the focus once.
    std::map<std::pair<int, int>, std::string> held_axes_;
};

}  // namespace kelvo
