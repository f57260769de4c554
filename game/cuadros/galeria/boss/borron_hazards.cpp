/*
 * Runs five kinds of ink hazard, each a node that a caller configures, adds to the tree and
 * places. From then on tick() alone drives it: it advances a clock, a position or a radius, tests
 * the hero, and calls queue_free() when its time or its room runs out. The column, wave, drip and
 * tear test a box through the shared hit_hero(), while the ring measures a distance instead. The
 * column and the drip warn before they can hurt. Drawing reads the same state in local
 * coordinates, so the node's own position is the origin of every shape.
 */
#include "game/cuadros/galeria/boss/borron_hazards.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {

constexpr Color SLOT = Color::from_rgba8(0x1a, 0x0a, 0x2e);
constexpr Color GOLD = Color::from_rgba8(0xff, 0xe8, 0x9a);
constexpr Color LILAC = Color::from_rgba8(0xe6, 0xb8, 0xff);
constexpr Color COLUMN_INK = Color::from_rgba8(0x18, 0x08, 0x2a);
constexpr Color COLUMN_BAND = Color::from_rgba8(0x5c, 0x24, 0x96);
constexpr Color COLUMN_EDGE = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color WAVE_INK = Color::from_rgba8(0x1d, 0x0a, 0x32);
constexpr Color WAVE_EDGE = Color::from_rgba8(0xff, 0xe6, 0xa0);
constexpr Color DRIP_INK = Color::from_rgba8(0x2e, 0x10, 0x4d);
constexpr Color TEAR_INK = Color::from_rgba8(0x20, 0x0a, 0x36);
constexpr Color TEAR_CORE = Color::from_rgba8(0xff, 0xd9, 0x7d);
constexpr Color TEAR_RING = Color::from_rgba8(0xff, 0xf2, 0xc0);
constexpr Color RING_INK = Color::from_rgba8(0x2a, 0x0e, 0x4a);
// The guide dashes, brighter as the warning runs out.
constexpr Color GUIDE{1.0f, 0.9f, 0.6f, 0.55f};

// The lower bound on `length` prevents a division by zero: a warning of 0 s gives 0 at clock 0 and
// 1 from the first millisecond on.
float progress(float clock, float length) { return std::clamp(clock / std::max(length, 0.001f), 0.0f, 1.0f); }

// An upper half circle (y grows downward): from the left over the top to the right.
void upper_half(Canvas& canvas, Vec2 c, float r, Color color, float width) { canvas.draw_arc(c, r, PI, PI, 16, color, width); }

}  // namespace

// --- common ---

InkHazard::InkHazard(std::string name) : Node2D(std::move(name)) { set_z_index(draw_order::world::FX); }

void InkHazard::enter_tree() { add_to_group(FX_GROUP); }

// Returns true for any overlap, whether or not take_damage() cost the hero anything. A hero that
// is gone counts as a miss. The hazard's x goes along with the damage.
bool InkHazard::hit_hero(const Rect2& box) const {
    LevelHero* h = player.get();
    if (!h || !h->box().intersects(box)) return false;
    h->take_damage(damage, global_position().x);
    return true;
}

// --- the column ---

InkColumn::InkColumn() : InkHazard("InkColumn") {}

void InkColumn::enter_tree() {
    // The base call is what joins FX_GROUP; an override that drops it leaves the hazard out of the
    // boss's clean-up.
    InkHazard::enter_tree();
    add_to_group(TELEGRAPHED_GROUP);
}

// Only x comes from the node; the vertical span comes from the two level heights. At x 100 with
// the defaults the box covers x 88 to 112 and y 32 to 288.
Rect2 InkColumn::hit_box() const {
    const float x = global_position().x;
    return Rect2{Vec2{x - col_width / 2.0f, ceiling_y}, Vec2{col_width, floor_y - ceiling_y}};
}

float InkColumn::drawn_width() const {
    const float u = progress(clock_, erupt_time);
    if (u <= 0.75f) return col_width;
    // With a width of 24, u = 0.9 gives 0.1 / 0.25 = 0.4, so 9.6 px. The floor of 0.1 keeps a 2.4
    // px sliver at the very end.
    return col_width * std::max(0.1f, (1.0f - u) / 0.25f);
}

