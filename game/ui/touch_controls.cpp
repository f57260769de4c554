/*
 * Turns finger events into game actions and paints the on-screen buttons. input passes touches to
 * the TouchPad, which tracks what each finger holds and reports presses and releases through its
 * emit hook to Input. wanted_visible decides whether the controls belong on screen, and
 * refresh_visibility applies the answer and stores it in shown_, which gates both touches and
 * painting. Hiding, losing window focus and leaving the tree all release whatever is held, so no
 * action stays down without a finger.
 */
#include "game/ui/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/app/platform.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "engine/ui/draw_control.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/player/player.h"
#include "game/records/pigments.h"
#include "game/ui/hud.h"

namespace kelvo {

bool TouchControls::is_touch_device() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return platform::name() == "Android" || platform::has_touch_screen();
#endif
}

// Any mode other than "on" and "off", "auto" included, follows the device.
bool TouchControls::should_show_for_mode(std::string_view mode, bool touch_device) {
    if (mode == "on") return true;
    if (mode == "off") return false;
    return touch_device;
}

namespace {

// Text drawn with its baseline at `baseline`, centred in a box of `width` starting at `left`.
void draw_label(Canvas& canvas, float left, float width, float baseline, const char* text, float size, Color color) {
    TextStyle style;
    style.size = size;
    style.align = TextAlign::Center;
    style.max_width = width;
    style.color = TouchControls::COL_INK;
    // draw_text is given the top of the text, taken as 0.8 of the size above the baseline: size 10
    // on baseline 50 starts at y = 42.
    const Vec2 top{left, baseline - size * 0.8f};
    // A dark copy one pixel down and right goes first, to keep the text readable over a bright
    // scene.
    canvas.draw_text(top + Vec2{1.0f, 1.0f}, text, style);
    style.color = color;
    canvas.draw_text(top, text, style);
}

void filled_outlined(Canvas& canvas, std::initializer_list<Vec2> pts, Color fill) {
    std::vector<Vec2> v(pts);
    canvas.draw_polygon(v, fill);
    canvas.draw_polyline(v, TouchControls::COL_INK, 1.4f, true);
}

const char* round_label(const std::string& id) {
    if (id == "jump") return "Saltar";
    if (id == "shoot") return "Disparar";
    if (id == "melee") return "Esp\u00e1tula";
    // The fallback covers "dash", the one other id that paint passes to draw_round.
    return "Dash";
}

}  // namespace

TouchControls::TouchControls() : CanvasLayer(NAME, draw_order::canvas::TOUCH_CONTROLS) {
    // The controls hide while the game is paused, and process is what notices both the pause and
    // its end, so it must keep running through it.
    set_process_mode(ProcessMode::Always);
    set_visible(false);
    auto* area = add<DrawControl>([this](Canvas& c, const DrawControl&) { paint(c); }, "Controls");
    area->set_rect(Rect2{{}, TouchPad::LOGICAL});
    area->set_visible(false);
    canvas_ = area;
    // The pad reaches the engine only through these two hooks. Input is looked up on each call,
    // and without one the action is dropped.
    pad.emit = [this](const std::string& action, bool pressed) {
        Input* input = Input::of(*this);
        if (!input) return;
        if (pressed)
            input->action_press(action, 1.0f);
        else
            input->action_release(action);
    };
    pad.defined = [this](const std::string& action) {
        const Input* input = Input::of(*this);
        return input && input->map().has_action(action);
    };
}

TouchControls::~TouchControls() = default;

void TouchControls::bind(Player* player, Hud* hud) {
    hero_ = player;
    hud_ = hud;
    hud_bound_ = hud != nullptr;
    // Without a player the controls act as if one pigment, "base", were owned, which leaves the
    // pigment buttons off.
    last_pigment_count_ = player ? static_cast<int>(player->pigments.size()) : 1;
    last_pigment_ = player ? player->current_pigment : std::string("base");
    pad.pigments_enabled = last_pigment_count_ > 1;
    refresh_insets();
    refresh_visibility();
}

