/*
 * Moves the shot by sweeping a turned box over the stretch it is about to cross, then either
 * strikes a target, stops at a wall or takes the step. physics_process() gathers the bodies in
 * that box and hands the first usable target to struck_, which delivers the hit. Hits, walls and
 * range all finish through end(), whose dead flag keeps the shot from acting again before the
 * queued free takes effect.
 */
#include "game/cuadros/dorada/mechanics/reflected_hero_shot.h"

#include <cmath>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

using dorada::ink;

ReflectedHeroShot::ReflectedHeroShot() : Node2D("ReflectedHeroShot") { set_z_index(draw_order::world::SHOTS); }

void ReflectedHeroShot::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    add_to_group(PROJECTILES_GROUP);
    queue_redraw();
}

void ReflectedHeroShot::physics_process(double delta) {
    if (dead) return;
    const float step = speed * static_cast<float>(delta);
    const Vec2 from = global_position();
    const Vec2 to = from + direction * step;
    bool walled = false;
    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        const float angle = std::atan2(direction.y, direction.x);
        // The box is centred on the middle of the step. At 1/60 s the shot moves about 6.3 px, so
        // the box is about 15.3 px long and 9 px wide, and a thin body between two positions is
        // not skipped.
        const std::vector<QueryHit> hits =
            world->intersect_box((from + to) * 0.5f, Vec2{step + 2.0f * RADIUS, 2.0f * RADIUS}, angle,
                                 QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_RESULTS));
        const Node* own_mirror = ignore_panel.get();
        for (const QueryHit& h : hits) {
            const Node* body = h.object ? h.object : static_cast<const Node*>(h.collider);
            if (own_mirror && body == own_mirror) continue;
            Shootable* target = shootable_of(h);
            if (!target || struck_.contains(target)) {
                // A wall just sets the flag, so a target later in the same results is still
                // struck.
                walled = true;
                continue;
            }
            HitInfo hit;
            hit.kind = HIT_KIND;
            hit.damage = damage;
            hit.attack_id = attack_id;
            hit.source = shooter;
            hit.pigment = pigment;
            // A nearly vertical shot counts as travelling right.
            hit.direction = std::fabs(direction.x) <= 0.01f || direction.x > 0.0f ? 1.0f : -1.0f;
            struck_.strike(*target, hit);
            // The first shootable body ends it, whatever it answered.
            end();
            return;
        }
    }
    if (!walled) set_global_position(to);
    travelled += step;
    // At 1/60 s steps the range runs out on the 54th step, at 342 px. A walled shot has not moved,
    // so its spark appears where the step began.
    if (walled || travelled >= MAX_DIST - 1e-3f) end();
    queue_redraw();
}

void ReflectedHeroShot::end() {
    if (dead) return;
    dead = true;
    JuiceFx::on_projectile_impact(this, global_position(), -direction, IMPACT_LEVEL);
    queue_free();
}

void ReflectedHeroShot::draw(Canvas& canvas) {
    canvas.draw_line(Vec2{}, direction * -14.0f, ink(0xf6c23a, 0.72f), 3.6f);
    canvas.draw_circle(Vec2{}, RADIUS, ink(0xffdf64));
    canvas.draw_circle(Vec2{}, 2.5f, ink(0xfffbe0));
}

}  // namespace kelvo
