#pragma once
// EjemploWeapon: the template painting's pigment weapon, to copy when a painting gives one. A
// pigment record names its class ("weapon_script"); the hero makes it on "shoot", sets `shooter` and
// `facing`, and places it. At the end of that frame it fires one slow, heavy paint shot from in front
// of the hero and frees itself.

#include "engine/scene/node2d.h"
#include "game/weapons/pigment_weapon.h"

namespace kelvo {

class EjemploWeapon : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/_ejemplo/weapon/ejemplo_weapon";
    // The shot leaves this far ahead of the hero's centre, slower than the paint gun's and hitting
    // twice as hard.
    static constexpr float MUZZLE_AHEAD = 14.0f;
    static constexpr float SPEED = 220.0f;
    static constexpr int DAMAGE = 2;

    EjemploWeapon();

    void enter_tree() override;
    // Fires the shot (once) and frees the node; what the deferred call runs.
    void fire();

private:
    bool fired_ = false;
};

}  // namespace kelvo