bool TouchControls::wanted_visible() const {
    // The tree test comes first because the pause test goes through tree().
    if (!is_inside_tree() || !hero_.get() || tree()->is_paused()) return false;
    if (hud_bound_) {
        const Hud* hud = hud_.get();
        if (hud && !hud->is_visible()) return false;
    }
    const Settings* settings = Settings::of(this);
    const std::string mode = settings ? settings->touch_controls : "auto";
    // The touch_device hook, when set, replaces the platform's own answer.
    return should_show_for_mode(mode, touch_device ? touch_device() : is_touch_device());
}

// Applies wanted_visible to both the layer and its drawing area. The HUD is told even when nothing
// changed, so that one bound just now learns the current state.
void TouchControls::refresh_visibility() {
    const bool want = wanted_visible();
    const bool changed = want != shown_;
    shown_ = want;
    set_visible(want);
    canvas_->set_visible(want);
    // A button held at this moment would otherwise stay pressed in the game, since touches are
    // ignored once hidden.
    if (!want) release_all();
    if (Hud* hud = hud_.get()) hud->set_touch_active(want);
    if (changed && want) {
        refresh_insets();
        redraw();
    }
}

void TouchControls::release_all() {
    if (pad.release_all()) redraw();
}

// Without a geometry hook, or when it reports failure, the insets fall back to their defaults.
// process calls this on every shown step, so equal insets return early and cost no redraw.
void TouchControls::refresh_insets() {
    Rect2 window, safe;
    TouchPad::Insets in;
    if (screen_geometry && screen_geometry(window, safe)) in = TouchPad::insets_for(window, safe);
    if (in == pad.insets()) return;
    pad.set_insets(in);
    redraw();
}

void TouchControls::redraw() {
    if (canvas_) canvas_->queue_redraw();
}

void TouchControls::enter_tree() {
    // The connected() tests keep a second entry into the tree from connecting the same handlers
    // again.
    if (Settings* settings = Settings::of(this); settings && !settings_link_.connected()) {
        settings_link_ = settings->changed.connect(this, [this](const std::string& key) {
            if (key != "touch_controls" && key != "reduce_motion") return;
            refresh_visibility();
            redraw();
        });
    }
    if (WindowView* window = tree() ? tree()->window() : nullptr; window && !focus_link_.connected())
        focus_link_ = window->focus_signal().connect(this, [this](bool focused) {
            // An unfocused window may never receive the finger's release, which would leave the
            // action held.
            if (!focused) release_all();
        });
    refresh_insets();
    refresh_visibility();
}

void TouchControls::exit_tree() {
    release_all();
    // Clearing this makes a later return to the tree count as a change, which renews the insets
    // and the painting; the HUD gets its hints back meanwhile.
    shown_ = false;
    if (Hud* hud = hud_.get()) hud->set_touch_active(false);
}

void TouchControls::process(double /*dt*/) {
    // The pause, the hero's end and the HUD's visibility are polled here, as no signal for them is
    // connected.
    if (wanted_visible() != shown_) refresh_visibility();
    if (!shown_) return;
    refresh_insets();
    const Player* hero = hero_.get();
    if (!hero) return;
    const int count = static_cast<int>(hero->pigments.size());
    if (count != last_pigment_count_ || hero->current_pigment != last_pigment_) {
        last_pigment_count_ = count;
        last_pigment_ = hero->current_pigment;
        pad.pigments_enabled = count > 1;
        redraw();
    }
    // The charge ring grows with every step, so it is repainted throughout; was_charging_ adds one
    // more repaint after the charge ends, which removes the ring.
    if (hero->charging || was_charging_) redraw();
    was_charging_ = hero->charging;
}

