#pragma once
// BarnizTempleCal: the Coloso Fresco painting's carrier of the varnish "temple_cal", added under the
// hero (at most once) as its child "BarnizTempleCal". While it exists the hero leaves both bonuses
// to it: a faster charge of the paint gun, and a longer invulnerability after a survived hit.

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Player;

class BarnizTempleCal : public Node {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/barniz_temple_cal";
    static constexpr const char* BARNIZ = "temple_cal";
    // Charge seconds added per second of holding "shoot".
    static constexpr float CHARGE_BONUS = 0.25f;
    // Seconds added to the invulnerability of a survived hit.
    static constexpr float IFRAMES_BONUS = 0.25f;

    BarnizTempleCal();

    // The hero's child of this kind, made when missing.
    static BarnizTempleCal* attach_to(Player& hero);

    // The hero it serves; with none set, its parent.
    WeakRef<Player> player;

    void enter_tree() override;
    void exit_tree() override;
    void physics_process(double dt) override;

private:
    Player* hero() const { return player.get(); }
    Connection hurt_link_;
    // A survived hit waiting for the hero to set that hit's invulnerability.
    bool pending_bonus_ = false;
};

}  // namespace kelvo
