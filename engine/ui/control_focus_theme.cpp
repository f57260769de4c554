// Control: focus and theme lookups.

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "engine/text/font.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_manager.h"

namespace kelvo {

// --- focus ---

void Control::set_focus_mode(FocusMode m) {
    focus_mode_ = m;
    // A control that can no longer hold focus must not stay the focus owner.
    if (m == FocusMode::None && has_focus()) release_focus();
}

void Control::grab_focus() {
    // Any mode except None will do here, whereas can_take_focus demands All. Without a UI manager
    // the call does nothing.
    if (focus_mode_ == FocusMode::None || is_disabled()) return;
    if (UiManager* u = ui()) u->set_focus(this);
}

void Control::grab_focus_deferred() {
    if (!is_inside_tree()) return;
    tree()->push_deferred([w = WeakRef<Control>(this)] {
        // Visibility is checked when the call runs, so a control still hidden at the time of the
        // request can get focus if it is shown by then. grab_focus repeats the mode and disabled
        // checks.
        if (Control* c = w.get(); c && c->is_inside_tree() && c->is_visible_in_tree()) c->grab_focus();
    });
}

void Control::release_focus() {
    // The owner check keeps one control from clearing another's focus.
    if (UiManager* u = ui(); u && u->focus_owner() == this) u->clear_focus();
}

bool Control::has_focus() const {
    UiManager* u = ui();
    return u && u->focus_owner() == this;
}

bool Control::has_focus_within() const {
    UiManager* u = ui();
    Control* f = u ? u->focus_owner() : nullptr;
    return f && (f == this || is_ancestor_of(f));
}

bool Control::can_take_focus() const {
    return focus_mode_ == FocusMode::All && is_inside_tree() && !is_disabled() && is_visible_in_tree() && can_process();
}

void Control::set_focus_neighbor(FocusDirection d, Control* c) { neighbors_[static_cast<int>(d)] = c; }

Control* Control::focus_neighbor(FocusDirection d) const { return neighbors_[static_cast<int>(d)].get(); }

void Control::set_focus_outline(bool on) {
    focus_outline_ = on;
    queue_redraw();
}

// --- theme ---

void Control::set_theme(std::shared_ptr<const Theme> t) {
    // Null is allowed: the lookup skips controls without a theme and goes on to their ancestors.
    theme_ = std::move(t);
    propagate_theme_changed();
}

void Control::propagate_theme_changed() {
    // Marked before the hook, so a measurement made inside on_theme_changed does not return a size
    // cached under the old theme.
    min_dirty_ = true;
    queue_redraw();
    on_theme_changed();
    for (const auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) c->propagate_theme_changed();
    update_minimum_size();
}

void Control::set_font_size_override(int px) {
    // Zero or less means no override, which is how clear_font_size_override works.
    font_size_override_ = px;
    propagate_theme_changed();
}

void Control::clear_font_size_override() { set_font_size_override(0); }

void Control::set_color_override(const std::string& name, Color c) {
    // Colours do not affect sizes, so a redraw is enough; the style and constant overrides below
    // also ask for a new measurement.
    color_overrides_[name] = c;
    queue_redraw();
}

void Control::set_style_override(const std::string& name, const StyleBox& s) {
    style_overrides_[name] = s;
    update_minimum_size();
    queue_redraw();
}

void Control::set_constant_override(const std::string& name, float v) {
    constant_overrides_[name] = v;
    update_minimum_size();
    queue_redraw();
}

namespace {

// Themes from the nearest control up, then the engine's default.
template <class Fn>
auto walk_themes(const Control* from, Fn&& fn) -> decltype(fn(*Theme::default_theme())) {
    // The first result that tests true wins, so a nearer theme can override single entries and
    // leave the rest to those above. The walk passes through plain nodes as well, unlike
    // parent_control.
    for (const Node* n = from; n; n = n->parent()) {
        auto* c = dynamic_cast<const Control*>(n);
        if (!c || !c->theme()) continue;
        if (auto v = fn(*c->theme())) return v;
    }
    return fn(*Theme::default_theme());
}

}  // namespace

std::shared_ptr<Font> Control::theme_font() const {
    auto f = walk_themes(this, [](const Theme& t) { return t.font(); });
    return f ? f : Font::default_font();
}

int Control::base_font_size() const {
    if (font_size_override_ > 0) return font_size_override_;
    const char* type = theme_type();
    auto v = walk_themes(this, [type](const Theme& t) -> std::optional<int> {
        // Within one theme the size for the type comes before the general one. A nearer theme's
        // general size still beats a farther theme's size for the type, since the walk stops at
        // the first answer.
        if (auto s = t.font_size(type)) return s;
        if (t.default_font_size() > 0) return t.default_font_size();
        return std::nullopt;
    });
    return v ? *v : 11;
}

float Control::font_size() const {
    UiManager* u = ui();
    float scale = u ? u->text_scale() : 1.0f;
    // A base of 11 at a text scale of 1.25 gives 13.75, rounded to 14. The lower bound of 1 keeps
    // tiny scales from giving a size of zero.
    return std::max(1.0f, std::round(static_cast<float>(base_font_size()) * scale));
}

Color Control::theme_color(std::string_view name, Color fallback) const {
    if (auto it = color_overrides_.find(name); it != color_overrides_.end()) return it->second;
    const char* type = theme_type();
    auto v = walk_themes(this, [&](const Theme& t) {
        // Both names are tried in one theme before moving up, so a nearer theme's "Control" entry
        // hides a farther theme's entry for the exact type.
        auto c = t.color(type, name);
        return c ? c : t.color("Control", name);
    });
    return v ? *v : fallback;
}

StyleBox Control::theme_style(std::string_view name) const {
    if (auto it = style_overrides_.find(name); it != style_overrides_.end()) return it->second;
    const char* type = theme_type();
    const StyleBox* s = walk_themes(this, [&](const Theme& t) {
        const StyleBox* b = t.style(type, name);
        return b ? b : t.style("Control", name);
    });
    // Returned by value, so the caller's style does not depend on the theme staying alive.
    return s ? *s : StyleBox::empty();
}

float Control::theme_constant(std::string_view name, float fallback) const {
    if (auto it = constant_overrides_.find(name); it != constant_overrides_.end()) return it->second;
    const char* type = theme_type();
    auto v = walk_themes(this, [&](const Theme& t) {
        auto c = t.constant(type, name);
        // The test is for presence, not value: a stored 0 counts as found and does not fall
        // through to the fallback.
        return c ? c : t.constant("Control", name);
    });
    return v ? *v : fallback;
}

}  // namespace kelvo
