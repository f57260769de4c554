#include "game/cuadros/musa_rota/weapon/esquirla_vitral.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {
constexpr Color GLASS[3] = {Color::from_rgba8(0x3a, 0x86, 0xff), Color::from_rgba8(0xec, 0x40, 0x7a),
                            Color::from_rgba8(0xff, 0xca, 0x4a)};
constexpr Color INK = Color::from_rgba8(0x18, 0x14, 0x22);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xf8, 0xe8);
}  // namespace

// --- the shard ---

EsquirlaShard::EsquirlaShard() : Node2D("EsquirlaShard") { set_z_index(draw_order::world::SHOTS); }

Color EsquirlaShard::glass() const { return GLASS[((color_variant % 3) + 3) % 3]; }

void EsquirlaShard::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    add_to_group(PROJECTILES_GROUP);
}

EsquirlaShard::Met EsquirlaShard::sweep(Vec2 from, Vec2 to) {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return Met::NOTHING;
    const float length = (to - from).length();
    QueryParams params = QueryParams::bodies_on(WORLD_MASK | TARGET_MASK, MAX_RESULTS);
    // Nearest first from the shard: of a target and a wall in the same step, the nearer decides,
    // so a target in front of a wall is struck and a target behind one is struck only when the
    // wall lies farther from the shard than the target's nearest point.
    params.has_origin = true;
    params.origin = from;
    const float angle = std::atan2(direction.y, direction.x);
    const auto hits = world->intersect_box((from + to) * 0.5f, Vec2{length + SWEEP_EXTRA, SWEEP_THICK}, angle, params);
    for (const QueryHit& h : hits) {
        if (Shootable* target = shootable_of(h)) {
            if (struck_.contains(target)) continue;
            HitInfo hit;
            hit.kind = PIGMENT;
            hit.damage = DAMAGE;
            hit.attack_id = attack_id;
            hit.source = shooter;
            hit.pigment = PIGMENT;
            hit.direction = std::fabs(direction.x) <= 0.01f ? 1.0f : (direction.x > 0.0f ? 1.0f : -1.0f);
            struck_.strike(*target, hit);
            return Met::TARGET;
        }
        return Met::WORLD;
    }
    return Met::NOTHING;
}

void EsquirlaShard::tick(float dt) {
    if (dead) return;
    age_ += dt;
    const float step = std::max(0.0f, std::min(SPEED * dt, RANGE_PX - travelled));
    const Vec2 from = global_position();
    const Vec2 to = from + direction * step;
    const Met met = sweep(from, to);
    if (met != Met::WORLD) set_global_position(to);
    travelled += step;
    if (met != Met::NOTHING || travelled >= RANGE_PX - 0.001f || age_ > MAX_AGE) {
        vanish();
        return;
    }
    queue_redraw();
}

void EsquirlaShard::vanish() {
    if (dead) return;
    dead = true;
    JuiceFx::on_projectile_impact(this, global_position(), -direction, 0);
    queue_free();
}

void EsquirlaShard::draw(Canvas& canvas) {
    if (dead) return;
    paint_kit::fill_outlined(canvas, paint_kit::kite(Vec2{}, direction, 9.0f, 3.8f, 7.0f), glass(), INK, 1.3f);
    canvas.draw_line(direction * -4.0f, direction * 6.5f, SHINE.with_alpha(0.85f), 1.2f);
}

// --- the weapon ---

EsquirlaVitralWeapon::EsquirlaVitralWeapon() : Node2D("EsquirlaVitralWeapon") {}

void EsquirlaVitralWeapon::enter_tree() {
    if (scheduled_ || spawned_ || !tree()) return;
    scheduled_ = true;
    // At the end of the frame, after the hero has placed the weapon.
    std::weak_ptr<void> alive = lifetime();
    tree()->call_deferred([this, alive] {
        if (!alive.expired()) spawn();
    });
}

void EsquirlaVitralWeapon::spawn() {
    if (spawned_) return;
    spawned_ = true;
    Node* host = parent();
    if (!host) {
        queue_free();
        return;
    }
    const float f = facing < 0 ? -1.0f : 1.0f;
    const Vec2 base{f, 0.0f};
    Vec2 origin = global_position();
    if (const auto* who = dynamic_cast<const Node2D*>(shooter.get()))
        origin = who->global_position() + Vec2{f * MUZZLE.x, MUZZLE.y};
    const int64_t first_id = HitInfo::next_attack_id();
    // The shared counter hands out one id per shard, so the three ids follow one another.
    for (int i = 0; i < 3; ++i) {
        auto shard = std::make_unique<EsquirlaShard>();
        shard->shooter = shooter;
        shard->direction = base.rotated(deg_to_rad(SPREAD_DEGREES[static_cast<size_t>(i)]));
        shard->attack_id = i == 0 ? first_id : HitInfo::next_attack_id();
        shard->color_variant = i;
        EsquirlaShard* added = host->add_child(std::move(shard));
        added->set_global_position(origin);
    }
    queue_free();
}

}  // namespace kelvo
