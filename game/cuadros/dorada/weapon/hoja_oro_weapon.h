#pragma once
// HojaOroWeapon: the weapon of the pigment "hoja_oro". The hero makes it on "shoot"; at the end of
// that frame, once the hero has set its fields and place, it throws one gold leaf from just in front
// of the hero's chest and frees itself.

#include "engine/scene/node2d.h"
#include "game/weapons/pigment_weapon.h"

namespace kelvo {

class HojaOroWeapon : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/weapon/hoja_oro_weapon";
    // The leaf leaves this far ahead of the hero's centre, and this far above it.
    static constexpr float THROW_AHEAD = 14.0f;
    static constexpr float THROW_UP = 2.0f;

    HojaOroWeapon();

    bool spawned = false;

    void enter_tree() override;
    // Throws the leaf (once) and frees the node; what the deferred call runs.
    void throw_leaf();
};

}  // namespace kelvo
