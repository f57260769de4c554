#pragma once
// Theme: the look shared by a widget subtree. A control asks for an item by its own type
// ("Button") and a name ("font_color", "normal"); the nearest ancestor whose theme has the item
// answers, else the engine's default theme. Per-control overrides sit in front of all themes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/ui/style_box.h"

namespace kelvo {

class Font;

// The state a widget draws in; style boxes are looked up by these names.
enum class DrawState { Normal, Hover, Focus, Pressed, Disabled };
// "normal", "hover", "focus", "pressed", "disabled".
const char* draw_state_name(DrawState s);

class Theme {
public:
    // The engine's look: dark translucent panels, cream text, a gold focus outline.
    static std::shared_ptr<const Theme> default_theme();

    // Font of the whole subtree (null: ask further up).
    void set_font(std::shared_ptr<Font> f) { font_ = std::move(f); }
    const std::shared_ptr<Font>& font() const { return font_; }
    // Size every text under this theme uses when neither the control nor its type says otherwise;
    // 0 leaves it to the themes further up.
    void set_default_font_size(int px) { default_font_size_ = px; }
    int default_font_size() const { return default_font_size_; }
    // A font size for one widget type only.
    void set_font_size(std::string_view type, int px);
    std::optional<int> font_size(std::string_view type) const;

    void set_color(std::string_view type, std::string_view name, Color c);
    std::optional<Color> color(std::string_view type, std::string_view name) const;
    void set_style(std::string_view type, std::string_view name, const StyleBox& s);
    const StyleBox* style(std::string_view type, std::string_view name) const;
    // Spacing and such: "separation", "outline_size".
    void set_constant(std::string_view type, std::string_view name, float v);
    std::optional<float> constant(std::string_view type, std::string_view name) const;

private:
    static std::string key(std::string_view type, std::string_view name);
    std::shared_ptr<Font> font_;
    int default_font_size_ = 0;
    std::map<std::string, int, std::less<>> font_sizes_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, StyleBox, std::less<>> styles_;
    std::map<std::string, float, std::less<>> constants_;
};

}  // namespace kelvo
