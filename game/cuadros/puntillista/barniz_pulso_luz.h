#pragma once
// BarnizPulsoLuz: the Madame Puntillista painting's carrier of the varnish "pulso_luz", added under
// the hero (at most once) as its child "BarnizPulsoLuz". It raises the hero's maximum health to the
// base plus one while the varnish is equipped; it never lowers it (the hero does that on unequip,
// clearing `applied` so the node checks again).

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Player;

class BarnizPulsoLuz : public Node {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/barniz_pulso_luz";
    static constexpr const char* BARNIZ = "pulso_luz";

    BarnizPulsoLuz();

    // The hero's child of this kind, made when missing; an existing one only checks again.
    static BarnizPulsoLuz* attach_to(Player& hero);

    // The hero it serves; with none set, its parent.
    WeakRef<Player> player;
    // The bonus is in place.
    bool applied = false;

    // Raises the maximum once while the varnish is equipped and the bonus is not applied.
    void check();

    void enter_tree() override;
    void physics_process(double dt) override;
};

}  // namespace kelvo
