/*
 * Shows one timed message over the game and, when asked, holds the tree's pause until the time is
 * up. show_text fills the label and the clock, process feeds tick, and tick closes the box, gives
 * back the pause and then emits finished. The label is built once, on entering the tree or at the
 * first message, whichever comes first.
 */
#include "game/ui/banner.h"

#include "engine/scene/scene_tree.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {

constexpr Color BACK{0.06f, 0.05f, 0.12f, 0.88f};
constexpr Color BORDER = Color::from_rgba8(0xff, 0xcf, 0x7a);
constexpr Color CREAM = Color::from_rgba8(0xff, 0xf2, 0xc0);
constexpr Color INK = Color::from_rgba8(0x10, 0x10, 0x18);

}  // namespace

Banner::Banner() : CanvasLayer(NAME, draw_order::canvas::BANNER) {
    // Always, because a pausing message has to keep counting down while its own pause holds the
    // tree; otherwise it would never close.
    set_process_mode(ProcessMode::Always);
    set_visible(false);
    add_to_group(GROUP);
}

void Banner::enter_tree() {
    if (!label_) build();
}

void Banner::build() {
    auto* strip = add<CenterContainer>("Strip");
    strip->set_anchor(Side::Left, 0.0f);
    strip->set_anchor(Side::Right, 1.0f);
    strip->set_anchor(Side::Top, 0.0f);
    strip->set_anchor(Side::Bottom, 0.0f);
    strip->set_offsets(0.0f, 40.0f, 0.0f, 110.0f);
    strip->set_mouse_filter(MouseFilter::Ignore);
    auto* panel = strip->add<Panel>("Panel");
    StyleBox box = StyleBox::flat(BACK, 8.0f);
    box.set_border(2.0f, BORDER);
    box.corner_radius = 4.0f;
    panel->set_style(box);
    panel->set_custom_minimum_size({360.0f, 0.0f});
    panel->set_mouse_filter(MouseFilter::Ignore);
    label_ = panel->add<Label>(text, "Text");
    label_->set_align(TextAlign::Center);
    label_->set_wrap(true);
    label_->set_font_size_override(16);
    label_->set_color_override("font_color", CREAM);
    label_->set_color_override("font_outline_color", INK);
    label_->set_constant_override("outline_size", 4.0f);
    label_->set_mouse_filter(MouseFilter::Ignore);
}

void Banner::show_text(const std::string& message, double seconds, bool pause) {
    if (!label_) build();
    text = message;
    label_->set_text(message);
    remaining = seconds;
    set_visible(true);
    // A later message without pause leaves an earlier hold in place: it ends when the banner
    // closes or leaves the tree.
    if (pause) {
        pausing = true;
        if (tree()) tree()->pause(this);
    }
}

void Banner::process(double dt) {
    if (is_visible()) tick(dt);
}

void Banner::tick(double delta) {
    if (!is_visible()) return;
    remaining -= delta;
    // At exactly zero the banner closes: 2.0 seconds in steps of 0.5 end on the fourth tick.
    if (remaining > 0.0) return;
    set_visible(false);
    if (pausing && tree()) tree()->unpause(this);
    pausing = false;
    // Emitted last, with the banner hidden and its pause returned, so a listener can show the next
    // message from here.
    finished.emit();
}

void Banner::exit_tree() {
    // A banner freed while it holds the game must not leave it paused behind it.
    if (pausing && tree()) tree()->unpause(this);
    pausing = false;
}

}  // namespace kelvo
