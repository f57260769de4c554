#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/core/units.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color BAND = Color::from_rgba8(0xee, 0xf4, 0xff);
// A pane reads two ways: by its dark lead and ink against a pale backdrop, by its lit gem and the
// pale band along its top against a dark one. The painted filter smears a thinner lead or ink into
// the glass; a heavier one fills the pane.
constexpr float BAND_HEIGHT = 3.0f;
constexpr float PANE_INK = 2.5f;
constexpr float LEAD_WIDTH = 2.0f;
// A cracking pane lights up as if the light behind the window poured through the crack, and its ink
// thickens: the warning reads as a change of the whole pane from its first moment, pale against
// the dark nave and ringed in ink against the pale floor.
constexpr float CRACK_INK = 3.5f;
// Where a cracking pane is set in the nave's stone, its ink would lie on the stone's dusky grey and be
// lost there: instead the light seeps through the loosened joint, a pale seam along the stone. The
// painted filter frays a pixel or two of its edge; 5 px leave a seam that still stands out.
constexpr float SEAM = 5.0f;
constexpr float CRACK_GLOW = 0.75f;
constexpr float CRACK_GLOW_GROWTH = 0.2f;

Color darker(Color c) { return Color{c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a}; }
Color lighter(Color c) { return Color{c.r + 0.22f * (1.0f - c.r), c.g + 0.22f * (1.0f - c.g), c.b + 0.22f * (1.0f - c.b), c.a}; }

void diamond_outline(Canvas& canvas, Vec2 c, float r, Color color, float width) {
    const std::array<Vec2, 4> pts{c + Vec2{0, -r}, c + Vec2{r, 0}, c + Vec2{0, r}, c + Vec2{-r, 0}};
    canvas.draw_polyline(pts, color, width, true);
}
}  // namespace

VitralPanel::VitralPanel() : StaticBody2D("VitralPanel") {
    add_box(SIZE);
    set_collision_layer(layers::SOLID_WORLD);
    set_collision_mask(0);
    set_z_index(draw_order::world::PROPS);
    add_to_group(Telegraphed::GROUP);
    add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
    add_to_group(GROUP);
}

Rect2 VitralPanel::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

Color VitralPanel::glass() const { return GLASS[((color_variant % 3) + 3) % 3]; }

void VitralPanel::placed(LevelRoom& room, const Placement& p) {
    player = WeakRef<LevelHero>(p.player);
    services = p.services ? p.services : LevelServices::none();
    const int col = static_cast<int>(std::floor(p.cell_centre.x / units::TILE_F));
    const int row = static_cast<int>(std::floor(p.cell_centre.y / units::TILE_F));
    color_variant = (col + row + p.order) % 3;
    stone_left_ = room.is_solid_text(col - 1, row);
    stone_right_ = room.is_solid_text(col + 1, row);
    stone_above_ = room.is_solid_text(col, row - 1);
    stone_below_ = room.is_solid_text(col, row + 1);
}

void VitralPanel::ready() {
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    if (has_outline()) set_outline(outline_color(), std::max(outline_width(), PANE_INK));
    rest_ink_ = outline_width();
}

void VitralPanel::trigger_crack() {
    if (state_ != State::INTACT) return;
    enter(State::CRACKING);
    services->sfx("erase_tell");
}

void VitralPanel::enter(State s) {
    state_ = s;
    timer_ = 0.0f;
    set_collision_layer(s == State::SHATTERED ? 0u : layers::SOLID_WORLD);
    // While it cracks the pane inks itself, side by side (draw): dark toward the open nave, a seam of
    // light toward the stone.
    if (rest_ink_ > 0.0f) set_outline(outline_color(), s == State::CRACKING ? 0.0f : rest_ink_);
    queue_redraw();
}

bool VitralPanel::hero_stands_on() const {
    const LevelHero* hero = player.get();
    if (!hero || !hero->is_on_floor()) return false;
    const Rect2 h = hero->box();
    const Rect2 r = rect();
    const float overlap_x = std::min(h.right(), r.right()) - std::max(h.left(), r.left());
    return std::fabs(h.bottom() - r.top()) <= STAND_TOLERANCE && overlap_x > OVERLAP_X;
}

void VitralPanel::physics_process(double dt) {
    const float step = static_cast<float>(dt);
    clock_ += step;
    switch (state_) {
        case State::INTACT:
            if (hero_stands_on()) trigger_crack();
            break;
        case State::CRACKING:
            timer_ += step;
            if (timer_ >= CRACK_TIME) {
                enter(State::SHATTERED);
                services->sfx("erase");
            }
            break;
        case State::SHATTERED: {
            timer_ += step;
            const LevelHero* hero = player.get();
            if (timer_ >= REFORM_TIME && !(hero && hero->box().intersects(rect()))) enter(State::INTACT);
            break;
        }
    }
    queue_redraw();
}

void VitralPanel::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state_));
    tape.put(timer_);
    tape.put(clock_);
}

void VitralPanel::load_state(RewindTape::Reader& in) {
    const auto s = static_cast<State>(in.integer());
    const float timer = in.real();
    clock_ = in.real();
    if (s != state_) enter(s);
    timer_ = timer;
}

