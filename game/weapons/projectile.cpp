#include "game/weapons/projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/fx/juice/juice_fx.h"
#include "game/weapons/impasto_puddle.h"

namespace kelvo {

namespace {

struct LevelLook {
    float radius;
    const char* kind;
    uint32_t rgb;
};
constexpr LevelLook LOOKS[3] = {
    {3.0f, "drop", 0x5fa8ff},
    {5.0f, "shot1", 0x8fd6ff},
    {8.0f, "shot2", 0xfff0b0},
};

Color rgb(uint32_t v, float a = 1.0f) {
    Color c = Color::from_rgba8(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
    c.a = a;
    return c;
}

}  // namespace

Projectile::Projectile() : Node2D("Projectile") {}

int Projectile::clamped_level() const { return level < 0 ? 0 : (level > 2 ? 2 : level); }
float Projectile::radius() const { return LOOKS[clamped_level()].radius; }
const char* Projectile::hit_kind() const { return LOOKS[clamped_level()].kind; }
Color Projectile::color() const { return rgb(LOOKS[clamped_level()].rgb); }

void Projectile::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group("projectiles");
    queue_redraw();
}

void Projectile::physics_process(double delta) {
    if (ended_) return;
    const float dt = static_cast<float>(delta);
    age_ += dt;
    const Vec2 from = global_position();
    const Vec2 to = from + direction * (speed * dt);
    const bool walled = sweep(from, to);
    if (!walled && !ended_) set_global_position(to);
    // Step times add up in float; the last step of a 1.2 s life must not count as one more.
    if (walled || age_ >= lifespan - 1e-5f) end();
    queue_redraw();
}

bool Projectile::sweep(Vec2 from, Vec2 to) {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return false;
    const float r = radius();
    // A box of the shot's width swept along the step's path covers the segment plus one radius
    // beyond each end, so a fast shot cannot step over a thin body. Toward shootable bodies it
    // reaches further down (TARGET_REACH_BELOW); the world is judged by the shot's own box alone.
    const float below = std::max(r, TARGET_REACH_BELOW);
    const Vec2 reach_centre = from + Vec2{0.0f, (below - r) * 0.5f};
    const SweepResult sw = world->sweep_box(reach_centre, Vec2{2.0f * r, r + below}, to - from,
                                            QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_OVERLAPS));
    bool world_near = false;
    for (const QueryHit& h : sw.hits) {
        Shootable* target = shootable_of(h);
        if (!target) {
            world_near = true;
            continue;
        }
        if (struck_.contains(target)) continue;
        HitInfo hit;
        hit.kind = hit_kind();
        hit.damage = damage;
        hit.attack_id = attack_id;
        hit.source = shooter;
        hit.direction = direction.x < 0.0f ? -1.0f : 1.0f;
        // Where the body stands is read before the hit: a receiver may free itself on it.
        auto* body = h.object ? dynamic_cast<Node2D*>(h.object) : static_cast<Node2D*>(h.collider);
        const Vec2 landing = body ? body->global_position() : global_position();
        struck_.strike(*target, hit);
        if (spawn_impasto_puddle && !puddle_spawned_) spawn_puddle(landing);
        if (!pierces()) {
            end();
            return false;
        }
    }
    // Only a solid body the reach met can stop the shot; whether the shot's own box meets one is
    // asked then, so a flight through open air stays one query a step.
    bool world_hit = false;
    if (world_near) {
        const SweepResult own = world->sweep_box(from, Vec2{2.0f * r, 2.0f * r}, to - from,
                                                 QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_OVERLAPS));
        for (const QueryHit& h : own.hits)
            if (!shootable_of(h)) world_hit = true;
    }
    if (world_hit && spawn_impasto_puddle && !puddle_spawned_) spawn_puddle(from);
    return world_hit && !ended_;
}

void Projectile::spawn_puddle(Vec2 origin) {
    puddle_spawned_ = true;
    if (!parent()) return;
    Vec2 at = origin;
    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        if (auto ray = world->cast_ray(origin, origin + Vec2{0.0f, PUDDLE_PROBE}, QueryParams::bodies_on(WORLD_MASK)))
            at = ray->point;
    }
    ImpastoPuddle::spawn_at(parent(), at, shooter);
}

void Projectile::end() {
    if (ended_) return;
    ended_ = true;
    finished.emit(this);
    JuiceFx::on_projectile_impact(this, global_position(), -direction, clamped_level());
    queue_free();
}

void Projectile::draw(Canvas& canvas) {
    const float r = radius();
    const int lv = clamped_level();
    JuiceFx::draw_projectile_glow(canvas, r, direction, lv);
    Color c = color();
    canvas.draw_circle(Vec2{}, r, c);
    canvas.draw_circle(Vec2{}, 0.55f * r, Color{1.0f, 1.0f, 1.0f, 0.85f});
    c.a = 0.55f;
    canvas.draw_line(Vec2{}, -direction * (r * (2.0f + 2.0f * static_cast<float>(lv))), c, 1.4f * r);
}

}  // namespace kelvo
