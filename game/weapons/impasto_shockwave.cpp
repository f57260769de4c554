/*
 * Carries a short-lived striking box forward, fading as it goes. Tick moves the wave first and
 * then strikes at the new place, using one attack id and one struck set for its whole life, so
 * overlapping the same body on later steps does not hurt it again.
 */
#include "game/weapons/impasto_shockwave.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

ImpastoShockwave::ImpastoShockwave() : Node2D("ImpastoShockwave") { set_z_index(draw_order::world::SHOTS); }

void ImpastoShockwave::enter_tree() {
    attack_id_ = HitInfo::next_attack_id();
    add_to_group(GROUP);
    queue_redraw();
}

void ImpastoShockwave::physics_process(double dt) { tick(static_cast<float>(dt)); }

void ImpastoShockwave::tick(float dt) {
    if (is_queued_for_deletion()) return;
    age += dt;
    if (age >= LIFETIME) {
        queue_free();
        return;
    }
    // Nothing here asks about walls. At 60 steps a second it moves 4 px, well under the box's 18
    // px width, so successive boxes overlap and leave no gap.
    set_global_position(global_position() + Vec2{static_cast<float>(direction) * SPEED * dt, 0.0f});
    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        HitInfo hit;
        hit.kind = "melee";  // receivers count it as a spatula hit
        hit.damage = DAMAGE;
        hit.attack_id = attack_id_;
        hit.source = shooter;
        hit.direction = static_cast<float>(direction);
        strike_all(world->intersect_box(global_position(), SIZE, 0.0f, QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)),
                   struck_, hit);
    }
    queue_redraw();
}

void ImpastoShockwave::draw(Canvas& canvas) {
    // Opacity follows the life left: at 0.11 s of 0.22 s it is half.
    const float k = std::clamp(1.0f - age / LIFETIME, 0.0f, 1.0f);
    const float f = static_cast<float>(direction);
    const Vec2 pts[] = {{-4.0f * f, -14.0f}, {6.0f * f, -7.0f}, {9.0f * f, 0.0f}, {6.0f * f, 7.0f}, {-4.0f * f, 14.0f}};
    canvas.draw_polyline(pts, Color{0.55f, 0.32f, 0.08f, 0.9f * k}, 7.0f);
    canvas.draw_polyline(pts, Color{0.98f, 0.8f, 0.36f, 0.95f * k}, 3.2f);
}

}  // namespace kelvo