int64_t VitralPanel::search_key() const {
    if (state_ == State::INTACT) return 0;
    // A twentieth of a second is as fine as the hero can tell two moments of a pane apart.
    return static_cast<int64_t>(state_) * 1000 + std::lround(timer_ * 20.0f);
}

void VitralPanel::draw(Canvas& canvas) {
    const Vec2 tl = -SIZE * 0.5f;
    const Color g = glass();
    if (state_ == State::SHATTERED) {
        const float p = std::clamp(timer_ / REFORM_TIME, 0.0f, 1.0f);
        const float a = 0.28f + 0.36f * p;
        for (int k = 0; k < 4; ++k) {
            const float x = tl.x + 4.0f * static_cast<float>(k);
            canvas.draw_line(Vec2{x, tl.y}, Vec2{x + 2.0f, tl.y}, GLINT.with_alpha(a), 1.0f);
            canvas.draw_line(Vec2{x, -tl.y}, Vec2{x + 2.0f, -tl.y}, GLINT.with_alpha(a), 1.0f);
        }
        diamond_outline(canvas, Vec2{}, 4.0f + 3.0f * p, g.with_alpha(a), 1.0f);
        return;
    }
    const float c = state_ == State::CRACKING ? std::clamp(timer_ / CRACK_TIME, 0.0f, 1.0f) : 0.0f;
    Vec2 o;
    if (state_ == State::CRACKING && !motion_.reduced())
        o = Vec2{std::sin(85.0f * clock_) * (0.6f + 1.1f * c), std::cos(64.0f * clock_) * 0.4f * c};
    const Vec2 corner = tl + o;
    const bool cracking = state_ == State::CRACKING;
    const float glow = cracking ? CRACK_GLOW + CRACK_GLOW_GROWTH * c : 0.0f;
    const Color body = cracking ? lighter(g).lerp(GLINT, glow) : lighter(lighter(g));
    const Color gem_color = lighter(lighter(g)).lerp(GLINT, cracking ? glow + 0.2f : 0.35f);
    if (cracking) draw_crack_rim(canvas, corner);
    canvas.draw_rect(Rect2{corner, SIZE}, body);
    const std::array<Vec2, 4> gem{o + Vec2{0, -6}, o + Vec2{6, 0}, o + Vec2{0, 6}, o + Vec2{-6, 0}};
    canvas.draw_polygon(gem, gem_color);
    canvas.draw_polyline(gem, LEAD, 1.2f, true);
    canvas.draw_rect_outline(Rect2{corner, SIZE}, LEAD, LEAD_WIDTH);
    canvas.draw_rect(Rect2{corner + Vec2{LEAD_WIDTH / 2.0f, LEAD_WIDTH / 2.0f}, Vec2{SIZE.x - LEAD_WIDTH, BAND_HEIGHT}}, BAND);
    // On the lit glass the cracks are dark lines, the last one in the glass's own deep colour.
    if (c > 0.0f) {
        const std::array<Vec2, 4> a{corner + Vec2{4, 0}, o + Vec2{-1, -1}, o + Vec2{2, 4}, corner + Vec2{5, 16}};
        canvas.draw_polyline(a, LEAD, 1.5f);
    }
    if (c > 0.35f) {
        const std::array<Vec2, 3> b{corner + Vec2{13, 1}, o + Vec2{1, 0}, corner + Vec2{1, 12}};
        canvas.draw_polyline(b, LEAD, 1.5f);
    }
    if (c > 0.65f) {
        const std::array<Vec2, 3> d{corner + Vec2{0, 6}, o, corner + Vec2{16, 11}};
        canvas.draw_polyline(d, darker(darker(g)), 1.6f);
    }
}

void VitralPanel::draw_crack_rim(Canvas& canvas, Vec2 corner) const {
    const float ink = rest_ink_ > 0.0f ? std::max(rest_ink_, CRACK_INK) : 0.0f;
    if (ink > 0.0f) {
        // The ink reaches out over the open sides only; toward stone it stops at the pane.
        const float l = stone_left_ ? 0.0f : ink, r = stone_right_ ? 0.0f : ink;
        const float t = stone_above_ ? 0.0f : ink, b = stone_below_ ? 0.0f : ink;
        canvas.draw_rect(Rect2{corner - Vec2{l, t}, SIZE + Vec2{l + r, t + b}}, outline_color());
    }
    // Under the pane the terrain's pale lip already parts the glass from the stone: no seam there.
    if (stone_left_) canvas.draw_rect(Rect2{corner - Vec2{SEAM, 0.0f}, Vec2{SEAM, SIZE.y}}, GLINT);
    if (stone_right_) canvas.draw_rect(Rect2{corner + Vec2{SIZE.x, 0.0f}, Vec2{SEAM, SIZE.y}}, GLINT);
    if (stone_above_) canvas.draw_rect(Rect2{corner - Vec2{0.0f, SEAM}, Vec2{SIZE.x, SEAM}}, GLINT);
}

}  // namespace kelvo
