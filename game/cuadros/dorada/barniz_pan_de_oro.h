#pragma once
// BarnizPanDeOro: La Dorada painting's carrier of the varnish "pan_de_oro", added under the hero (at
// most once) as its child "BarnizPanDeOro". While it exists the hero leaves both effects to it: the
// dash cooldown drains faster, and one point of paint returns every four seconds while some
// pigment needs it.

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Player;

class BarnizPanDeOro : public Node {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/barniz_pan_de_oro";
    static constexpr const char* BARNIZ = "pan_de_oro";
    // Extra cooldown drained per second, on top of its normal fall.
    static constexpr float DASH_CD_BONUS = 0.33f;
    static constexpr float PAINT_REGEN_INTERVAL = 4.0f;

    BarnizPanDeOro();

    // The hero's child of this kind, made when missing.
    static BarnizPanDeOro* attach_to(Player& hero);

    // The hero it serves; with none set, its parent.
    WeakRef<Player> player;

    void enter_tree() override;
    void physics_process(double dt) override;

    float regen_time() const { return regen_t_; }

private:
    float regen_t_ = 0.0f;
};

}  // namespace kelvo
