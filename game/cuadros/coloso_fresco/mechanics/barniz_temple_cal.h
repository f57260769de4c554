#pragma once
// BarnizTempleCal: the Coloso Fresco painting's varnish "temple_cal": the paint gun charges faster,
// and a hit the hero survives leaves it invulnerable a little longer.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizTempleCal : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal";
    static constexpr const char* BARNIZ = "temple_cal";
    // Charge seconds added per second of holding "shoot".
    static constexpr float CHARGE_BONUS = 0.25f;
    // Seconds added to the invulnerability of a survived hit.
    static constexpr float IFRAMES_BONUS = 0.25f;

    BarnizTempleCal() : BarnizNode("BarnizTempleCal", BARNIZ) {}

    float charge_rate_bonus() const override { return CHARGE_BONUS; }
    float hit_iframes_bonus() const override { return IFRAMES_BONUS; }
};

}  // namespace kelvo
