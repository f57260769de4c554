/*
 * Spawns puddles under a cap and lets each one hurt what stands in it until it dries. Each physics
 * step goes through tick, which ages the puddle, queues its removal at the end of its life, and
 * calls damage_tick when the countdown runs out. Age is the shared clock: the cap picks its victim
 * by it, and draw takes both pulse and fade from it.
 */
#include "game/weapons/impasto_puddle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"
#include "game/levels/level_hero.h"
#include "game/weapons/shootable.h"

namespace kelvo {

ImpastoPuddle::ImpastoPuddle() : Node2D("ImpastoPuddle") { set_z_index(draw_order::world::PROPS); }

ImpastoPuddle* ImpastoPuddle::spawn_at(Node* parent, Vec2 at, WeakRef<Node> shooter) {
    if (!parent) return nullptr;
    if (SceneTree* tree = parent->tree()) {
        std::vector<ImpastoPuddle*> live;
        // A puddle already queued for removal can still be in the group, so it is left out;
        // counting it would push out one more than needed.
        for (Node* n : tree->nodes_in_group(GROUP))
            if (auto* p = dynamic_cast<ImpastoPuddle*>(n); p && !p->is_queued_for_deletion()) live.push_back(p);
        // Runs until two are left, so the new one makes three. A parent outside a tree skips the
        // cap.
        while (static_cast<int>(live.size()) >= MAX_ACTIVE) {
            // Oldest first; the group's order breaks ties.
            auto oldest = live.begin();
            for (auto it = live.begin(); it != live.end(); ++it)
                if ((*it)->age > (*oldest)->age) oldest = it;
            (*oldest)->queue_free();
            live.erase(oldest);
        }
    }
    auto puddle = std::make_unique<ImpastoPuddle>();
    // Set before add_child, because enter_tree looks up the reduced-motion setting through the
    // shooter.
    puddle->shooter = shooter;
    ImpastoPuddle* p = parent->add_child(std::move(puddle));
    p->set_global_position(at);
    return p;
}

void ImpastoPuddle::enter_tree() {
    add_to_group(GROUP);
    reduce_motion_ = LevelHero::services_of(shooter.get())->reduce_motion();
    queue_redraw();
}

void ImpastoPuddle::physics_process(double dt) { tick(static_cast<float>(dt)); }

void ImpastoPuddle::tick(float dt) {
    if (is_queued_for_deletion()) return;
    age += dt;
    if (age >= LIFETIME) {
        queue_free();
        return;
    }
    countdown_ -= dt;
    if (countdown_ <= 0.0f) {
        // The countdown starts at zero, so the first step already hurts. Later hits follow at
        // about 0.55, 1.1, 1.65 and 2.2 s, five in a life of 2.5 s.
        countdown_ = TICK_INTERVAL;
        damage_tick();
    }
    queue_redraw();
}

void ImpastoPuddle::damage_tick() {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return;
    HitInfo hit;
    hit.kind = "impasto_puddle";
    hit.damage = DAMAGE;
    hit.attack_id = HitInfo::next_attack_id();
    hit.source = shooter;
    hit.direction = 1.0f;
    StruckSet struck;  // each tick is an attack of its own
    // The box is 40 by 18 px; lifted by 3.6, it reaches 12.6 px above the floor point and 5.4 px
    // below.
    const Vec2 centre = global_position() - Vec2{0.0f, LIFT};
    strike_all(world->intersect_box(centre, HALF_SIZE * 2.0f, 0.0f, QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)), struck,
               hit);
}

void ImpastoPuddle::draw(Canvas& canvas) {
    // Full strength until 2.1 s, then a straight fade: 0.5 at 2.3 s, nothing at 2.5 s.
    const float fade = std::clamp((LIFETIME - age) / 0.4f, 0.0f, 1.0f);
    const float p = reduce_motion_ ? 0.0f : 1.1f * std::sin(7.0f * age);
    const Vec2 outer[] = {{-20.0f - 0.5f * p, 2.0f},
                          {-13.0f, -4.0f - 0.3f * p},
                          {0.0f, -5.5f - 0.4f * p},
                          {14.0f, -3.5f - 0.3f * p},
                          {20.0f + 0.5f * p, 2.0f},
                          {11.0f, 5.0f},
                          {-11.0f, 5.0f}};
    canvas.draw_polygon(outer, Color{0.45f, 0.25f, 0.07f, 0.88f * fade});
    const Vec2 inner[] = {{-14.4f, 1.0f}, {-7.0f, -3.0f}, {7.0f, -2.5f}, {14.4f, 1.0f}, {0.0f, 3.0f}};
    canvas.draw_polygon(inner, Color{0.84f, 0.58f, 0.19f, 0.92f * fade});
    canvas.draw_line(Vec2{-10.0f, -1.0f}, Vec2{8.0f, -1.5f}, Color{1.0f, 0.86f, 0.48f, 0.85f * fade}, 2.0f);
}

}  // namespace kelvo
