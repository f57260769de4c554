/*
 * Stores font sizes, colours, style boxes and constants for interface controls, and builds the
 * default set of them. Colours, style boxes and constants are filed under a joined control type
 * and item name, while font sizes go by type alone. Setting an entry twice replaces the first
 * value. The getters report a missing entry as empty or null instead of inventing a value, so the
 * caller chooses the fallback. The per-state style boxes are filed under the words that
 * draw_state_name returns, which is how a control's paint code gets from its current state to a
 * background.
 */
#include "engine/ui/theme.h"

#include "engine/text/font.h"

namespace kelvo {

const char* draw_state_name(DrawState s) {
    switch (s) {
        case DrawState::Hover:
            return "hover";
        case DrawState::Focus:
            return "focus";
        case DrawState::Pressed:
            return "pressed";
        case DrawState::Disabled:
            return "disabled";
        // Leaves the switch for the shared return below, so a value outside the enumerators also
        // reads as "normal".
        case DrawState::Normal:
            break;
    }
    return "normal";
}

// Joins the pair into one map key: "Button" and "hover" give "Button/hover". The slash keeps pairs
// such as "ab", "c" and "a", "bc" apart, which holds as long as type names contain no slash
// themselves.
std::string Theme::key(std::string_view type, std::string_view name) {
    std::string k(type);
    k += '/';
    k += name;
    return k;
}

void Theme::set_font_size(std::string_view type, int px) { font_sizes_[std::string(type)] = px; }

std::optional<int> Theme::font_size(std::string_view type) const {
    // A find, not operator[], because asking for a type that has no size must not add an entry of
    // zero.
    auto it = font_sizes_.find(type);
    if (it == font_sizes_.end()) return std::nullopt;
    return it->second;
}

void Theme::set_color(std::string_view type, std::string_view name, Color c) { colors_[key(type, name)] = c; }

std::optional<Color> Theme::color(std::string_view type, std::string_view name) const {
    auto it = colors_.find(key(type, name));
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

void Theme::set_style(std::string_view type, std::string_view name, const StyleBox& s) { styles_[key(type, name)] = s; }

// The result points into this theme's own storage, so it must not be used after the theme is gone.
// Null means no such style was set.
const StyleBox* Theme::style(std::string_view type, std::string_view name) const {
    auto it = styles_.find(key(type, name));
    return it == styles_.end() ? nullptr : &it->second;
}

void Theme::set_constant(std::string_view type, std::string_view name, float v) { constants_[key(type, name)] = v; }

std::optional<float> Theme::constant(std::string_view type, std::string_view name) const {
    auto it = constants_.find(key(type, name));
    if (it == constants_.end()) return std::nullopt;
    return it->second;
}

namespace {

std::shared_ptr<Theme> build_default_theme() {
    auto t = std::make_shared<Theme>();
    t->set_font(Font::default_font());
    // Readable on the 640x360 screen without crowding a menu.
    t->set_default_font_size(11);

    const Color cream = Color::from_rgba8(0xf4, 0xec, 0xd8);
    const Color ink = Color::from_rgba8(0x14, 0x10, 0x22);
    const Color gold = Color::from_rgba8(0xff, 0xcf, 0x7a);
    const Color grey = Color::from_rgba8(0x8a, 0x86, 0x98);
    const Color panel = Color{0.07f, 0.06f, 0.14f, 0.9f};

    t->set_color("Control", "font_color", cream);
    t->set_color("Control", "font_outline_color", ink);
    t->set_color("Control", "font_shadow_color", Color{0, 0, 0, 0.6f});
    // Filed under "Control" alone, although Toggle::paint asks for it too; no type below sets its
    // own disabled colour.
    t->set_color("Control", "font_disabled_color", grey);
    t->set_color("Control", "font_focus_color", Color::white());
    t->set_color("Control", "focus_outline", gold);
    t->set_constant("Control", "focus_outline_width", 2);
    t->set_constant("Control", "separation", 4);
    t->set_constant("Control", "h_separation", 4);
    t->set_constant("Control", "v_separation", 4);

    StyleBox p = StyleBox::flat(panel, 6);
    p.set_border(1, Color::from_rgba8(0x4a, 0x40, 0x6a));
    p.corner_radius = 4;
    t->set_style("Panel", "panel", p);

    StyleBox normal = StyleBox::flat(Color{0.16f, 0.13f, 0.28f, 0.92f});
    normal.content_margin = {8, 3, 8, 3};
    normal.corner_radius = 3;
    normal.set_border(1, Color::from_rgba8(0x5a, 0x4e, 0x80));
    // Each state starts as a copy, so the order matters: margins, radius and border set on normal
    // before this point reach all five boxes. Focus copies hover and differs from it just in its
    // gold border. Equal margins also keep the content in place when the state changes.
    StyleBox hover = normal;
    hover.fill = Color{0.24f, 0.19f, 0.38f, 0.95f};
    StyleBox focus = hover;
    focus.border_color = gold;
    StyleBox pressed = normal;
    pressed.fill = Color{0.34f, 0.26f, 0.48f, 1.0f};
    pressed.border_color = gold;
    StyleBox disabled = normal;
    disabled.fill = Color{0.12f, 0.11f, 0.16f, 0.7f};
    disabled.border_color = Color::from_rgba8(0x3a, 0x36, 0x48);
    // The names must match the words from draw_state_name exactly, or the look-up for that state
    // finds nothing.
    for (const char* type : {"Button", "OptionCycle"}) {
        t->set_style(type, "normal", normal);
        t->set_style(type, "hover", hover);
        t->set_style(type, "focus", focus);
        t->set_style(type, "pressed", pressed);
        t->set_style(type, "disabled", disabled);
    }
    t->set_color("Button", "font_pressed_color", gold);

    StyleBox flat_row = StyleBox::empty();
    flat_row.content_margin = {2, 2, 2, 2};
    StyleBox flat_hover = StyleBox::flat(Color{1, 1, 1, 0.08f}, 2);
    flat_hover.corner_radius = 2;
    // Two boxes serve five states: normal and disabled rows look alike here, and Toggle::paint
    // tells them apart by the colour of the border and tick.
    t->set_style("Toggle", "normal", flat_row);
    t->set_style("Toggle", "hover", flat_hover);
    t->set_style("Toggle", "focus", flat_hover);
    t->set_style("Toggle", "pressed", flat_hover);
    t->set_style("Toggle", "disabled", flat_row);
    t->set_color("Toggle", "check_color", gold);
    t->set_color("Toggle", "box_color", Color{0.16f, 0.13f, 0.28f, 1.0f});
    t->set_color("Toggle", "box_border", cream);

    StyleBox track = StyleBox::flat(Color{0.1f, 0.09f, 0.18f, 1.0f});
    track.corner_radius = 2;
    track.set_border(1, Color::from_rgba8(0x5a, 0x4e, 0x80));
    StyleBox fill = StyleBox::flat(Color::from_rgba8(0xc8, 0x8a, 0x3a));
    fill.corner_radius = 2;
    t->set_style("Slider", "track", track);
    t->set_style("Slider", "fill", fill);
    t->set_color("Slider", "grabber", cream);
    t->set_color("Slider", "grabber_focus", gold);
    t->set_style("ProgressBar", "background", track);
    t->set_style("ProgressBar", "fill", fill);
    t->set_style("ScrollArea", "scrollbar", StyleBox::flat(Color{1, 1, 1, 0.1f}));
    t->set_style("ScrollArea", "grabber", StyleBox::flat(Color{1, 1, 1, 0.45f}));
    return t;
}

}  // namespace

// The static local is built once, even if several threads make the first call together. Callers
// get it as const because a change would show in every place that shares it.
std::shared_ptr<const Theme> Theme::default_theme() {
    // Built on first use (the font file must be reachable by then) and shared by every tree.
    static const std::shared_ptr<const Theme> theme = build_default_theme();
    return theme;
}

}  // namespace kelvo
