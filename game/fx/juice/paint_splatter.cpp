/*
 * Rolls all droplets once on entering the tree, then works out each frame from the age alone, so
 * drawing changes no droplet. The colours, count, speeds and spread must therefore be set before
 * the node is added.
 */
#include "game/fx/juice/paint_splatter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/core/rng.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/core/settings.h"
#include "game/fx/juice/impact_spark.h"

namespace kelvo {

namespace {

Color alpha(Color c, float a) { return c.with_alpha(std::clamp(a, 0.0f, 1.0f)); }

}  // namespace

PaintSplatter::PaintSplatter() : BriefEffect("PaintSplatter", 0.34f) {}

void PaintSplatter::enter_tree() {
    // Entering the tree again keeps the first droplets.
    if (set_up_) return;
    set_up_ = true;
    set_z_index(draw_order::world::FX);
    calm_ = Settings::motion_reduced(this);
    uint64_t s = 0;
    if (seed) {
        s = *seed;
    } else {
        const Vec2 p = global_position();
        // The bits of x fill the high half and those of y the low half; 16 clock bits are mixed in
        // so that sprays at one spot differ over time.
        s = (static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x)) << 32) ^ std::bit_cast<uint32_t>(p.y);
        s ^= (juice_clock_entropy(*this) & 0xffffu) << 16;
    }
    Rng rng(s);
    const float base =
        direction.length_squared() > 0.001f ? std::atan2(direction.y, direction.x) : -std::numbers::pi_v<float> / 2.0f;
    const int n = std::clamp(count, MIN_DROPS, MAX_DROPS);
    drops_.clear();
    drops_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The order of random calls is part of the result: moving one changes the spray a given
        // seed yields.
        const float a = base + rng.randf_range(-spread, spread);
        const float speed = rng.randf_range(speed_min, speed_max);
        Drop d;
        d.radius = rng.randf_range(1.4f, 3.6f);
        d.color = rng.randf() < 0.22f ? accent_color : color;
        const Vec2 dir{std::cos(a), std::sin(a)};
        d.rest = dir * rng.randf_range(2.0f, 7.0f);
        d.velocity = dir * speed;
        drops_.push_back(d);
    }
    queue_redraw();
}

void PaintSplatter::draw(Canvas& c) {
    const float t = life_fraction();
    // Halfway through life this is 0.5 * 0.825, about 0.41.
    const float fade = (1.0f - t) * (1.0f - 0.35f * t);
    if (calm_) {
        for (const Drop& d : drops_) c.draw_circle(d.rest, d.radius * (1.0f - 0.35f * t), alpha(d.color, 0.65f * fade));
        return;
    }
    const float drag = 1.0f - 0.35f * t;
    for (const Drop& d : drops_) {
        const Vec2 pos = d.velocity * (age_ * drag) + Vec2{0.0f, gravity * age_ * age_ * 0.5f};
        const Vec2 vel = d.velocity * drag + Vec2{0.0f, gravity * age_};
        const float speed = vel.length();
        // The tail is 0.032 of the speed, at most 9 px: speed 100 gives 3.2. The zero test avoids
        // a division by zero.
        const Vec2 tail = speed > 0.0f ? pos - vel / speed * std::min(speed * 0.032f, 9.0f) : pos;
        const float r = d.radius * (1.0f - 0.45f * t);
        c.draw_line(tail, pos, alpha(d.color, 0.65f * fade), 1.15f * r);
        c.draw_circle(pos, r, alpha(d.color, 0.92f * fade));
        // Drops that have shrunk to a radius of 2 or less lose their highlight.
        if (r > 2.0f) c.draw_circle(pos + Vec2{-0.5f, -0.5f}, 0.38f * r, Color{1.0f, 0.98f, 0.92f, 0.6f * fade});
    }
}

}  // namespace kelvo
