/*
 * Runs a stationary flame that hits shootable bodies overlapping its box and shrinks as it ages.
 * enter_tree() makes sure it has an attack id, then tick() ages it, strikes and finally frees it.
 * The same id and struck_ set serve its whole life, which is what limits a body to one burn.
 */
#include "game/cuadros/fauvo/weapon/flame_trail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {

constexpr Color FLAME{0.96f, 0.34f, 0.1f, 1.0f};
constexpr Color CORE{1.0f, 0.88f, 0.36f, 1.0f};
constexpr Color INK{0.22f, 0.06f, 0.04f, 1.0f};

}  // namespace

FlameTrail::FlameTrail() : Node2D("FlameTrail") { set_z_index(draw_order::world::SHOTS); }

void FlameTrail::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    queue_redraw();
}

void FlameTrail::tick(float dt) {
    // queue_free() need not remove the node at once, so a further step must neither strike nor
    // free it again.
    if (dead) return;
    age += dt;
    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        HitInfo hit;
        hit.kind = PIGMENT;
        hit.damage = DAMAGE;
        hit.attack_id = attack_id;
        hit.source = shooter;
        hit.pigment = PIGMENT;
        hit.direction = static_cast<float>(facing);
        strike_all(world->intersect_box(global_position(), SIZE, 0.0f, QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)),
                   struck_, hit);
    }
    // Checked after the strike, so the flame still burns in the step in which it expires.
    if (age >= LIFETIME) {
        dead = true;
        queue_free();
        return;
    }
    queue_redraw();
}

void FlameTrail::draw(Canvas& canvas) {
    const float u = std::min(1.0f, age / LIFETIME);
    const float fade = 1.0f - u;
    const float flicker = LevelHero::services_of(shooter.get())->reduce_motion() ? 0.0f : 2.5f * std::sin(24.0f * age);
    // Without flicker the height falls from 18 to 8.1 px. The base stays at y = 8, so the tip
    // sinks from -10 to about 0.
    const float h = (18.0f + flicker) * (0.45f + 0.55f * fade);
    const float w = 9.0f * (0.55f + 0.45f * fade);
    const std::array<Vec2, 5> outline{Vec2{-w, 8.0f}, Vec2{-0.6f * w, 8.0f - 0.6f * h}, Vec2{0.0f, 8.0f - h},
                                      Vec2{0.6f * w, 8.0f - 0.55f * h}, Vec2{w, 8.0f}};
    canvas.draw_polygon(outline, FLAME.with_alpha(0.88f * fade));
    const std::array<Vec2, 3> inner{Vec2{-0.5f * w, 8.0f}, Vec2{0.0f, 8.0f - 0.68f * h}, Vec2{0.5f * w, 8.0f}};
    canvas.draw_polygon(inner, CORE.with_alpha(0.95f * fade));
    canvas.draw_polyline(outline, INK.with_alpha(0.7f * fade), 1.2f, true);
}

}  // namespace kelvo