void InkColumn::tick(float dt) {
    if (stage == Stage::DONE) return;
    clock_ += dt;
    if (stage == Stage::WARN) {
        if (clock_ >= warning_time) {
            stage = Stage::ERUPT;
            // The clock restarts for the eruption, dropping any overshoot. The first hit test
            // comes on the next tick, since this one took the warning branch.
            clock_ = 0.0f;
        }
    } else {
        // Tested before the time check, so the step that ends the eruption can still hurt.
        hit_hero(hit_box());
        if (clock_ >= erupt_time) {
            stage = Stage::DONE;
            queue_free();
        }
    }
    queue_redraw();
}

void InkColumn::draw(Canvas& canvas) {
    // The node stands on the floor and y grows downward, so the column is drawn from -h up at the
    // ceiling to 0.
    const float h = floor_y - ceiling_y;
    const float hw = col_width / 2.0f;
    if (stage == Stage::WARN) {
        const float u = progress(clock_, warning_time);
        const Rect2 slot{Vec2{-hw, -5.0f}, Vec2{col_width, 6.0f}};
        canvas.draw_rect(slot, SLOT);
        canvas.draw_rect_outline(slot, GOLD, 1.5f);
        const Color guide = GUIDE.with_alpha(0.55f + 0.35f * u);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 0.6f * hw;
            for (float y = -12.0f; y > -h; y -= 14.0f) canvas.draw_line(Vec2{x, y}, Vec2{x, std::max(y - 6.0f, -h)}, guide, 1.4f);
        }
        upper_half(canvas, Vec2{0.0f, -4.0f}, 4.0f + 8.0f * u, LILAC, 1.6f);
    } else if (stage == Stage::ERUPT) {
        const float w = drawn_width();
        canvas.draw_rect(Rect2{Vec2{-w / 2.0f, -h}, Vec2{w, h}}, COLUMN_INK);
        canvas.draw_rect(Rect2{Vec2{-0.3f * w, -h}, Vec2{0.6f * w, h}}, COLUMN_BAND);
        canvas.draw_rect_outline(Rect2{Vec2{-w / 2.0f, -h}, Vec2{w, h}}, COLUMN_EDGE, 1.5f);
    }
}

// --- the wave ---

InkWave::InkWave() : InkHazard("InkWave") {}

void InkWave::enter_tree() {
    InkHazard::enter_tree();
    add_to_group(WAVES_GROUP);
}

// The node's y is the floor line, so the box rises 24 px from it. The drawn tip leans slightly
// past the box, to 16 px ahead and 25 px up.
Rect2 InkWave::hit_box() const {
    const Vec2 p = global_position();
    return Rect2{Vec2{p.x - 14.0f, p.y - 24.0f}, Vec2{28.0f, 24.0f}};
}

void InkWave::tick(float dt) {
    if (is_queued_for_deletion()) return;
    age_ += dt;
    const Vec2 p = global_position();
    const float x = p.x + static_cast<float>(dir) * speed * dt;
    set_global_position(Vec2{x, p.y});
    // The result is ignored, so a wave runs on through the hero. The test uses the position after
    // this step's move.
    hit_hero(hit_box());
    // At the default 250 px/s LIFETIME allows 1000 px, so the bounds normally end a wave first;
    // the age limit catches one slowed almost to a stop.
    if (x < arena_left - MARGIN || x > arena_right + MARGIN || age_ > LIFETIME) queue_free();
    queue_redraw();
}

void InkWave::draw(Canvas& canvas) {
    // The crest is laid out for a wave running right; multiplying each x by -1 mirrors it for one
    // running left.
    const float s = static_cast<float>(dir);
    const std::array<Vec2, 6> crest{Vec2{-14.0f * s, 0.0f},  Vec2{14.0f * s, 0.0f}, Vec2{10.0f * s, -16.0f},
                                    Vec2{16.0f * s, -25.0f}, Vec2{0.0f, -20.0f},    Vec2{-12.0f * s, -10.0f}};
    paint_kit::fill_outlined(canvas, crest, WAVE_INK, WAVE_EDGE, 1.8f);
}

// --- the drip ---

WallDrip::WallDrip() : InkHazard("WallDrip") {}

void WallDrip::enter_tree() {
    InkHazard::enter_tree();
    add_to_group(TELEGRAPHED_GROUP);
}

// The node stays at its starting point and only `fall_` grows, so the box has to add it. The box
// is 28 px tall, centred on the drop.
Rect2 WallDrip::hit_box() const {
    const Vec2 p = global_position();
    const float drop = p.y + fall_;
    return Rect2{Vec2{p.x - width_px / 2.0f, drop - 14.0f}, Vec2{width_px, 28.0f}};
}

