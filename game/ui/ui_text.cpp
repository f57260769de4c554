/*
 * Computes font sizes as base times text scale and keeps them current through watcher children.
 * The base lives in the watcher, not in the widget, so apply and the theme callback read it back
 * each time they run. bind sets a size on one widget, while bind_theme sets a default for a
 * subtree; the two use different watcher names, so one control can carry both.
 */
#include "game/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "game/core/settings.h"
#include "game/ui/ui_text_watcher.h"

namespace kelvo {

namespace {

// Null when there is no such child or when a child of that name has another type.
UiTextWatcher* watcher_of(const Control& widget, const char* name) {
    return dynamic_cast<UiTextWatcher*>(widget.find_child(name, false));
}

}  // namespace

int UiText::size_for(int base, float scale) {
    // std::lround rounds halves away from zero: 10 at 1.25 is 13, not 12.
    const long size = std::lround(static_cast<double>(base) * static_cast<double>(scale));
    // A base of 8 at scale 0.5 rounds to 4 and is raised to 6.
    return static_cast<int>(std::max<long>(MIN_SIZE, size));
}

int UiText::size_for(const Node* from, int base) { return size_for(base, scale_of(from)); }

float UiText::scale_of(const Node* from) {
    const Settings* s = Settings::of(from);
    return s ? s->text_scale : 1.0f;
}

void UiText::apply(Control& widget) {
    // The override wins over every theme, so the bound size holds whatever subtree it sits in.
    widget.set_font_size_override(size_for(&widget, base_of(widget)));
    widget.update_minimum_size();
}

void UiText::bind(Control& widget, int base) {
    if (UiTextWatcher* w = watcher_of(widget, WATCHER_NAME)) {
        w->base = base;
        apply(widget);
        return;
    }
    // Base and callback are set before add_child, because the watcher runs its callback on
    // entering a tree that has Settings. The callback holds a plain pointer to the widget, so the
    // watcher must stay this widget's child.
    auto watcher = std::make_unique<UiTextWatcher>(WATCHER_NAME);
    watcher->base = base;
    Control* target = &widget;
    watcher->on_change = [target] { apply(*target); };
    widget.add_child(std::move(watcher));
    // Needed when the widget is not in a tree yet or there is no Settings service: the watcher has
    // run nothing then, and this gives the first size.
    apply(widget);
}

int UiText::base_of(const Control& widget) {
    const UiTextWatcher* w = watcher_of(widget, WATCHER_NAME);
    return w ? w->base : DEFAULT_BASE;
}

bool UiText::is_bound(const Control& widget) { return watcher_of(widget, WATCHER_NAME) != nullptr; }

std::shared_ptr<Theme> UiText::theme_for(const Node* from, int base) {
    auto theme = std::make_shared<Theme>();
    theme->set_default_font_size(size_for(from, base));
    return theme;
}

// The theme is set before the watcher lookup, so a repeated call takes effect at once and then
// only has to store the new base.
void UiText::bind_theme(Control& root, int base) {
    root.set_theme(theme_for(&root, base));
    if (UiTextWatcher* w = watcher_of(root, THEME_WATCHER_NAME)) {
        w->base = base;
        return;
    }
    auto watcher = std::make_unique<UiTextWatcher>(THEME_WATCHER_NAME);
    watcher->base = base;
    Control* target = &root;
    UiTextWatcher* raw = watcher.get();
    // The base is read through the watcher at call time. Capturing the number instead would bring
    // back the first base on the next scale change after a second bind_theme.
    watcher->on_change = [target, raw] { target->set_theme(theme_for(target, raw->base)); };
    root.add_child(std::move(watcher));
}

void UiText::style(Control& widget, int base, Color color) {
    widget.set_color_override("font_color", color);
    widget.set_color_override("font_outline_color", INK);
    widget.set_constant_override("outline_size", OUTLINE_PX);
    bind(widget, base);
}

// The label has no parent yet, so it is sized at scale 1.0 here; its watcher corrects that when it
// enters the tree.
std::unique_ptr<Label> UiText::label(const std::string& text, int base, Color color, bool center) {
    auto l = std::make_unique<Label>(text);
    l->set_align(center ? TextAlign::Center : TextAlign::Left);
    style(*l, base, color);
    return l;
}

StyleBox UiText::panel_style() {
    StyleBox box = StyleBox::flat(Color::from_rgba8(0x1b, 0x21, 0x42), 10.0f);
    box.set_border(2.0f, GOLD);
    box.corner_radius = 4.0f;
    return box;
}

}  // namespace kelvo
