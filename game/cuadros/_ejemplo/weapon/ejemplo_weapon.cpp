/*
 * Turns one use of the weapon into a single projectile. Entering the tree only queues the work;
 * fire later spawns the shot beside this node, under the same parent, and queues the node for
 * deletion.
 */
#include "game/cuadros/_ejemplo/weapon/ejemplo_weapon.h"

#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/weapons/projectile.h"

namespace kelvo {

EjemploWeapon::EjemploWeapon() : Node2D("EjemploWeapon") {}

void EjemploWeapon::enter_tree() {
    if (fired_ || !tree()) return;
    // The hero places the weapon after adding it; the shot leaves from where it ends up.
    tree()->call_deferred([self = WeakRef<EjemploWeapon>(this)] {
        // The weak reference gives null if the weapon is gone before the call runs.
        if (EjemploWeapon* w = self.get()) w->fire();
    });
}

void EjemploWeapon::fire() {
    if (fired_) return;
    fired_ = true;
    Node* host = parent();
    if (!host) {
        queue_free();
        return;
    }
    Vec2 origin = global_position();
    // The shooter's own position wins when there is one; the weapon's is the fallback.
    if (const auto* who = dynamic_cast<const Node2D*>(shooter.get()))
        origin = who->global_position() + Vec2{static_cast<float>(facing) * MUZZLE_AHEAD, 0.0f};
    auto shot = std::make_unique<Projectile>();
    shot->shooter = shooter;
    shot->direction = Vec2{facing >= 0 ? 1.0f : -1.0f, 0.0f};
    shot->speed = SPEED;
    shot->damage = DAMAGE;
    Projectile* added = host->add_child(std::move(shot));
    added->set_global_position(origin);
    queue_free();
}

}  // namespace kelvo