void WallDrip::tick(float dt) {
    if (stage == Stage::DONE) return;
    if (stage == Stage::WARN) {
        clock_ += dt;
        if (clock_ >= warning_time) {
            stage = Stage::FALL;
            clock_ = 0.0f;
            fall_ = 0.0f;
        }
    } else {
        clock_ += dt;
        fall_ += fall_speed * dt;
        hit_hero(hit_box());
        // The drop's centre decides the landing. From y 44 to a floor at 288 it falls 244 px,
        // about 0.84 s at the default speed.
        if (global_position().y + fall_ >= floor_y) {
            stage = Stage::DONE;
            queue_free();
        }
    }
    queue_redraw();
}

void WallDrip::draw(Canvas& canvas) {
    // The distance down to the floor in local coordinates, held to at least 24 px so that the
    // guide, which starts at 16, keeps at least one dash.
    const float d = std::max(24.0f, floor_y - global_position().y);
    if (stage == Stage::WARN) {
        const float u = progress(clock_, warning_time);
        canvas.draw_circle(Vec2{0.0f, 6.0f}, 5.0f + 5.0f * u, DRIP_INK, 16);
        canvas.draw_circle_outline(Vec2{0.0f, 6.0f}, 5.0f + 5.0f * u, GOLD, 1.6f, 16);
        const Color guide = GUIDE.with_alpha(0.7f);
        for (float y = 16.0f; y < d; y += 12.0f) canvas.draw_line(Vec2{0.0f, y}, Vec2{0.0f, std::min(y + 6.0f, d)}, guide, 1.4f);
        canvas.draw_line(Vec2{-width_px / 2.0f, d}, Vec2{width_px / 2.0f, d}, GOLD, 2.0f);
    } else if (stage == Stage::FALL) {
        // Slightly smaller than the hit box: 1.1 px narrower on each side at the default width,
        // and 4 px shorter at the bottom.
        const Rect2 body{Vec2{-0.45f * width_px, fall_ - 14.0f}, Vec2{0.9f * width_px, 24.0f}};
        canvas.draw_rect(body, SLOT);
        canvas.draw_rect_outline(body, GOLD, 1.5f);
    }
}

// --- the tear ---

InkTear::InkTear() : InkHazard("InkTear") {}

void InkTear::tick(float dt) {
    if (is_queued_for_deletion()) return;
    age_ += dt;
    const Vec2 p = global_position() + vel * dt;
    set_global_position(p);
    const Rect2 box{p - Vec2{BOX / 2.0f, BOX / 2.0f}, Vec2{BOX, BOX}};
    // hit_hero() comes first because || stops at the first true test; placed after the bounds, it
    // would be skipped on a step that also leaves the arena.
    if (hit_hero(box) || p.x < arena_left - 24.0f || p.x > arena_right + 24.0f || p.y > floor_y + 12.0f ||
        p.y < ceiling_y - 24.0f || age_ > LIFETIME)
        queue_free();
    queue_redraw();
}

void InkTear::draw(Canvas& canvas) {
    canvas.draw_circle(Vec2{}, 6.5f, TEAR_INK, 16);
    canvas.draw_circle(Vec2{}, 3.0f, TEAR_CORE, 12);
    canvas.draw_circle_outline(Vec2{}, 6.5f, TEAR_RING, 1.5f, 16);
}

// --- the ring ---

PulseRing::PulseRing() : InkHazard("PulseRing") {}

// The band reaches thickness + 8 px to both sides of the radius: at radius 100 and thickness 10 it
// hurts from 82 to 118 px. A hero nearer the centre than that is no longer touched.
bool PulseRing::touches(Vec2 point) const { return std::fabs(point.distance_to(global_position()) - radius) <= thickness + 8.0f; }

void PulseRing::tick(float dt) {
    if (is_queued_for_deletion()) return;
    radius += speed * dt;
    if (LevelHero* h = player.get(); h && touches(h->global_position())) h->take_damage(damage, global_position().x);
    // The radius is the ring's only end, with no age limit or arena bound, so `speed` must stay
    // positive. The defaults give (340 - 16) / 175, about 1.85 s.
    if (radius >= max_radius) queue_free();
    queue_redraw();
}

void PulseRing::draw(Canvas& canvas) {
    // Both strokes have fixed widths, so changing `thickness` alters touches() but not the
    // picture.
    canvas.draw_circle_outline(Vec2{}, radius, RING_INK, 5.5f, 48);
    canvas.draw_circle_outline(Vec2{}, radius, GOLD, 2.0f, 48);
}

}  // namespace kelvo
