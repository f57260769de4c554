/*
 * Draws a burst whose droplets are picked once, in enter_tree(), and then placed purely by age
 * over life. process() advances the age and frees the node when its life is up.
 */
#include "game/enemies/splash.h"

#include <cmath>
#include <cstdint>

#include "engine/core/rng.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

Splash::Splash() : Node2D("Splash") { set_z_index(draw_order::world::SPLASHES); }

void Splash::enter_tree() {
    if (seeded_) return;
    seeded_ = true;
    const Vec2 at = global_position();
    // The position must be set before the splash enters the tree, since the seed is read here. The
    // signed step matters: converting a float of -1 or less straight to an unsigned integer is
    // undefined.
    Rng rng(static_cast<uint64_t>(static_cast<int64_t>(at.x * 7.0f + at.y * 13.0f)));
    for (Droplet& d : droplets_) {
        d.direction = Vec2::from_angle(rng.randf_range(ANGLE_MIN, ANGLE_MAX));
        d.speed = rng.randf_range(SPEED_MIN, SPEED_MAX);
        d.radius = rng.randf_range(RADIUS_MIN, RADIUS_MAX);
    }
    queue_redraw();
}

Vec2 Splash::droplet_offset(int i) const {
    if (services->reduce_motion()) return Vec2{};
    const float t = age_ / life;
    const Droplet& d = droplets_[static_cast<size_t>(i)];
    // Halfway through, a droplet flying straight up at speed 60 has risen 30 px and fallen 15, so
    // it is 15 px above the centre.
    return d.direction * d.speed * t + Vec2{0.0f, FALL * t * t};
}

void Splash::process(double dt) {
    age_ += static_cast<float>(dt);
    if (age_ >= life) {
        queue_free();
        return;
    }
    queue_redraw();
}

void Splash::draw(Canvas& canvas) {
    const float t = std::clamp(age_ / life, 0.0f, 1.0f);
    Color c = color;
    c.a = 1.0f - t;
    for (int i = 0; i < DROPLETS; ++i)
        canvas.draw_circle(droplet_offset(i), droplets_[static_cast<size_t>(i)].radius * (1.0f - t / 2.0f), c, 12);
    c.a = 0.8f * (1.0f - t);
    canvas.draw_circle(Vec2{}, CENTRE_RADIUS * (1.0f - t), c, 16);
}

}  // namespace kelvo
