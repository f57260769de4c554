/*
 * Slows what lies inside a drifting circle by two routes: callers of slow_factor_at get a factor
 * to apply themselves, while shots have their motion scaled here. Each tick first hands back the
 * motions kept in held_, then ages and moves the cloud and takes hold of the shots now inside.
 * Expiry and leaving the tree both go through give_back, so a shot does not stay slow once its
 * cloud is gone.
 */
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/enemy_wave.h"
#include "game/core/draw_order.h"
#include "game/enemies/enemy_drop.h"

namespace kelvo {

namespace {
constexpr Color PUFF{0.52f, 0.54f, 0.58f, 1.0f};
constexpr Color RIM{0.2f, 0.21f, 0.24f, 1.0f};
constexpr Color PALE{0.72f, 0.73f, 0.76f, 1.0f};
constexpr Color REACH = Color::from_rgba8(0xd8, 0xdc, 0xe2);
struct Puff {
    Vec2 at;
    float radius;
};
constexpr std::array<Puff, 5> PUFFS{
    {{{-16.0f, 2.0f}, 15.0f}, {{0.0f, -4.0f}, 19.0f}, {{16.0f, 2.0f}, 15.0f}, {{-7.0f, 8.0f}, 13.0f}, {{8.0f, 8.0f}, 13.0f}}};
}  // namespace

SombraGrisCloud::SombraGrisCloud() : Node2D("SombraGrisCloud") { set_z_index(draw_order::world::SHOTS); }

SombraGrisCloud::~SombraGrisCloud() = default;

void SombraGrisCloud::enter_tree() {
    add_to_group(GROUP);
    if (Node* who = shooter.get()) {
        // Read once, on entering the tree, so a later turn of the hero does not steer the cloud.
        // The shooter must therefore be set before the cloud is added. A facing of 0 counts as 1.
        if (const auto* hero = dynamic_cast<const LevelHero*>(who)) facing = hero->facing >= 0 ? 1 : -1;
    }
}

void SombraGrisCloud::exit_tree() { give_back(); }

float SombraGrisCloud::slow_factor_at(const Node& asker, Vec2 point) {
    const SceneTree* t = asker.tree();
    if (!t) return 1.0f;
    for (Node* n : t->nodes_in_group(GROUP)) {
        const auto* cloud = dynamic_cast<const SombraGrisCloud*>(n);
        // Returning at the first match keeps the factor at 0.35 where two clouds overlap, not 0.35
        // × 0.35. A dead cloud may still be in the group while it awaits deletion, hence the flag.
        if (cloud && !cloud->dead && (point - cloud->global_position()).length() <= RADIUS) return SLOW;
    }
    return 1.0f;
}

bool SombraGrisCloud::holds(const Node* shot) const {
    return std::any_of(held_.begin(), held_.end(), [shot](const Held& h) { return h.node.get() == shot; });
}

bool SombraGrisCloud::held_elsewhere(const Node* shot) const {
    if (!tree()) return false;
    for (Node* n : tree()->nodes_in_group(GROUP)) {
        const auto* other = dynamic_cast<const SombraGrisCloud*>(n);
        if (other && other != this && other->holds(shot)) return true;
    }
    return false;
}

void SombraGrisCloud::give_back() {
    // The weak reference guards the raw shot pointer beside it, which is used only while the node
    // still exists.
    for (const Held& h : held_)
        if (h.node.get()) h.shot->set_slowable_motion(h.motion);
    held_.clear();
}

void SombraGrisCloud::vanish() {
    dead = true;
    give_back();
    queue_free();
}

void SombraGrisCloud::tick(float dt) {
    if (dead) return;
    age += dt;
    // Must precede the scan: a shot still in held_ would be skipped there and stay slow even after
    // leaving the circle. A motion of 100 goes to 35, back to 100, then to 35 again.
    give_back();
    if (age >= LIFE) {
        vanish();
        return;
    }
    set_position(position() + Vec2{static_cast<float>(facing) * DRIFT * dt, 0.0f});
    if (SceneTree* t = tree()) {
        const Vec2 centre = global_position();
        for (const char* group : {EnemyDrop::GROUP, EnemyWave::GROUP}) {
            for (Node* n : t->nodes_in_group(group)) {
                if (!n || n->is_queued_for_deletion()) continue;
                auto* body = dynamic_cast<Node2D*>(n);
                if (!body || (body->global_position() - centre).length() > RADIUS) continue;
                auto* shot = dynamic_cast<SlowableShot*>(n);
                // holds also catches a node that sits in both groups, which would otherwise be
                // slowed twice in one step.
                if (!shot || holds(n) || held_elsewhere(n)) continue;
                const Vec2 motion = shot->slowable_motion();
                held_.push_back(Held{WeakRef<Node>(n), shot, motion});
                shot->set_slowable_motion(motion * SLOW);
            }
        }
    }
    queue_redraw();
}

void SombraGrisCloud::draw(Canvas& canvas) {
    const float fade = std::clamp(1.0f - age / LIFE, 0.0f, 1.0f);
    const bool calm = services->reduce_motion();
    for (size_t i = 0; i < PUFFS.size(); ++i) {
        const float fi = static_cast<float>(i);
        const Vec2 wobble = calm ? Vec2{} : Vec2{std::sin(2.1f * age + 1.7f * fi), std::cos(1.7f * age + fi)} * 1.5f;
        const Vec2 c = PUFFS[i].at + wobble;
        const float r = PUFFS[i].radius;
        canvas.draw_circle(c, r, PUFF.with_alpha(0.5f * fade), 24);
        canvas.draw_circle_outline(c, r, RIM.with_alpha(0.6f * fade), 1.2f, 24);
        canvas.draw_circle(c - Vec2{0.3f * r, 0.25f * r}, 0.4f * r, PALE.with_alpha(0.5f * fade), 12);
    }
    // Nine arcs starting 40 degrees apart close the circle (9 × 40 = 360) and show the same RADIUS
    // that the slowing tests use.
    const float arc = 20.0f * PI / 180.0f;
    for (int k = 0; k < 9; ++k)
        canvas.draw_arc(Vec2{}, RADIUS, 2.0f * arc * static_cast<float>(k), arc, 5, REACH.with_alpha(0.65f * fade), 1.2f);
}

}  // namespace kelvo
