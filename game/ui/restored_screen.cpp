/*
 * Fills and shows a result panel that is built once, and holds the tree's pause while it is open.
 * The button, a tap and the back request all end in close, which hides the panel, gives up the
 * pause and then emits finished. process adds up real time while open, and input compares it with
 * TAP_DELAY.
 */
#include "game/ui/restored_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/input/input_events.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "game/core/draw_order.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color VEIL{0.05f, 0.03f, 0.1f, 0.82f};

std::unique_ptr<Label> fixed_label(const std::string& text, int size, const char* name) {
    auto l = std::make_unique<Label>(text, name);
    l->set_align(TextAlign::Center);
    l->set_font_size_override(size);
    l->set_color_override("font_color", UiText::CREAM);
    l->set_color_override("font_outline_color", UiText::INK);
    l->set_constant_override("outline_size", 5.0f);
    l->set_h_size_flags(SizeFlags::FILL);
    return l;
}

}  // namespace

RestoredScreen::RestoredScreen() : CanvasLayer(NAME, draw_order::canvas::RESTORED) {
    // The screen pauses the tree itself, so it has to keep running during a pause or its timer and
    // input would stop with the game.
    set_process_mode(ProcessMode::Always);
    set_visible(false);
}

void RestoredScreen::enter_tree() {
    if (root_) return;
    build();
}

void RestoredScreen::build() {
    root_ = add<Control>("Root");
    root_->set_anchors_preset(AnchorPreset::FullRect);
    root_->set_visible(is_visible());
    auto* veil = root_->add<ColorRect>(VEIL, "Veil");
    veil->set_anchors_preset(AnchorPreset::FullRect);
    // The veil takes the pointer events that miss the button, keeping them from controls
    // underneath.
    veil->set_mouse_filter(MouseFilter::Stop);
    auto* column = root_->add<VBox>("Column");
    column->set_rect(Rect2{{120.0f, 80.0f}, {400.0f, 200.0f}});
    column->set_separation(12.0f);
    column->add_child(fixed_label(TITLE, 28, "Title"));
    stats_ = column->add_child(fixed_label("", 16, "Stats"));
    reward_ = column->add_child(fixed_label("", 16, "Reward"));
    reward_->set_visible(false);
    button_ = column->add<Button>(BUTTON, "Continue");
    button_->set_h_size_flags(SizeFlags::FILL);
    button_->set_focus_mode(FocusMode::All);
    button_->pressed.connect(this, [this] { close(); });
}

std::string RestoredScreen::format_time(double seconds) {
    // Rounding the total before splitting it avoids a "00:60": 59.5 becomes 60 and reads "01:00".
    // Minutes do not roll over into hours, so 3600 reads "60:00".
    const long long total = std::llround(seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", total / 60, total % 60);
    return buf;
}

void RestoredScreen::show_result(double seconds, int deaths, const std::string& reward) {
    // A result may arrive before the screen has entered the tree.
    if (!root_) build();
    reward_->set_text(reward);
    reward_->set_visible(!reward.empty());
    char buf[96];
    std::snprintf(buf, sizeof buf, "Tiempo: %s    Muertes: %d", format_time(seconds).c_str(), deaths);
    stats_->set_text(buf);
    // Each opening starts the tap delay afresh.
    seconds_open = 0.0;
    set_visible(true);
    root_->set_visible(true);
    if (!tree()) return;
    tree()->pause(this);
    button_->grab_focus();
}

void RestoredScreen::press_continue() {
    if (is_open()) close();
}

void RestoredScreen::close() {
    set_visible(false);
    if (root_) root_->set_visible(false);
    // The pause is released before finished is emitted, so a listener that changes the scene does
    // not run with this screen's pause still held.
    if (tree()) tree()->unpause(this);
    finished.emit();
}

std::string RestoredScreen::result_text() const { return stats_ ? stats_->text() : std::string(); }
std::string RestoredScreen::reward_text() const { return reward_ ? reward_->text() : std::string(); }
std::string RestoredScreen::button_text() const { return button_ ? button_->text() : std::string(); }

void RestoredScreen::process(double dt) {
    if (!is_open()) return;
    seconds_open += tree() ? tree()->real_delta(dt) : dt;
}

void RestoredScreen::input(InputEvent& event) {
    // Events that come too early are left unhandled, not swallowed.
    if (!is_open() || seconds_open < TAP_DELAY) return;
    const auto* touch = event_as<InputEventTouch>(event);
    // Only a new press counts; lifting a finger that was already down does not close the screen.
    const bool tap = touch && touch->pressed;
    if (!tap && !event_as<InputEventBackRequest>(event)) return;
    event.handled = true;
    close();
}

}  // namespace kelvo
