/*
 * Builds and paints one painting's card from the row, state and stain handed to setup. Setup
 * stores those three first, since the status word, the drop count and the parts are worked out
 * from them, then adds the children back to front: portrait, overlay, strip, stamp, focus ring.
 * The overlay and the marks paint from copies of the state; the ring asks its parent card for
 * focus at each draw. Positions come later, in layout_children, which does nothing until setup has
 * run.
 */
#include "game/screens/stage_card.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/draw_control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/core/game_data.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color CARD_FILL = Color::from_rgba8(0x15, 0x18, 0x33);
constexpr Color BORDER_NORMAL = Color::from_rgba8(0x3a, 0x3f, 0x6a);
constexpr Color BORDER_HOVER = Color::from_rgba8(0x8a, 0x90, 0xc8);
constexpr float BORDER = 2.0f;
constexpr float FOCUS_BORDER = 3.0f;
constexpr Color STRIP_FILL{0.04f, 0.04f, 0.1f, 0.86f};
constexpr Color STAMP_FILL{0.1f, 0.22f, 0.12f, 0.78f};
constexpr Color STAMP_GREEN = Color::from_rgba8(0x9b, 0xe0, 0x8a);
constexpr Color STAMP_TEXT = Color::from_rgba8(0xd8, 0xff, 0xc8);
constexpr Color LOCK_LIGHT = Color::from_rgba8(0xe8, 0xe0, 0xc8);
constexpr Color LOCK_DARK = Color::from_rgba8(0x10, 0x10, 0x18);
constexpr Color DROP_FILL = Color::from_rgba8(0x6f, 0xb6, 0xff);
constexpr Color DROP_LINE = Color::from_rgba8(0xcf, 0xe6, 0xff);
constexpr int STATUS_SIZE = 9;
constexpr int STAMP_SIZE = 10;
// The stamp's tilt, and how far above the middle it sits.
constexpr float STAMP_TILT = -0.16f;
constexpr float STAMP_RISE = 6.0f;
// The padlock's anchor, as a share of the card's height.
constexpr float PADLOCK_HEIGHT_SHARE = 0.42f;

StyleBox card_box(Color border) {
    StyleBox box = StyleBox::flat(CARD_FILL);
    box.set_border(BORDER, border);
    return box;
}

// The upper half of a circle, from its left end over the top to its right end.
std::vector<Vec2> upper_half_circle(Vec2 center, float radius, int points) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        // Angles run from pi to two pi. The canvas's y grows downwards, so the negative sine in
        // that range lifts the points above the centre. With 14 points the step is pi/13: i = 0
        // gives the left end and i = 13 the right. Dividing by points - 1 needs at least two
        // points.
        const float a = std::numbers::pi_v<float> * (1.0f + static_cast<float>(i) / static_cast<float>(points - 1));
        out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

void paint_padlock(Canvas& canvas, Vec2 size) {
    // On a 96 by 96 card the anchor is (48, 40.32): the body spans x 37 to 59 and y 38.32 to
    // 55.32. The shackle is centred on the body's top edge, so its ends touch the body.
    const Vec2 c{size.x * 0.5f, size.y * PADLOCK_HEIGHT_SHARE};
    const Rect2 body{c + Vec2{-11.0f, -2.0f}, Vec2{22.0f, 17.0f}};
    canvas.draw_rect(body, LOCK_LIGHT);
    canvas.draw_rect_outline(body, LOCK_DARK, 1.5f);
    const std::vector<Vec2> shackle = upper_half_circle(c + Vec2{0.0f, -2.0f}, 7.0f, 14);
    // The wide light stroke comes first and the thin dark one runs along its middle; swapped, the
    // light one would cover the dark.
    canvas.draw_polyline(shackle, LOCK_LIGHT, 3.0f);
    canvas.draw_polyline(shackle, LOCK_DARK, 1.0f);
    canvas.draw_circle(c + Vec2{0.0f, 6.0f}, 2.2f, LOCK_DARK);
}

void paint_drop(Canvas& canvas, Vec2 at, bool filled) {
    constexpr std::array<Vec2, 6> SHAPE{{{0.0f, -5.0f}, {3.4f, 1.0f}, {2.4f, 4.0f}, {0.0f, 5.0f}, {-2.4f, 4.0f}, {-3.4f, 1.0f}}};
    std::array<Vec2, 6> points;
    for (size_t i = 0; i < SHAPE.size(); ++i) points[i] = at + SHAPE[i];
    if (filled) canvas.draw_polygon(points, DROP_FILL);
    canvas.draw_polyline(points, DROP_LINE, 1.2f, true);
}

