/*
 * Throws a fan of paint dots that steer towards nearby targets. The weapon node lives just long
 * enough to place the dots in the room and then frees itself. Each dot turns a little towards the
 * nearest target every step, sweeps the stretch ahead for hits, and ends on a wall, an accepted
 * hit or the end of its lifetime. The dead_ flag keeps a finished dot from acting again before it
 * is freed.
 */
#include "game/cuadros/puntillista/weapon/lluvia_puntos_weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"
#include "game/core/hit_info.h"
#include "game/enemies/enemy_base.h"
#include "game/fx/juice/juice_fx.h"
#include "game/weapons/shootable.h"

namespace kelvo {

namespace {
constexpr float PI_F = 3.14159265358979f;
constexpr std::array<Color, 4> PALETTE = {Color::from_rgba8(0x28, 0x86, 0xe8), Color::from_rgba8(0xf6, 0xe8, 0x4c),
                                          Color::from_rgba8(0xf8, 0x8c, 0x28), Color::from_rgba8(0xe6, 0x3e, 0x8c)};
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfe, 0xf0);

// Brings an angle into the range from -pi up to pi, so a turn takes the short way round. From -170
// to 170 degrees the raw difference is 340, which becomes -20. fmod keeps the sign of its input,
// hence the correction below zero.
float wrap_angle(float a) {
    a = std::fmod(a + PI_F, 2.0f * PI_F);
    if (a < 0.0f) a += 2.0f * PI_F;
    return a - PI_F;
}
}  // namespace

LluviaDot::LluviaDot() : Node2D("LluviaDot") { set_z_index(draw_order::world::FX); }

void LluviaDot::enter_tree() {
    // Zero means no id was given; dots from throw_dots arrive with theirs already set.
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(SHOTS_GROUP);
    add_to_group(GROUP);
    queue_redraw();
}

Node2D* LluviaDot::nearest_target() const {
    const SceneTree* t = tree();
    if (!t) return nullptr;
    const Node* own = shooter.get();
    const Vec2 here = global_position();
    Node2D* best = nullptr;
    float best_d = SEEK_RADIUS;
    for (Node* n : t->nodes_in_group(EnemyBase::TARGETS_GROUP)) {
        if (!n || n == own || n->is_queued_for_deletion()) continue;
        auto* n2 = dynamic_cast<Node2D*>(n);
        const auto* s = dynamic_cast<const Shootable*>(n);
        if (!n2 || !s || !s->alive() || !s->can_be_hurt()) continue;
        const float d = here.distance_to(n2->global_position());
        // Distance alone decides, with no look at walls in between. The limit itself is out of
        // reach, and of two equally near targets the first one found stays.
        if (d < best_d) {
            best_d = d;
            best = n2;
        }
    }
    return best;
}

void LluviaDot::step(float dt) {
    if (dead_) return;
    age_ += dt;
    if (const Node2D* target = nearest_target()) {
        const Vec2 to = target->global_position() - global_position();
        // Within 2 pixels of the target the angle to it would swing wildly, so the dot just keeps
        // its course.
        if (to.length_squared() > 4.0f) {
            const float current = direction.angle();
            const float diff = std::clamp(wrap_angle(to.angle() - current), -MAX_TURN_RATE * dt, MAX_TURN_RATE * dt);
            direction = Vec2::from_angle(current + diff);
        }
    }
    const Vec2 from = global_position();
    const Vec2 to = from + direction * (SPEED * dt);
    const bool world = sweep(from, to);
    // When a hit is accepted, sweep ends the dot and returns false, the same answer as for a free
    // path. Only dead_ tells the two apart.
    if (dead_) return;
    if (!world) set_global_position(to);
    if (world || age_ >= LIFETIME) {
        vanish();
        return;
    }
    queue_redraw();
}