// Returns whether the pad took the event. One it did not take stays unhandled and can reach other
// nodes.
bool TouchControls::feed_event(InputEvent& event) {
    if (!shown_) return false;
    bool taken = false;
    if (const auto* touch = event_as<InputEventTouch>(event)) {
        // A release is matched by finger alone, since a finger may lift far from the button it
        // pressed.
        taken = touch->pressed ? pad.press(touch->finger, touch->position) : pad.release(touch->finger);
    } else if (const auto* drag = event_as<InputEventTouchDrag>(event)) {
        taken = pad.drag(drag->finger, drag->position);
    }
    if (taken) {
        event.handled = true;
        redraw();
    }
    return taken;
}

void TouchControls::input(InputEvent& event) {
    if (event.handled) return;
    feed_event(event);
}

void TouchControls::draw_box(Canvas& canvas, const Rect2& r, bool pressed) const {
    canvas.draw_rect(r, pressed ? COL_FILL_PRESSED : COL_FILL);
    canvas.draw_rect_outline(r.grow(1.2f), COL_INK.with_alpha(0.85f), 2.4f);
    const Color border = pressed ? COL_BORDER_PRESSED : COL_BORDER;
    canvas.draw_rect_outline(r, border, pressed ? 2.0f : 1.5f);
    canvas.draw_rect_outline(r.grow(-3.0f), border.with_alpha(0.22f), 1.0f);
}

void TouchControls::draw_round(Canvas& canvas, const TouchPad::Button& b, bool pressed) const {
    const Vec2 c = b.center;
    const float r = b.radius;
    canvas.draw_circle(c, r, pressed ? COL_FILL_PRESSED : COL_FILL, 28);
    canvas.draw_circle_outline(c, r + 1.2f, COL_INK.with_alpha(0.85f), 2.4f, 28);
    canvas.draw_circle_outline(c, r, pressed ? COL_BORDER_PRESSED : COL_BORDER, pressed ? 2.0f : 1.5f, 28);
    const Player* hero = hero_.get();
    if (b.id == "shoot" && hero && hero->charging) {
        // The floor of 0.1 keeps the division below away from zero; a hero without tuning counts
        // as needing 1 second.
        const float t2 = std::max(0.1f, hero->tuning ? hero->tuning->charge_t2 : 1.0f);
        // The ring starts at the top and its length follows the charge: 0.5 s of 1 s gives half a
        // turn. The minimum of 0.08 makes it visible from the first moment, so 0.02 s already
        // shows 8 percent.
        const float share = std::max(0.08f, std::clamp(hero->charge_t / t2, 0.0f, 1.0f));
        canvas.draw_arc(c, r + 3.5f, -PI * 0.5f, TAU * share, 32, hero->charge_level() >= 2 ? COL_CHARGE_2 : COL_CHARGE_1, 3.0f);
    }
    const Color sym = pressed ? COL_BORDER_PRESSED : COL_LABEL;
    // The symbol sits above the centre to leave the lower part of the circle to the label.
    const Vec2 ic = c + Vec2{0.0f, -5.5f};
    if (b.id == "jump") {
        const Vec2 pts[] = {ic + Vec2{-7, 3}, ic + Vec2{0, -5}, ic + Vec2{7, 3}};
        canvas.draw_polyline(pts, sym, 2.4f);
    } else if (b.id == "shoot") {
        canvas.draw_circle_outline(ic, 5.0f, sym, 1.6f, 16);
        canvas.draw_circle(ic, 2.0f, sym);
        canvas.draw_line(ic + Vec2{-8, 0}, ic + Vec2{-5, 0}, sym, 1.4f);
        canvas.draw_line(ic + Vec2{5, 0}, ic + Vec2{8, 0}, sym, 1.4f);
    } else if (b.id == "melee") {
        canvas.draw_line(ic + Vec2{-6, 5}, ic + Vec2{6, -5}, sym, 2.5f);
        canvas.draw_line(ic + Vec2{-3, 5}, ic + Vec2{-7, 2}, sym, 1.6f);
    } else {
        const Vec2 a[] = {ic + Vec2{-6, -4}, ic + Vec2{-1, 0}, ic + Vec2{-6, 4}};
        const Vec2 d[] = {ic + Vec2{1, -4}, ic + Vec2{6, 0}, ic + Vec2{1, 4}};
        canvas.draw_polyline(a, sym, 2.0f);
        canvas.draw_polyline(d, sym, 2.0f);
    }
    // The text box reaches 2 px past the circle on both sides: for a radius of 20 it starts 22 px
    // left of the centre and is 44 px wide, so the text stays centred.
    draw_label(canvas, c.x - r - 2.0f, 2.0f * r + 4.0f, c.y + 11.5f, round_label(b.id), 8.0f, sym);
}

