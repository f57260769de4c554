/*
 * Slows the hero while his centre lies within radius of the node, and fades away over duration.
 * tick() compares where he stands with applied and writes his move scale on a change alone, so
 * applied records that full speed is still owed to him. release() pays it back, from tick() when
 * the fog runs out or from exit_tree() on an earlier removal.
 */
#include "game/cuadros/grisalla/boss/niebla_grisalla.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {
constexpr Color PUFF{0.55f, 0.57f, 0.61f, 1.0f};
constexpr Color RIM{0.22f, 0.23f, 0.26f, 1.0f};
}  // namespace

NieblaGrisalla::NieblaGrisalla() : Node2D("NieblaGrisalla") { set_z_index(draw_order::world::SHOTS); }

void NieblaGrisalla::enter_tree() { add_to_group(GROUP); }

void NieblaGrisalla::exit_tree() { release(); }

void NieblaGrisalla::release() {
    // A repeat call does nothing, as when exit_tree() follows the release already made in tick().
    if (!applied) return;
    applied = false;
    if (LevelHero* h = player.get()) h->set_move_scale(1.0f);
}

void NieblaGrisalla::tick(float dt) {
    if (done) return;
    age += dt;
    if (LevelHero* h = player.get()) {
        const bool inside = covers(h->global_position());
        if (inside != applied) {
            applied = inside;
            h->set_move_scale(inside ? slow : 1.0f);
        }
    }
    if (age >= duration) {
        done = true;
        release();
        queue_free();
        return;
    }
    const int stepnow = static_cast<int>(std::floor(20.0f * age));
    if (stepnow != drawn_step_) {
        drawn_step_ = stepnow;
        queue_redraw();
    }
}

void NieblaGrisalla::draw(Canvas& canvas) {
    const float fade = std::clamp(1.0f - age / std::max(duration, 0.01f), 0.0f, 1.0f);
    for (int k = 0; k < 3; ++k) {
        const float a = TAU * static_cast<float>(k) / 3.0f + 0.4f * age;
        // Puffs centred 0.4 of the radius out and 0.48 wide reach 0.88 of it: 52.8 px at radius
        // 60, just inside the circle that slows.
        const Vec2 c = Vec2{std::cos(a), std::sin(a)} * (0.4f * radius);
        canvas.draw_circle(c, 0.48f * radius, PUFF.with_alpha(0.44f * fade), 24);
        canvas.draw_circle_outline(c, 0.48f * radius, RIM.with_alpha(0.5f * fade), 1.2f, 24);
    }
}

}  // namespace kelvo
