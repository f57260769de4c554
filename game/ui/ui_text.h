#pragma once
// UiText: where every text of the interface takes its size, colour and outline, so the player's
// text-size setting reaches every label and button on screen at once. Static helpers only.
//
// A bound widget carries a UiTextWatcher child ("TextScaleWatcher") that holds its base size and
// re-applies it when "text_scale" changes; binding again only replaces the base. A subtree root
// given bind_theme carries a "ThemeScaleWatcher" that swaps in a freshly scaled theme. Sizes only
// change on those events (and on the calls below); nothing polls the setting.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/ui/style_box.h"

namespace kelvo {

class Control;
class Label;
class Node;
class Theme;

struct UiText {
    static constexpr Color INK = Color::from_rgba8(0x10, 0x10, 0x18);
    static constexpr Color CREAM = Color::from_rgba8(0xff, 0xf2, 0xc0);
    static constexpr Color GOLD = Color::from_rgba8(0xff, 0xcf, 0x7a);
    // The base size of a widget that was never bound.
    static constexpr int DEFAULT_BASE = 12;
    // The base of a theme given to a whole subtree.
    static constexpr int THEME_BASE = 11;
    // No text is ever drawn smaller than this, whatever the scale.
    static constexpr int MIN_SIZE = 6;
    static constexpr float OUTLINE_PX = 4.0f;
    static constexpr const char* WATCHER_NAME = "TextScaleWatcher";
    static constexpr const char* THEME_WATCHER_NAME = "ThemeScaleWatcher";

    // The font size for a base at a text scale: rounded, halves away from zero, never below 6.
    static int size_for(int base, float scale);
    // The same at the scale seen from `from` (1.0 without the Settings service).
    static int size_for(const Node* from, int base);
    // The text scale of the Settings service of `from`'s tree; 1.0 without one.
    static float scale_of(const Node* from);

    // Makes the widget's font size follow the text scale from `base`; a second call only replaces
    // the base and applies it again (never a second watcher).
    static void bind(Control& widget, int base);
    // The base stored by bind, or DEFAULT_BASE for a widget never bound.
    static int base_of(const Control& widget);
    // Whether bind has given the widget its watcher.
    static bool is_bound(const Control& widget);
    // A theme whose default font size is the scaled base, for a subtree seen from `from`.
    static std::shared_ptr<Theme> theme_for(const Node* from, int base = THEME_BASE);
    // Gives `root` that theme and keeps it scaled: everything below without its own size follows.
    static void bind_theme(Control& root, int base = THEME_BASE);
    // Colour, ink outline and the scaled size from `base`.
    static void style(Control& widget, int base, Color color = CREAM);
    // A new label, styled; centred horizontally when `center`, else left-aligned.
    static std::unique_ptr<Label> label(const std::string& text, int base, Color color = CREAM, bool center = false);
    // The game's panel box: deep blue, gold 2 px border, 10 px margins, 4 px corners. A new copy each call.
    static StyleBox panel_style();

private:
    static void apply(Control& widget);
};

}  // namespace kelvo