void TouchControls::draw_pill(Canvas& canvas, const TouchPad::Button& b, bool pressed) const {
    draw_box(canvas, b.rect, pressed);
    const Vec2 c = b.center;
    const Color sym = pressed ? COL_BORDER_PRESSED : COL_LABEL;
    if (b.id == "pause") {
        // Two bars from -5.5 to -2 and from 2 to 5.5 around the centre, leaving a 4 px gap.
        canvas.draw_rect(Rect2{c + Vec2{-5.5f, -6.5f}, {3.5f, 13.0f}}, sym);
        canvas.draw_rect(Rect2{c + Vec2{2.0f, -6.5f}, {3.5f, 13.0f}}, sym);
        return;
    }
    // The dot shows the tint of the pigment in hand, or this colour when the data, the hero or the
    // record is missing.
    Color tint = COL_BORDER_PRESSED;
    const Player* hero = hero_.get();
    if (const GameData* data = GameData::of(this); data && hero)
        if (auto rec = data->pigments().get_data(hero->current_pigment)) tint = rec->tint;
    const bool prev = b.id == "weapon_prev";
    // The two pills mirror each other: "weapon_prev" has its arrow at the left and the dot 9 px
    // from the right edge, and "weapon_next" the reverse.
    const Vec2 dot{prev ? b.rect.right() - 9.0f : b.rect.left() + 9.0f, c.y};
    canvas.draw_circle(dot, 4.0f, tint, 12);
    canvas.draw_circle_outline(dot, 4.0f, COL_INK, 1.2f, 12);
    draw_label(canvas, b.rect.left() + (prev ? 2.0f : 12.0f), 20.0f, c.y + 4.0f, prev ? "\u25c2" : "\u25b8", 11.0f, sym);
}

void TouchControls::paint(Canvas& canvas) const {
    if (!shown_) return;
    for (const char* id : {"left", "right", "up"}) {
        const TouchPad::Button* b = pad.button(id);
        // A direction button can stand for several actions; the first one tells whether it is
        // pressed. The ids listed here must exist in the pad, as the pointer is used directly.
        const bool pressed = pad.holds(b->actions.front());
        draw_box(canvas, b->rect, pressed);
        const Vec2 c = b->center;
        const Color col = pressed ? COL_BORDER_PRESSED : COL_LABEL;
        if (b->id == "left")
            filled_outlined(canvas, {c + Vec2{-11, 0}, c + Vec2{6, -10}, c + Vec2{6, 10}}, col);
        else if (b->id == "right")
            filled_outlined(canvas, {c + Vec2{11, 0}, c + Vec2{-6, -10}, c + Vec2{-6, 10}}, col);
        else
            filled_outlined(canvas, {c + Vec2{0, -10}, c + Vec2{10, 7}, c + Vec2{-10, 7}}, col);
    }
    for (const char* id : {"jump", "shoot", "melee", "dash"}) {
        const TouchPad::Button* b = pad.button(id);
        // For these buttons the id is also the action name, so it serves for both lookups.
        draw_round(canvas, *b, pad.holds(id));
    }
    draw_pill(canvas, *pad.button("pause"), false);
    if (pad.pigments_enabled) {
        draw_pill(canvas, *pad.button("weapon_prev"), pad.holds("weapon_prev"));
        draw_pill(canvas, *pad.button("weapon_next"), pad.holds("weapon_next"));
    }
}

}  // namespace kelvo
