#pragma once
// Control: the base of every widget. A rectangle placed by anchors (fractions of the parent's
// rectangle) plus offsets, or by a container; a minimum size; size flags that containers read;
// how it takes the pointer (stop, pass, ignore); keyboard and gamepad focus with neighbours per
// direction; a theme for its subtree; pivot rotation and scale; clipping of its children.
// Widgets draw in paint(); draw() wraps it with the ancestors' clipping and the focus outline.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/canvas_item.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace kelvo {

class Font;
class ShaderMaterial;
class UiManager;

// How a control takes pointer events over it: stop them, take them and let the parent see them
// too, or let them fall through as if it were not there.
enum class MouseFilter { Stop, Pass, Ignore };
// None: never focused. Click: focused by pointer only. All: by pointer and by navigation.
enum class FocusMode { None, Click, All };
enum class FocusDirection { Left = 0, Up = 1, Right = 2, Down = 3 };
// Which way a control grows when its anchored rectangle is smaller than its minimum size.
enum class GrowDirection { Begin, End, Both };

// Container hints; combine FILL or one of the SHRINK values with EXPAND.
namespace SizeFlags {
constexpr unsigned SHRINK_BEGIN = 0;
constexpr unsigned FILL = 1;           // take the whole space given
constexpr unsigned EXPAND = 2;         // also claim a share of the free space
constexpr unsigned SHRINK_CENTER = 4;  // minimum size, centred in the space
constexpr unsigned SHRINK_END = 8;     // minimum size, at the far end
}  // namespace SizeFlags

enum class AnchorPreset {
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    CenterLeft,
    CenterTop,
    CenterRight,
    CenterBottom,
    Center,
    LeftWide,
    TopWide,
    RightWide,
    BottomWide,
    VCenterWide,
    HCenterWide,
    FullRect,
};

class Control : public CanvasItem {
public:
    explicit Control(std::string name = "Control");
    ~Control() override;

    // --- rectangle (position relative to the parent control, or to the screen for a top control) ---
    Vec2 position() const { return position_; }
    Vec2 size() const { return size_; }
    Rect2 rect() const { return {position_, size_}; }
    Rect2 local_rect() const { return {{}, size_}; }
    // Moves or resizes now; the offsets follow so the anchors keep placing it there.
    void set_position(Vec2 p);
    void set_size(Vec2 s);
    void set_rect(const Rect2& r);
    // The rectangle in its canvas layer's space (the screen for interface layers), ignoring rotation.
    Rect2 global_rect() const;

    float anchor(Side s) const { return anchors_[static_cast<int>(s)]; }
    void set_anchor(Side s, float v);
    float offset(Side s) const { return offsets_[static_cast<int>(s)]; }
    void set_offset(Side s, float v);
    // Anchors for a preset; offsets are zeroed, or (keep_size) set so the control keeps its size.
    void set_anchors_preset(AnchorPreset p, bool keep_size = false);
    void set_offsets(float left, float top, float right, float bottom);
    void set_grow(GrowDirection h, GrowDirection v);

    // --- minimum size ---
    void set_custom_minimum_size(Vec2 s);
    Vec2 custom_minimum_size() const { return custom_min_; }
    // The larger of the custom minimum and what the content needs.
    Vec2 combined_minimum_size() const;
    // Call when what the content needs has changed: the minimum is recomputed and the layout redone.
    void update_minimum_size();

    // --- container hints ---
    void set_h_size_flags(unsigned f);
    void set_v_size_flags(unsigned f);
    unsigned h_size_flags() const { return h_flags_; }
    unsigned v_size_flags() const { return v_flags_; }
    // Share of the free space among expanding siblings.
    void set_stretch_ratio(float r);
    float stretch_ratio() const { return stretch_ratio_; }

    // --- pivot transforms (drawing and hit testing follow; layout ignores them) ---
    void set_rotation(float radians);
    float rotation() const { return rotation_; }
    void set_scale(Vec2 s);
    Vec2 scale() const { return scale_; }
    // Point (in the control's own space) that rotation and scale turn about.
    void set_pivot_offset(Vec2 p);
    Vec2 pivot_offset() const { return pivot_; }
    Transform2D local_transform() const override;
    // From this control's space to the screen (its layer's offset included).
    Transform2D screen_transform() const;
    // Whether a screen point lies on the control (rotation and scale included).
    bool has_screen_point(Vec2 screen) const;