void paint_marks(Canvas& canvas, StageCard::State state, int filled) {
    switch (state) {
        case StageCard::State::LOCKED:
            canvas.draw_rect(Rect2{Vec2{0.0f, 5.0f}, Vec2{9.0f, 6.0f}}, LOCK_LIGHT);
            canvas.draw_polyline(upper_half_circle({4.5f, 5.0f}, 2.6f, 8), LOCK_LIGHT, 1.5f);
            break;
        case StageCard::State::RESTORED: {
            const std::array<Vec2, 3> tick{{{1.0f, 6.0f}, {4.0f, 9.0f}, {10.0f, 1.0f}}};
            canvas.draw_polyline(tick, STAMP_GREEN, 2.0f);
            break;
        }
        case StageCard::State::PENDING:
            for (int i = 0; i < 3; ++i) paint_drop(canvas, Vec2{5.0f + 10.0f * static_cast<float>(i), 6.0f}, i < filled);
            break;
    }
}

// Lets a child be added and made to ignore the pointer in one expression while keeping its own
// type. A child that took the pointer would keep hover and presses from the card.
template <class T>
T* ignoring_pointer(T* control) {
    control->set_mouse_filter(MouseFilter::Ignore);
    return control;
}

}  // namespace

StageCard::StageCard() : Button("", "StageCard") {
    set_custom_minimum_size(SIZE);
    set_focus_mode(FocusMode::All);
    set_clip_children(true);
    set_style_override("normal", card_box(BORDER_NORMAL));
    set_style_override("disabled", card_box(BORDER_NORMAL));
    set_style_override("hover", card_box(BORDER_HOVER));
    set_style_override("pressed", card_box(BORDER_HOVER));
    // The gold frame is drawn over the portrait by the ring child; under it the card looks as usual.
    set_style_override("focus", card_box(BORDER_NORMAL));
}

StageCard::~StageCard() = default;

Vec2 StageCard::marks_size(State s) {
    switch (s) {
        case State::LOCKED:
            return {9.0f, 11.0f};
        case State::RESTORED:
            return {11.0f, 11.0f};
        case State::PENDING:
            break;
    }
    return {30.0f, 11.0f};
}

std::string StageCard::status_for(State s, const std::optional<ManchaInfo>& stain) {
    switch (s) {
        case State::LOCKED:
            return "Próximamente";
        case State::RESTORED:
            return "Restaurado";
        case State::PENDING:
            break;
    }
    return stain ? stain->level_name() : std::string(ManchaInfo::NAMES[0]);
}

int StageCard::filled_drops() const {
    if (state != State::PENDING || !mancha) return 0;
    // A level outside the range is pulled in: 5 fills three drops, a negative one none.
    return std::clamp(mancha->level, 0, 3);
}

