/*
 * Carries a dash from its first frame to its end, moving the hero and hitting whatever lies along
 * the way. enter_tree() starts it once, then each tick() renews the hero's speed, follows the
 * hero's position, sweeps the stretch covered and drops flames at intervals. The sweeps share one
 * attack id and one struck_ set, so the dash counts as a single attack. The endings in tick() go
 * through finish(), which gives the hero back a normal speed.
 */
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/fauvo/weapon/flame_trail.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {

constexpr Color OUTER{0.95f, 0.32f, 0.1f, 0.84f};
constexpr Color CORE{1.0f, 0.9f, 0.36f, 0.92f};
constexpr Color INK = Color::from_rgba8(0x2a, 0x0b, 0x06);

}  // namespace

LlamaSalvaje::LlamaSalvaje() : Node2D("LlamaSalvaje") { set_z_index(draw_order::world::HERO); }

// Null when there is no shooter or it is not a LevelHero; callers then take the path without a
// hero.
LevelHero* LlamaSalvaje::hero() const { return dynamic_cast<LevelHero*>(shooter.get()); }

void LlamaSalvaje::enter_tree() {
    // Entering the tree again must not restart the dash, renew the invulnerability or draw a new
    // attack id.
    if (started_) return;
    started_ = true;
    attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    if (LevelHero* h = hero()) {
        set_global_position(h->global_position());
        h->facing = facing;
        h->raise_invulnerability(DURATION + AFTER_GRACE);
        h->set_velocity(Vec2{static_cast<float>(facing) * DASH_SPEED, 0.0f});
    }
    // Read after the move onto the hero, since travelled is measured from here.
    start_x_ = global_position().x;
    LevelHero::services_of(shooter.get())->sfx("dash", DASH_PITCH);
    leave_flame();
    queue_redraw();
}

void LlamaSalvaje::tick(float dt) {
    if (dead) return;
    elapsed += dt;
    flame_acc_ += dt;
    // The position of the previous step; the sweep needs it before the weapon moves on.
    const Vec2 from = global_position();
    if (LevelHero* h = hero()) {
        if (h->in_hurt_state()) {
            finish();
            return;
        }
        h->facing = facing;
        h->set_velocity(Vec2{static_cast<float>(facing) * DASH_SPEED, 0.0f});
        set_global_position(h->global_position());
        travelled = std::fabs(global_position().x - start_x_);
        if (elapsed > WALL_GRACE && h->is_on_wall()) {
            // Sweep before ending, or bodies passed in this last step would be missed.
            sweep(from, global_position());
            finish();
            return;
        }
    } else {
        const float step = static_cast<float>(facing) * DASH_SPEED * dt;
        set_global_position(from + Vec2{step, 0.0f});
        travelled += std::fabs(step);
    }
    sweep(from, global_position());
    if (flame_acc_ >= TRAIL_INTERVAL) {
        // Subtracting keeps the remainder, so the spacing does not drift with the step length.
        // With steps of 1/60 s, flames fall on steps 4, 8 and 12, after the one left at the start.
        flame_acc_ -= TRAIL_INTERVAL;
        leave_flame();
    }
    if (elapsed >= DURATION) {
        finish();
        return;
    }
    queue_redraw();
}

void LlamaSalvaje::sweep(Vec2 from, Vec2 to) {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return;
    const Vec2 d = to - from;
    HitInfo hit;
    hit.kind = PIGMENT;
    hit.damage = DAMAGE;
    hit.attack_id = attack_id;
    hit.source = shooter;
    hit.pigment = PIGMENT;
    hit.direction = static_cast<float>(facing);
    // Grown by the move and centred on its midpoint, the box covers both ends: a 7 px step gives a
    // width of 43, leaving no gap between steps.
    const Vec2 box{HIT_SIZE.x + std::fabs(d.x), HIT_SIZE.y + std::fabs(d.y)};
    strike_all(world->intersect_box((from + to) * 0.5f, box, 0.0f, QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)), struck_,
               hit);
}

void LlamaSalvaje::leave_flame() {
    Node* host = parent();
    if (!host) return;
    auto flame = std::make_unique<FlameTrail>();
    flame->shooter = shooter;
    flame->facing = facing;
    flame->attack_id = HitInfo::next_attack_id();
    // A sibling rather than a child, so the flame stays where it was left and outlives the weapon.
    FlameTrail* added = host->add_child(std::move(flame));
    added->set_global_position(global_position() + Vec2{FLAME_OFFSET.x * static_cast<float>(facing), FLAME_OFFSET.y});
    ++trails_spawned;
}

void LlamaSalvaje::finish() {
    if (dead) return;
    dead = true;
    if (LevelHero* h = hero()) {
        const float run = h->run_speed();
        Vec2 v = h->velocity();
        // Cuts the dash speed to running speed in either direction; vertical speed is kept.
        v.x = std::clamp(v.x, -run, run);
        h->set_velocity(v);
    }
    queue_free();
}

void LlamaSalvaje::draw(Canvas& canvas) {
    const float f = static_cast<float>(facing);
    const float w = LevelHero::services_of(shooter.get())->reduce_motion() ? 0.0f : 3.0f * std::sin(42.0f * elapsed);
    const std::array<Vec2, 6> outer{Vec2{24.0f * f, 0.0f},  Vec2{8.0f * f, -18.0f - w}, Vec2{-26.0f * f, -10.0f},
                                    Vec2{-18.0f * f, 0.0f}, Vec2{-26.0f * f, 10.0f},    Vec2{8.0f * f, 18.0f + w}};
    canvas.draw_polygon(outer, OUTER);
    const std::array<Vec2, 4> core{Vec2{18.0f * f, 0.0f}, Vec2{4.0f * f, -10.0f}, Vec2{-14.0f * f, 0.0f}, Vec2{4.0f * f, 10.0f}};
    canvas.draw_polygon(core, CORE);
    canvas.draw_polyline(outer, INK, 1.4f, true);
}

}  // namespace kelvo
