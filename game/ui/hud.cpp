/*
 * Builds a small tree of controls once and then keeps it current from signals. The hero's health,
 * pigment and paint signals end in update_health or refresh_pigment, which copy the values into
 * public fields and queue a redraw; the drawing callbacks read those fields later, when the canvas
 * is painted. Bindings changes rebuild the hint line in the same way. The boss bar and the touch
 * controls each set a flag, and hints_visible combines the two. The static drawing functions take
 * everything as arguments, so they work without a Hud.
 */
#include "game/ui/hud.h"

#include <cmath>
#include <cstdio>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/draw_control.h"
#include "engine/ui/label.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/input_config.h"
#include "game/player/player.h"
#include "game/records/pigments.h"
#include "game/ui/touch_controls.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr float PIP = 9.0f;
// The 2 px left over from PIP is the gap between pips; eight pips take 7 * 11 + 9 = 86 px, which
// fits the strip's 88 px minimum width.
constexpr float PIP_STEP = 11.0f;
constexpr float LINE_W = 1.5f;
// The 60 px gauge less a 1 px border on each side.
constexpr float GAUGE_INNER = 58.0f;

struct HintPart {
    const char* action;
    const char* label;
};
// The order here is the order on screen; `action` is the key looked up in the bindings and `label`
// is the text the player reads.
constexpr HintPart HINT_PARTS[] = {
    {"jump", "saltar"}, {"shoot", "disparar (mant\u00e9n = cargar)"}, {"melee", "esp\u00e1tula"}, {"dash", "dash"},
    {"pause", "pausa"},
};

void fill_poly(Canvas& canvas, std::initializer_list<Vec2> pts, Color c) {
    std::vector<Vec2> v(pts);
    canvas.draw_polygon(v, c);
}

// Coordinates are those of the 20 x 20 square that draw_icon paints at the origin, so a shape must
// stay within it. The switch has no default: a new IconShape needs its own case or it draws
// nothing.
void draw_shape(Canvas& canvas, Hud::IconShape shape, Color c) {
    using S = Hud::IconShape;
    switch (shape) {
        case S::LINE:
            canvas.draw_line({3, 10}, {17, 10}, c, 4.0f);
            canvas.draw_line({3, 14}, {12, 14}, c, 2.0f);
            break;
        case S::WAVE: {
            std::vector<Vec2> pts;
            // Nine points from x = 2 to x = 18, swinging at most 4 px around y = 10, so the stroke
            // stays inside the square.
            for (int i = 0; i < 9; ++i) pts.push_back({2.0f + 2.0f * i, 10.0f + 4.0f * std::sin(1.2f * i)});
            canvas.draw_polyline(pts, c, 3.0f);
            break;
        }
        case S::SHARD:
            fill_poly(canvas, {{10, 2}, {16, 10}, {10, 18}, {4, 10}}, c);
            break;
        case S::SHIELD:
            fill_poly(canvas, {{4, 4}, {16, 4}, {15, 12}, {10, 17}, {5, 12}}, c);
            break;
        case S::FLAME:
            fill_poly(canvas, {{10, 2}, {15, 10}, {13, 17}, {7, 17}, {5, 10}}, c);
            break;
        case S::SHADOW:
            canvas.draw_arc({10, 10}, 5.5f, 0.4f, TAU - 0.8f, 14, c, 3.0f);
            break;
        case S::DOTS:
            for (Vec2 p : {Vec2{6, 6}, Vec2{14, 6}, Vec2{10, 10}, Vec2{6, 14}, Vec2{14, 14}}) canvas.draw_circle(p, 2.0f, c);
            break;
        case S::BOOMERANG: {
            const Vec2 pts[] = {{4, 15}, {7, 6}, {16, 4}};
            canvas.draw_polyline(pts, c, 3.0f);
            break;
        }
        case S::DROP:
            canvas.draw_circle({10, 12}, 5.0f, c);
            // The triangle's base at y = 10 lies inside the circle, which spans y = 7 to 17, so
            // the two merge into one drop with its tip at y = 3.
            fill_poly(canvas, {{6, 10}, {14, 10}, {10, 3}}, c);
            break;
    }
}

}  // namespace

Hud::Hud() : CanvasLayer(NAME, draw_order::canvas::HUD) { add_to_group(GROUP); }

Hud::~Hud() = default;

void Hud::enter_tree() {
    // pips_ doubles as the mark that the controls exist: bind may have built them already, and
    // entering the tree again must not add a second set.
    if (!pips_) build();
}