    // --- clipping and material ---
    // Children (and their children) are cut to this control's rectangle.
    void set_clip_children(bool c);
    bool clips_children() const { return clip_children_; }
    // A shader for this control's own drawing; null for the plain look.
    void set_shader_material(std::shared_ptr<ShaderMaterial> m);

    // --- pointer ---
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    MouseFilter mouse_filter() const { return mouse_filter_; }
    bool is_hovered() const { return hovered_; }

    // --- focus ---
    void set_focus_mode(FocusMode m);
    FocusMode focus_mode() const { return focus_mode_; }
    // Takes the focus now (nothing happens when the control cannot take it).
    void grab_focus();
    // Takes the focus at the end of the frame, if it still exists and can take it then.
    void grab_focus_deferred();
    void release_focus();
    bool has_focus() const;
    // Whether the focus owner is this control or anything below it.
    bool has_focus_within() const;
    // Focusable by navigation now: mode All, in the tree, visible, enabled, able to process.
    bool can_take_focus() const;
    // Explicit neighbours; null clears. They win over the spatial search, and may lead anywhere
    // (a dialog's ring of buttons traps the focus by pointing only at its own members).
    void set_focus_neighbor(FocusDirection d, Control* c);
    Control* focus_neighbor(FocusDirection d) const;
    void set_focus_next(Control* c) { focus_next_ = c; }
    void set_focus_previous(Control* c) { focus_prev_ = c; }
    Control* focus_next() const { return focus_next_.get(); }
    Control* focus_previous() const { return focus_prev_.get(); }
    // Draws the theme's focus outline around the rectangle while focused (widgets with a focus
    // style of their own may turn it off).
    void set_focus_outline(bool on);
    // The pointer coming over the control gives it the focus (menus where mouse and pad agree).
    void set_focus_on_hover(bool on) { focus_on_hover_ = on; }
    bool focus_on_hover() const { return focus_on_hover_; }

    // The state it is drawn in now (normal, hover, focus, pressed, disabled).
    DrawState look() const { return draw_state(); }

    // Widgets that can be switched off (buttons, sliders) answer true while off; focus navigation
    // and the pointer skip them.
    virtual bool is_disabled() const { return false; }

    // --- theme ---
    void set_theme(std::shared_ptr<const Theme> t);
    const std::shared_ptr<const Theme>& theme() const { return theme_; }
    // Per-control overrides, in front of every theme.
    void set_font_size_override(int px);
    void clear_font_size_override();
    void set_color_override(const std::string& name, Color c);
    void set_style_override(const std::string& name, const StyleBox& s);
    void set_constant_override(const std::string& name, float v);
    // The type name themes know this control by ("Button"); subclasses give their own.
    virtual const char* theme_type() const { return "Control"; }
    // Lookups: override, nearest theme up the tree with the item (own type, then "Control"),
    // default theme.
    std::shared_ptr<Font> theme_font() const;
    // Pixel size of text, the text scale of the interface applied.
    float font_size() const;
    int base_font_size() const;
    Color theme_color(std::string_view name, Color fallback = Color::white()) const;
    StyleBox theme_style(std::string_view name) const;
    float theme_constant(std::string_view name, float fallback = 0.0f) const;

    // --- rebuilding ---
    // Frees every child now. Focus held inside them is let go cleanly; a later grab_focus works.
    void free_children();

    // --- layout ---
    // Lays out this control's whole tree now (the interface does it at the end of every frame
    // in which something changed).
    void layout_now();
    // Redoes the layout of the top control of this one at the end of the frame.
    void queue_layout();
    bool layout_pending() const;

    // The interface manager of this control's tree, or null.
    UiManager* ui() const;
    // The nearest Control ancestor.
    Control* parent_control() const;

    void draw(Canvas& canvas) final;
    void enter_tree() override;
    void exit_tree() override;

