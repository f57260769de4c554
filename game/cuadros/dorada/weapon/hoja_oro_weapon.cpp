/*
 * Waits for a deferred call after entering the tree, then puts a leaf beside itself under the same
 * parent and frees itself.
 */
#include "game/cuadros/dorada/weapon/hoja_oro_weapon.h"

#include "engine/scene/scene_tree.h"
#include "game/core/hit_info.h"
#include "game/cuadros/dorada/weapon/hoja_oro_leaf.h"

namespace kelvo {

HojaOroWeapon::HojaOroWeapon() : Node2D("HojaOroWeapon") {}

void HojaOroWeapon::enter_tree() {
    if (spawned || !tree()) return;
    // The weak reference covers a weapon freed before the call runs.
    tree()->call_deferred([self = WeakRef<HojaOroWeapon>(this)] {
        if (HojaOroWeapon* w = self.get()) w->throw_leaf();
    });
}

void HojaOroWeapon::throw_leaf() {
    if (spawned) return;
    spawned = true;
    Node* host = parent();
    if (!host) {
        queue_free();
        return;
    }
    Vec2 origin = global_position();
    if (const auto* who = dynamic_cast<const Node2D*>(shooter.get()))
        origin = who->global_position() + Vec2{static_cast<float>(facing) * THROW_AHEAD, -THROW_UP};
    auto leaf = std::make_unique<HojaOroLeaf>();
    leaf->shooter = shooter;
    leaf->direction = Vec2{facing >= 0 ? 1.0f : -1.0f, 0.0f};
    leaf->attack_id = HitInfo::next_attack_id();
    // The leaf joins the parent, since a child of the weapon would be freed with it. Its global
    // position is set after that, once it has a parent to be measured against.
    HojaOroLeaf* added = host->add_child(std::move(leaf));
    added->set_global_position(origin);
    queue_free();
}

}  // namespace kelvo
