/*
 * Flies the leaf in one tick(): it ages, steers toward the thrower if returning, sweeps a box over
 * the step, strikes what it finds, then bounces or moves on. Turning back, by range or by wall,
 * goes through new_leg(), so bodies cut on the way out can be cut again on the way home. Drops are
 * cut last, around the leaf's new place. Catching, lifetime and a wall with no bounces left all
 * finish in end().
 */
#include "game/cuadros/dorada/weapon/hoja_oro_leaf.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/level_hero.h"

namespace kelvo {

using dorada::ink;

HojaOroLeaf::HojaOroLeaf() : Node2D("HojaOroLeaf") { set_z_index(draw_order::world::SHOTS); }

void HojaOroLeaf::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    add_to_group(PROJECTILES_GROUP);
    queue_redraw();
}

// Clearing the set lets this leaf strike the same bodies again, and the fresh id makes the return
// a new attack for a body that remembers the last id, as MirrorPanel does.
void HojaOroLeaf::new_leg() {
    struck_.clear();
    attack_id = HitInfo::next_attack_id();
}

void HojaOroLeaf::tick(float dt) {
    if (dead) return;
    age += dt;
    if (age >= MAX_LIFETIME - 1e-4f) {
        end();
        return;
    }
    if (returning) {
        // If the thrower is gone, the leaf keeps its heading until a wall or its lifetime ends it.
        if (const auto* who = dynamic_cast<const Node2D*>(shooter.get())) {
            const Vec2 to_hero = who->global_position() - global_position();
            // The catch is tested before steering, so the vector normalised below is longer than
            // 14 px and cannot be zero.
            if (to_hero.length() <= CATCH_RADIUS) {
                end();
                return;
            }
            const Vec2 want = to_hero.normalized();
            // At 1/60 s the heading moves about 16% of the way to the wanted one. The cap at 1
            // stops a long step from overshooting.
            const Vec2 turned = direction + (want - direction) * std::min(1.0f, HOMING * dt);
            // Opposite headings can cancel out in the blend; the old heading is then kept, as a
            // zero vector has no direction.
            if (turned.length_squared() > 1e-8f) direction = turned.normalized();
        }
    }

    const float step = SPEED * dt;
    const Vec2 from = global_position();
    const Vec2 to = from + direction * step;
    bool walled = false;
    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        HitInfo hit;
        hit.kind = PIGMENT;
        hit.damage = DAMAGE;
        hit.attack_id = attack_id;
        hit.source = shooter;
        hit.pigment = PIGMENT;
        hit.direction = std::fabs(direction.x) <= 0.01f || direction.x > 0.0f ? 1.0f : -1.0f;
        const float angle = std::atan2(direction.y, direction.x);
        const std::vector<QueryHit> hits =
            world->intersect_box((from + to) * 0.5f, Vec2{step + 2.0f * RADIUS, 2.0f * RADIUS}, angle,
                                 QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_RESULTS));
        // A wall does not stop the loop, so shootable bodies in the same box are still struck
        // before the bounce is handled.
        for (const QueryHit& h : hits) {
            Shootable* target = shootable_of(h);
            if (!target) {
                walled = true;
                continue;
            }
            struck_.strike(*target, hit);  // once per leg; the answer does not stop it
        }
    }

    if (walled) {
        if (bounces_left <= 0) {
            end();
            return;
        }
        --bounces_left;
        // A level flight (1, 0) becomes about (-0.94, -0.33) after normalising, while a steeper
        // one such as (0.6, 0.8) goes straight back as (-0.6, -0.8).
        const float up = std::fabs(direction.y) < 0.2f ? -BOUNCE_LIFT : -direction.y;
        direction = Vec2{-direction.x, up}.normalized();
        returning = true;
        new_leg();
        LevelHero::services_of(shooter.get())->sfx("hit_enemy");
        JuiceFx::on_projectile_impact(this, global_position(), direction, 1);
        // The push starts from the step's beginning, because the swept end may lie inside the
        // wall.
        set_global_position(from + direction * BOUNCE_PUSH);
    } else {
        set_global_position(to);
        travelled += step;
        // The returning test keeps the leaf from turning round twice. Reaching the range uses up
        // no bounce, so a leaf that turned here can still bounce once on the way home.
        if (!returning && travelled >= OUT_RANGE - 1e-3f) {
            returning = true;
            direction = -direction;
            new_leg();
        }
    }
    cut_drops();
    queue_redraw();
}

void HojaOroLeaf::cut_drops() {
    SceneTree* t = tree();
    if (!t) return;
    const Vec2 at = global_position();
    for (Node* n : t->nodes_in_group(DROPS_GROUP)) {
        auto* drop = dynamic_cast<Node2D*>(n);
        if (!drop || drop->is_queued_for_deletion()) continue;
        // The distance is between centres: 7 + 8 = 15 px.
        if ((drop->global_position() - at).length() <= RADIUS + DROP_REACH) drop->queue_free();
    }
}

void HojaOroLeaf::end() {
    if (dead) return;
    dead = true;
    JuiceFx::on_projectile_impact(this, global_position(), -direction, 0);
    queue_free();
}

void HojaOroLeaf::draw(Canvas& canvas) {
    const float spin = LevelHero::services_of(shooter.get())->reduce_motion() ? 0.0f : age * 20.0f;
    const Vec2 f{std::cos(spin), std::sin(spin)};
    // s is f turned a quarter, so the outline built from the two spins as one rigid shape.
    const Vec2 s{-f.y, f.x};
    const std::array<Vec2, 6> leaf{f * 10.0f, s * 4.5f + f * 2.0f,  f * -8.0f + s * 6.5f,
                                   f * -3.0f, f * -8.0f - s * 6.5f, s * -4.5f + f * 2.0f};
    canvas.draw_polygon(leaf, ink(0xf0c438));
    canvas.draw_polyline(leaf, ink(0x382008), 1.4f, true);
    canvas.draw_line(f * -3.0f, f * 8.5f, ink(0xfffbe0, 0.92f), 1.5f);
}

}  // namespace kelvo
