/*
 * Adds a forecast to the walking of Creeper. Before moving, tick() probes the spot the anchor
 * would reach after one warning's travel; a block there keeps warn_t_ filled, and warn_t_ in turn
 * drives the creak, the wobble and the warning that draw() shows. The time step is scaled by the
 * grey cloud first, so movement and warning slow down together.
 */
#include "game/cuadros/grisalla/enemies/ancla_rodante.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color SPARK = Color::from_rgba8(0xf0, 0xd0, 0x70);
constexpr Color SPEED_LINE = Color::from_rgba8(0xe4, 0xe8, 0xee, 200);
}  // namespace

AnclaRodante::AnclaRodante() : Creeper("AnclaRodante") { frames = {SPRITE}; }

void AnclaRodante::setup() {
    Creeper::setup();
    telegraphs();
}

bool AnclaRodante::blocked_at(float probe_x) const {
    const Vec2 p = global_position();
    const float feet = p.y + size.y / 2.0f;
    // Two probes above the feet find walls, and a missing floor just below them counts as an edge.
    // With feet at 100 the low probes sit at 98 and 102.
    const bool wall = solid(Vec2{probe_x, p.y}) || solid(Vec2{probe_x, feet - 2.0f});
    return wall || !solid(Vec2{probe_x, feet + 2.0f});
}

void AnclaRodante::tick(float raw_dt) {
    const float dt = raw_dt * SombraGrisCloud::slow_factor_at(*this, global_position());
    t_ += dt;
    creak_t_ += dt;
    const float f = static_cast<float>(dir);
    // At speed 50, a warning of 0.6 s and a width of 20, the probe lies 30 + 10 + 2 = 42 px ahead
    // of the centre.
    const float ahead = global_position().x + f * (data->speed * warning_time + size.x / 2.0f + FORECAST_MARGIN);
    if (blocked_at(ahead)) {
        // Must be tested before warn_t_ is refilled below, since an empty warn_t_ is what marks a
        // new warning.
        if (warn_t_ <= 0.0f && creak_t_ >= CREAK_GAP) {
            services->sfx("erase_tell");
            creak_t_ = 0.0f;
        }
        warn_t_ = warning_time;
    } else {
        warn_t_ = std::max(0.0f, warn_t_ - dt);
    }
    // The forecast above used the old direction, so a failed step clears it, and the next tick
    // looks ahead afresh.
    if (!walk(dt)) {
        warn_t_ = 0.0f;
        services->sfx("hit_enemy");
    }
    // It warns while a turn is in sight.
    follow_warning(warn_t_ > 0.0f, dt);
    show_pose(SPRITE, dir > 0);
    if (sprite) {
        const float k = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
        // Full wobble while at least 0.25 s of warning remains, then it eases out. Width and
        // height change in opposite senses, by up to 6 percent.
        const float w = reduce_motion() ? 0.0f : 0.06f * std::sin(26.0f * t_) * std::min(4.0f * warn_t_, 1.0f);
        const float mirror = dir > 0 ? -1.0f : 1.0f;
        sprite->set_scale(Vec2{mirror * k * (1.0f + w), k * (1.0f - w)});
    }
    queue_redraw();
}

void AnclaRodante::draw(Canvas& canvas) {
    if (!is_warning()) return;
    const float f = static_cast<float>(dir);
    const Vec2 behind{-f * (size.x / 2.0f + 3.0f), -size.y / 2.0f};
    for (int k = 0; k < 3; ++k) {
        const float a = 12.0f * t_ + TAU * static_cast<float>(k) / 3.0f;
        canvas.draw_circle(behind + Vec2{2.0f * std::cos(a), 3.0f * std::sin(a)}, 1.2f, SPARK, 6);
    }
    const float front = f * (size.x / 2.0f + 1.0f);
    for (float up : {2.0f, 6.0f})
        canvas.draw_line(Vec2{front, size.y / 2.0f - up}, Vec2{front + f * 5.0f, size.y / 2.0f - up}, SPEED_LINE, 1.0f);
}

}  // namespace kelvo