void StageCard::setup(const StageRow& row, State s, std::optional<ManchaInfo> stain) {
    if (set_up_) free_children();
    set_up_ = true;
    stage = row;
    state = s;
    // A stain handed in for a locked or restored card is dropped here, so filled_drops and
    // status_for see none.
    mancha = s == State::PENDING ? std::move(stain) : std::nullopt;
    status_text = status_for(state, mancha);
    set_name("Card_" + stage.id);

    portrait = ignoring_pointer(add<TextureRect>(nullptr, "Portrait"));
    portrait->set_expand(true);
    portrait->set_stretch_mode(StretchMode::Cover);
    std::shared_ptr<Texture> picture = Texture::load(GameData::packaged_path(this, StageCatalog::portrait_path(stage)),
                                                     TextureOptions{TextureFilter::Linear, true, false});
    // The loader answers a missing file with its checker (and a log line); the card shows its fill.
    if (picture != Texture::fallback()) portrait->set_texture(std::move(picture));
    // A material of the card's own, so greying one card leaves the others in colour. Both
    // parameters are 1 on a locked card and 0 otherwise.
    material_ = std::make_shared<ShaderMaterial>(Shader::load(DESATURATE));
    const float grey = state == State::LOCKED ? 1.0f : 0.0f;
    material_->set_param("amount", grey);
    material_->set_param("darken", grey);
    portrait->set_shader_material(material_);

    // Copied into the lambda, which paints nothing unless the card is locked; the overlay itself
    // is made for each state, so layout_children places it without a null test.
    const State drawn = state;
    overlay = ignoring_pointer(add<DrawControl>(
        [drawn](Canvas& canvas, const DrawControl& self) {
            if (drawn == State::LOCKED) paint_padlock(canvas, self.size());
        },
        "Overlay"));
    build_strip();
    if (state == State::RESTORED) build_stamp();

    // Added last so the frame lies over the strip and the stamp too. It has a border without a
    // fill, which leaves the card beneath visible.
    focus_ring_ = ignoring_pointer(add<DrawControl>(
        [](Canvas& canvas, const DrawControl& self) {
            const auto* card = dynamic_cast<const StageCard*>(self.parent());
            if (!card || !card->has_focus()) return;
            StyleBox frame = StyleBox::empty();
            frame.draw_fill = false;
            frame.set_border(FOCUS_BORDER, UiText::GOLD);
            frame.draw(canvas, self.local_rect());
        },
        "FocusRing"));
    // The ring reads has_focus when it is painted, so a change of focus only has to ask for a
    // repaint.
    focus_entered.connect(this, [this] { focus_ring_->queue_redraw(); });
    focus_exited.connect(this, [this] { focus_ring_->queue_redraw(); });
    queue_layout();
}

void StageCard::build_strip() {
    strip = ignoring_pointer(add<Panel>("Strip"));
    StyleBox box = StyleBox::flat(STRIP_FILL);
    box.content_margin = {4.0f, 2.0f, 4.0f, 2.0f};
    strip->set_style(box);
    auto* row = ignoring_pointer(strip->add<HBox>("Row"));
    row->set_separation(4.0f);
    row->set_alignment(BoxAlign::Center);
    const State drawn = state;
    const int filled = filled_drops();
    marks = ignoring_pointer(row->add<DrawControl>(
        [drawn, filled](Canvas& canvas, const DrawControl&) { paint_marks(canvas, drawn, filled); }, "Marks"));
    // The marks are painted by a lambda, so the row learns how much room they need from this size.
    marks->set_custom_minimum_size(marks_size(state));
    marks->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    status_label = ignoring_pointer(row->add_child(UiText::label(status_text, STATUS_SIZE, UiText::CREAM, true)));
    status_label->set_name("Status");
    status_label->set_v_size_flags(SizeFlags::SHRINK_CENTER);
}

void StageCard::build_stamp() {
    stamp = ignoring_pointer(add<Panel>("Stamp"));
    StyleBox box = StyleBox::flat(STAMP_FILL, 3.0f);
    box.set_border(2.0f, STAMP_GREEN);
    box.corner_radius = 3.0f;
    stamp->set_style(box);
    Label* text = ignoring_pointer(stamp->add_child(UiText::label("Restaurado", STAMP_SIZE, STAMP_TEXT, true)));
    text->set_name("Text");
}

void StageCard::layout_children() {
    // A layout can come before setup, when the parts are still null.
    if (!set_up_) return;
    const Vec2 s = size();
    const Rect2 whole{Vec2{}, s};
    set_child_rect(*portrait, whole);
    set_child_rect(*overlay, whole);
    overlay->queue_redraw();
    // The strip is as tall as its contents ask and sits flush with the bottom: 20 high on a card
    // of 96, it starts at y 76.
    const float strip_h = strip->combined_minimum_size().y;
    set_child_rect(*strip, Rect2{Vec2{0.0f, s.y - strip_h}, Vec2{s.x, strip_h}});
    if (stamp) {
        const Vec2 m = stamp->combined_minimum_size();
        // Centred, then lifted by STAMP_RISE: a stamp of 70 by 20 on a 96 square card goes to (13,
        // 32). The pivot at half its size makes it tilt about its own middle.
        set_child_rect(*stamp, Rect2{(s - m) * 0.5f - Vec2{0.0f, STAMP_RISE}, m});
        stamp->set_pivot_offset(m * 0.5f);
        stamp->set_rotation(STAMP_TILT);
    }
    set_child_rect(*focus_ring_, whole);
}

}  // namespace kelvo