bool LluviaDot::sweep(Vec2 from, Vec2 to) {
    const PhysicsWorld* physics = PhysicsWorld::of(*this);
    if (!physics) return false;
    // The box covers the whole step plus a radius at each end, so a fast dot cannot jump over
    // something thin.
    const float length = from.distance_to(to) + 2.0f * RADIUS;
    const auto hits = physics->intersect_box((from + to) * 0.5f, Vec2{length, 2.0f * RADIUS}, direction.angle(),
                                             QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_RESULTS));
    const Node* own = shooter.get();
    bool world = false;
    for (const QueryHit& h : hits) {
        const Node* object = h.object ? h.object : h.collider;
        if (!object || object == own) continue;
        Shootable* target = shootable_of(h);
        if (!target) {
            // The loop goes on after a wall, so a target touched in the same step is still offered
            // the hit.
            world = true;
            continue;
        }
        // Each target is asked once per dot. One that refuses the hit is passed through and not
        // asked again while the dot overlaps it on later steps.
        if (!offered_.insert(target).second) continue;
        HitInfo hit;
        hit.kind = "pigment";
        hit.pigment = PIGMENT;
        hit.damage = damage;
        hit.attack_id = attack_id;
        hit.source = shooter;
        hit.direction = direction.x < 0.0f ? -1.0f : 1.0f;
        if (target->take_hit(hit)) {
            vanish();
            return false;
        }
    }
    return world;
}

void LluviaDot::vanish() {
    if (dead_) return;
    dead_ = true;
    JuiceFx::on_projectile_impact(this, global_position(), -direction, 0);
    queue_free();
}

void LluviaDot::draw(Canvas& canvas) {
    if (dead_) return;
    // The double remainder keeps the index in range for negative variants as well: -1 gives 3.
    const Color c = PALETTE[static_cast<size_t>(((color_variant % 4) + 4) % 4)];
    canvas.draw_circle(direction * -9.0f, 0.35f * RADIUS, c.with_alpha(0.3f), 8);
    canvas.draw_circle(direction * -5.0f, 0.6f * RADIUS, c.with_alpha(0.55f), 8);
    canvas.draw_circle(Vec2{}, RADIUS + 1.8f, c.with_alpha(0.35f), 14);
    canvas.draw_circle(Vec2{}, RADIUS, c, 14);
    canvas.draw_circle(Vec2{-0.8f, -0.8f}, 0.45f * RADIUS, SHINE, 8);
}

LluviaPuntosWeapon::LluviaPuntosWeapon() : Node2D("LluviaPuntosWeapon") {}

void LluviaPuntosWeapon::enter_tree() {
    SceneTree* t = tree();
    if (!t || thrown_) return;
    // The hero places the node after adding it: the fan leaves from where it was placed.
    WeakRef<LluviaPuntosWeapon> self(this);
    // The node may be freed before the deferred call runs, so the call holds it weakly.
    t->call_deferred([self] {
        if (LluviaPuntosWeapon* w = self.get()) w->throw_dots();
    });
}

void LluviaPuntosWeapon::throw_dots() {
    if (thrown_) return;
    thrown_ = true;
    Node* room = parent();
    if (!room) {
        queue_free();
        return;
    }
    const Vec2 base{static_cast<float>(facing), 0.0f};
    Vec2 origin = global_position();
    // With a shooter in the scene the fan leaves from its muzzle, mirrored by facing; otherwise it
    // leaves from the weapon's own place.
    if (const auto* s = dynamic_cast<const Node2D*>(shooter.get()))
        origin = s->global_position() + Vec2{static_cast<float>(facing) * MUZZLE.x, MUZZLE.y};
    for (size_t i = 0; i < SPREAD_DEGREES.size(); ++i) {
        auto dot = std::make_unique<LluviaDot>();
        dot->shooter = shooter;
        dot->direction = base.rotated(SPREAD_DEGREES[i] * PI_F / 180.0f);
        // Each dot its own attack, fresh from the shared counter: no later attack ever shares one.
        dot->attack_id = HitInfo::next_attack_id();
        dot->color_variant = static_cast<int>(i);
        // The dots become children of the room, not of this node, so they outlive the queue_free
        // below.
        LluviaDot* d = room->add_child(std::move(dot));
        d->set_global_position(origin);
    }
    queue_free();
}

}  // namespace kelvo