void Hud::build() {
    auto* column = add<VBox>("Column");
    column->set_position({8.0f, 8.0f});
    column->set_separation(2.0f);
    column->set_mouse_filter(MouseFilter::Ignore);
    // The callback reads health and max_health when it paints, so update_health only has to store
    // them and queue a redraw.
    pips_ = column->add<DrawControl>([this](Canvas& c, const DrawControl&) { draw_pips(c, health, max_health); }, "Pips");
    pips_->set_custom_minimum_size({88.0f, 10.0f});
    health_label_ = column->add<Label>("", "Health");
    UiText::style(*health_label_, 10);
    health_label_->set_mouse_filter(MouseFilter::Ignore);
    auto* row = column->add<HBox>("Pigment");
    row->set_separation(6.0f);
    row->set_mouse_filter(MouseFilter::Ignore);
    icon_ = row->add<DrawControl>(
        [this](Canvas& c, const DrawControl&) {
            // The record is looked up on every paint instead of being kept; without a record set
            // it is null and draw_icon paints nothing.
            const auto record = pigments ? pigments->get_data(pigment_id) : nullptr;
            draw_icon(c, record.get(), pigment_id, pigment_paint, icon_picture_);
        },
        "Icon");
    icon_->set_custom_minimum_size({60.0f, 28.0f});
    // Icon and text stay hidden until refresh_pigment finds a hero with at least two pigments.
    icon_->set_visible(false);
    pigment_label_ = row->add<Label>("", "PigmentText");
    UiText::style(*pigment_label_, 10);
    pigment_label_->set_v_size_flags(SizeFlags::SHRINK_BEGIN);
    pigment_label_->set_mouse_filter(MouseFilter::Ignore);
    pigment_label_->set_visible(false);

    hints_ = add<Label>("", "Hints");
    // The label spans the full width, with both vertical anchors on the bottom edge and equal
    // offsets, so it starts with no height. Growing towards Begin makes wrapped lines extend
    // upwards instead of off the screen.
    hints_->set_anchor(Side::Left, 0.0f);
    hints_->set_anchor(Side::Right, 1.0f);
    hints_->set_anchor(Side::Top, 1.0f);
    hints_->set_anchor(Side::Bottom, 1.0f);
    hints_->set_offsets(8.0f, -4.0f, -8.0f, -4.0f);
    hints_->set_grow(GrowDirection::End, GrowDirection::Begin);
    hints_->set_wrap(true);
    hints_->set_mouse_filter(MouseFilter::Ignore);
    UiText::style(*hints_, 9);
}

// May be called again with another hero or with null. The old hero's links are dropped first so it
// can no longer change the display; with null the last health and pigment stay on show.
void Hud::bind(Player* player) {
    if (!pips_) build();
    for (auto& l : links_) l.disconnect();
    links_.clear();
    hero_ = player;
    // A record set assigned beforehand is kept. If none is found here either, pigment names fall
    // back to their ids.
    if (!pigments)
        if (const GameData* data = GameData::of(this)) pigments = &data->pigments();
    if (player) {
        links_.push_back(player->health_changed.connect(this, [this](int hp, int max_hp) { update_health(hp, max_hp); }));
        // The signals only report later changes, so the current state is pushed through once by
        // hand.
        update_health(player->health, player->max_health());
        links_.push_back(player->pigment_changed.connect(this, [this](const std::string&) { refresh_pigment(); }));
        links_.push_back(player->paint_changed.connect(this, [this](const std::string&, int, int) { refresh_pigment(); }));
        refresh_pigment();
    }
    if (InputConfig* config = InputConfig::of(this)) {
        // This link is kept apart from the hero's links, and dropped before connecting again so
        // that a second bind does not refresh the hints twice per change.
        bindings_link_.disconnect();
        bindings_link_ = config->bindings_changed.connect(this, [this] { refresh_hints(); });
    }
    refresh_hints();
    if (!touch_.get()) touch_ = add<TouchControls>();
    // The controls answer through set_touch_active during this call, which settles whether the
    // hints show.
    touch_->bind(player, this);
}

void Hud::update_health(int hp, int max_hp) {
    health = hp;
    max_health = max_hp;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Vida %d / %d", hp, max_hp);
    if (health_label_) health_label_->set_text(buf);
    if (pips_) pips_->queue_redraw();
}

// The two flags stay separate so that clearing one does not bring the hints back while the other
// holds: when a boss bar goes away with the touch controls on, they remain hidden.
void Hud::set_boss_active(bool active) {
    boss_active = active;
    if (hints_) hints_->set_visible(hints_visible());
}

void Hud::set_touch_active(bool active) {
    touch_active = active;
    if (hints_) hints_->set_visible(hints_visible());
}

bool Hud::hints_visible() const { return !boss_active && !touch_active; }

void Hud::refresh_hints() {
    const InputConfig* config = InputConfig::of(this);
    if (!config || !hints_) return;
    std::string line;
    for (const HintPart& part : HINT_PARTS) {
        // The separator goes before every part but the first; HINT_TAIL starts with its own.
        if (!line.empty()) line += HINT_JOIN;
        line += config->describe_slot(part.action, "kb") + " " + part.label;
    }
    hints_->set_text(line + HINT_TAIL);
}