    // The focus arrived / left (a slot may move it on again).
    Signal<> focus_entered;
    Signal<> focus_exited;
    // The mouse came over / left the control (fingers do not hover).
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    // A mouse button or a finger went down on the control: position in its space, from_touch.
    Signal<Vec2, bool> pointer_pressed;
    // It came up after going down on it: position, from_touch, and whether it was still over it.
    Signal<Vec2, bool, bool> pointer_released;
    // The size changed (by layout or by code).
    Signal<> resized;
    // What the content needs changed; the layout is redone at the end of the frame.
    Signal<> minimum_size_changed;

protected:
    // What the content needs, before the custom minimum.
    virtual Vec2 content_minimum_size() const { return {}; }
    // The widget's own picture, in its space; may reach outside its rectangle.
    virtual void paint(Canvas& /*canvas*/) {}
    // Places the children; plain controls place each by its anchors.
    virtual void layout_children();
    // The draw state from disabled / pressed / focus / hover.
    virtual DrawState draw_state() const;
    // --- events the manager hands to the widget ---
    // A navigation or accept action while focused; true when the widget used it.
    virtual bool on_action(std::string_view /*action*/, bool /*pressed*/, bool /*echo*/) { return false; }
    // Any key or pad event while focused, before navigation; set event.handled to keep it.
    virtual void gui_input(InputEvent& /*event*/) {}
    virtual void on_pointer_down(Vec2 /*local*/, bool /*touch*/) {}
    virtual void on_pointer_up(Vec2 /*local*/, bool /*touch*/, bool /*inside*/) {}
    // Pointer motion while pressed on this control.
    virtual void on_pointer_drag(Vec2 /*local*/) {}
    // A press that began on a descendant has moved by `moved` (screen pixels): true takes the
    // drag over from it (a list scrolled by the finger). The descendant's press is then called off.
    virtual bool claims_drag(Vec2 /*moved*/) const { return false; }
    // Motion of a drag this control claimed, by `moved` since the press began.
    virtual void on_claimed_drag(Vec2 /*moved*/) {}
    virtual void on_claimed_drag_started() {}
    virtual void on_hover_changed() { queue_redraw(); }
    virtual void on_focus_changed() { queue_redraw(); }
    virtual void on_theme_changed() {}
    virtual void on_resized() {}
    // Places one child by its anchors and offsets within `area` (parent space).
    static void place_by_anchors(Control& child, const Rect2& area);
    // Helper for containers: gives `child` the rectangle, honouring its size flags within `slot`.
    static void fit_child(Control& child, const Rect2& slot);
    // Helper for containers: gives `child` exactly this rectangle and lays out its children.
    static void set_child_rect(Control& child, const Rect2& r);
    // Called when something changed the shape of the tree below (a child came or went).
    void on_children_changed();
    bool pointer_is_down() const { return pointer_down_; }

private:
    friend class UiManager;
    void set_rect_internal(const Rect2& r, bool keep_offsets);
    void propagate_theme_changed();
    void redraw_subtree();
    void offsets_from_rect();
    void apply_layout(const Rect2& parent_area);
    Rect2 screen_parent_area() const;
    Rect2 clip_in_local() const;
    bool any_ancestor_clips() const;

    Vec2 position_, size_;
    std::array<float, 4> anchors_{0, 0, 0, 0};
    std::array<float, 4> offsets_{0, 0, 0, 0};
    GrowDirection grow_h_ = GrowDirection::End, grow_v_ = GrowDirection::End;
    Vec2 custom_min_;
    mutable Vec2 min_cache_;
    mutable bool min_dirty_ = true;
    unsigned h_flags_ = SizeFlags::FILL, v_flags_ = SizeFlags::FILL;
    float stretch_ratio_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 scale_{1, 1};
    Vec2 pivot_;
    bool clip_children_ = false;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    std::array<WeakRef<Control>, 4> neighbors_;
    WeakRef<Control> focus_next_, focus_prev_;
    bool focus_outline_ = true;
    bool focus_on_hover_ = false;
    bool hovered_ = false;
    bool pointer_down_ = false;
    bool layout_dirty_ = true;
    bool layout_scheduled_ = false;
    std::shared_ptr<const Theme> theme_;
    int font_size_override_ = 0;
    std::map<std::string, Color, std::less<>> color_overrides_;
    std::map<std::string, StyleBox, std::less<>> style_overrides_;
    std::map<std::string, float, std::less<>> constant_overrides_;
};

}  // namespace kelvo
