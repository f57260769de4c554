/*
 * A hold builds up from either source, the accept and jump actions or a finger on the screen, and
 * fires a signal once when it is complete. input() only keeps the set of fingers that are down;
 * process() joins both sources each frame and hands them to feed(), which owns the count, and
 * paint() draws the progress as a ring. After firing, feed() ignores everything until rearm().
 */
#include "game/cinematics/skip_hold.h"

#include <algorithm>
#include <numbers>

#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/core/settings.h"
#include "game/ui/touch_controls.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr int HINT_BASE = 10;
constexpr float HINT_RIGHT = 10.0f;
constexpr float HINT_TOP = 8.0f;
constexpr int RING_SEGMENTS = 32;
constexpr Color RING_TRACK{0.06f, 0.05f, 0.12f, 0.85f};

}  // namespace

SkipHold::SkipHold(std::string name) : Control(std::move(name)) {
    set_anchors_preset(AnchorPreset::FullRect);
    set_mouse_filter(MouseFilter::Ignore);
    set_process_mode(ProcessMode::Always);
    // A first guess from the device; refresh_hint() replaces it on entering the tree, where the
    // player's setting can be read.
    hint_ = add_child(UiText::label(default_hint_text(TouchControls::is_touch_device()), HINT_BASE, UiText::CREAM));
    hint_->set_name("Hint");
    hint_->set_align(TextAlign::Right);
    hint_->set_modulate(Color{1.0f, 1.0f, 1.0f, 0.8f});
    // Top-right corner, growing leftward as wide as the text.
    hint_->set_anchor(Side::Left, 1.0f);
    hint_->set_anchor(Side::Right, 1.0f);
    hint_->set_anchor(Side::Top, 0.0f);
    hint_->set_anchor(Side::Bottom, 0.0f);
    // Left and right share one offset from the right edge, so the box has no width of its own and
    // the text sets it.
    hint_->set_offsets(-HINT_RIGHT, HINT_TOP, -HINT_RIGHT, HINT_TOP);
    hint_->set_grow(GrowDirection::Begin, GrowDirection::End);
}

std::string SkipHold::default_hint_text(bool touch_active) {
    return touch_active ? "Mantén pulsado para saltar" : "Mantén Aceptar para saltar";
}

bool SkipHold::is_pressed(const Node& from) {
    const Input* input = Input::of(from);
    return input && (input->is_action_pressed("ui_accept") || input->is_action_pressed("jump"));
}

void SkipHold::refresh_hint() {
    const Settings* settings = Settings::of(this);
    const std::string mode = settings ? settings->touch_controls : std::string("auto");
    hint_->set_text(default_hint_text(TouchControls::should_show_for_mode(mode)));
}

void SkipHold::enter_tree() {
    Control::enter_tree();
    refresh_hint();
    // The watch outlives leaving the tree, so a second entry must not connect again.
    if (settings_watch_.connected()) return;
    if (Settings* settings = Settings::of(this)) {
        settings_watch_ = settings->changed.connect(this, [this](const std::string& key) {
            if (key == "touch_controls") refresh_hint();
        });
    }
}

void SkipHold::exit_tree() {
    // Releases that happen outside the tree would not be seen, and a finger left in the set would
    // count as held on return.
    fingers_.clear();
    Control::exit_tree();
}

void SkipHold::input(InputEvent& event) {
    // A finger anywhere counts, so the event is watched, never taken.
    if (hidden_in_tree()) {
        // A release while hidden is not recorded, so the set is emptied rather than kept.
        fingers_.clear();
        return;
    }
    if (auto* touch = event_as<InputEventTouch>(event)) {
        if (touch->pressed)
            fingers_.insert(touch->finger);
        else
            fingers_.erase(touch->finger);
    }
}

void SkipHold::process(double dt) {
    if (hidden_in_tree()) {
        // Resets and redraws only if there is something to clear, not on every hidden frame.
        if (!fingers_.empty() || progress > 0.0f) {
            fingers_.clear();
            held_ = 0.0;
            progress = 0.0f;
            queue_redraw();
        }
        return;
    }
    // Real time: the hold is one second whatever the game speed.
    feed(is_pressed(*this) || is_touch_held(), tree()->real_delta(dt));
}

void SkipHold::feed(bool pressed, double delta) {
    if (fired) return;
    if (pressed) {
        // A negative delta counts as zero, and the total stops at HOLD_TIME, so progress stays
        // between 0 and 1.
        held_ = std::min(HOLD_TIME, held_ + std::max(0.0, delta));
        // Frame steps of 1/60 s add up to a hair under one second; that still is one second.
        if (held_ >= HOLD_TIME - 1e-6) held_ = HOLD_TIME;
        progress = static_cast<float>(held_ / HOLD_TIME);
        if (held_ >= HOLD_TIME) {
            // Set before the signal, so a listener that feeds the control again cannot fire it
            // twice. The control is still used after the signal returns, so a listener must not
            // destroy it on the spot.
            fired = true;
            skipped.emit();
        }
    } else {
        // Letting go starts the hold over.
        held_ = 0.0;
        progress = 0.0f;
    }
    queue_redraw();
}

// If the input is still held, the next frame begins a new hold without a release in between.
void SkipHold::rearm() {
    fired = false;
    held_ = 0.0;
    progress = 0.0f;
    queue_redraw();
}

void SkipHold::paint(Canvas& canvas) {
    if (progress <= 0.0f) return;
    const Vec2 center{size().x - RING_RIGHT, RING_TOP};
    constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
    canvas.draw_arc(center, RADIUS, 0.0f, TAU, RING_SEGMENTS, RING_TRACK, 4.0f);
    // Starts a quarter turn back, at the top of the ring, and sweeps with the progress: 0.25 draws
    // a quarter of the circle.
    canvas.draw_arc(center, RADIUS, -TAU / 4.0f, TAU * progress, RING_SEGMENTS, UiText::GOLD, 3.0f);
}

}  // namespace kelvo