// Copies the hero's pigment state into the fields the icon callback reads. With no living hero, or
// before build, the last state is kept.
void Hud::refresh_pigment() {
    const Player* player = hero_.get();
    if (!player || !icon_) return;
    pigment_id = player->current_pigment;
    pigment_paint = player->paint_of(pigment_id);
    // One pigment leaves nothing to choose, so the row is hidden; the fields above are updated all
    // the same.
    const bool shown = player->pigments.size() >= 2;
    icon_->set_visible(shown);
    pigment_label_->set_visible(shown);
    if (!shown) return;
    const auto record = pigments ? pigments->get_data(pigment_id) : nullptr;
    const std::string name = record ? record->display_name : pigment_id;
    // Only a PigmentDef carries a picture path. A null record or one of another type gives null
    // here, hence an empty path and the drawn shape.
    const auto* def = dynamic_cast<const PigmentDef*>(record.get());
    if (const std::string picture = def ? def->icon_texture : std::string{}; picture != icon_picture_path_) {
        // The path is stored before loading, so a picture that fails to load is not tried again on
        // every paint change, only once a different path has come between.
        icon_picture_path_ = picture;
        icon_picture_.reset();
        if (!picture.empty()) {
            icon_picture_ = Texture::load(GameData::packaged_path(this, picture));
            // The loader answers a missing file with its checker: the icon keeps its shape instead.
            if (icon_picture_ == Texture::fallback()) icon_picture_.reset();
        }
    }
    // "base" has no gauge in draw_icon, and so no paint amount in its text.
    if (pigment_id == "base") {
        pigment_label_->set_text(name);
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "  %d / %d", pigment_paint, Player::PAINT_MAX);
        pigment_label_->set_text(name + buf);
    }
    icon_->queue_redraw();
}

// A hidden label may still hold the text of an earlier pigment, so it reads as empty.
std::string Hud::pigment_text() const { return pigment_label_ && pigment_label_->is_visible() ? pigment_label_->text() : ""; }
bool Hud::pigment_shown() const { return icon_ && icon_->is_visible(); }
std::string Hud::health_text() const { return health_label_ ? health_label_->text() : std::string(); }
std::string Hud::hint_text() const { return hints_ ? hints_->text() : std::string(); }

// With hp 3 of 5, the pips at x = 0, 11 and 22 are filled and those at 33 and 44 are crossed. An
// hp above the maximum fills them all, a negative one crosses them all, and a maximum of zero or
// less gives an empty list.
std::vector<Hud::Pip> Hud::pip_plan(int hp, int max_hp) {
    std::vector<Pip> out;
    for (int i = 0; i < max_hp; ++i) out.push_back({Rect2{{PIP_STEP * i, 0.0f}, {PIP, PIP}}, i < hp, i >= hp});
    return out;
}

void Hud::draw_pips(Canvas& canvas, int hp, int max_hp) {
    for (const Pip& pip : pip_plan(hp, max_hp)) {
        // The fill goes first so that the outline lies over its edges.
        if (pip.filled) canvas.draw_rect(pip.rect, PIP_FILL);
        canvas.draw_rect_outline(pip.rect, INK, LINE_W);
        if (pip.crossed) canvas.draw_line(pip.rect.position, pip.rect.position + pip.rect.size, INK, LINE_W);
    }
}

Hud::IconShape Hud::icon_shape_of(std::string_view shape) {
    if (shape == "line") return IconShape::LINE;
    if (shape == "wave") return IconShape::WAVE;
    if (shape == "shard") return IconShape::SHARD;
    if (shape == "shield") return IconShape::SHIELD;
    if (shape == "flame") return IconShape::FLAME;
    if (shape == "shadow") return IconShape::SHADOW;
    if (shape == "dots") return IconShape::DOTS;
    if (shape == "boomerang") return IconShape::BOOMERANG;
    // Unknown and empty names land here, so a record always has something to draw.
    return IconShape::DROP;
}

// Linear and not clamped: half of PAINT_MAX gives 29 px and the full amount 58, so paint has to
// stay within 0 and PAINT_MAX for the fill to stay inside the gauge.
float Hud::gauge_width(int paint) { return GAUGE_INNER * static_cast<float>(paint) / static_cast<float>(Player::PAINT_MAX); }

void Hud::draw_icon(Canvas& canvas, const PigmentData* record, std::string_view id, int paint,
                    const std::shared_ptr<Texture>& picture) {
    if (!record) return;
    const Rect2 square{{0.0f, 0.0f}, {20.0f, 20.0f}};
    canvas.draw_rect(square, ICON_BACK);
    if (picture)
        canvas.draw_texture_rect(picture, Rect2{{2.0f, 2.0f}, {16.0f, 16.0f}});
    else
        draw_shape(canvas, icon_shape_of(record->icon_shape), record->tint);
    canvas.draw_rect_outline(square, INK, LINE_W);
    if (id == "base") return;
    // The gauge lies 2 px below the square, from y = 22 to 27; the fill is inset by 1 px on each
    // side, and the light outline comes last to stay on top.
    canvas.draw_rect(Rect2{{0.0f, 22.0f}, {60.0f, 5.0f}}, INK);
    const float w = gauge_width(paint);
    if (w > 0.0f) canvas.draw_rect(Rect2{{1.0f, 23.0f}, {w, 3.0f}}, record->tint);
    canvas.draw_rect_outline(Rect2{{0.0f, 22.0f}, {60.0f, 5.0f}}, GAUGE_OUTLINE, 1.0f);
}

}  // namespace kelvo
