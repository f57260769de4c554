#pragma once
// BarnizPulsoFauve: the jungle's varnish "pulso_fauve": beaten enemies leave a health drop more often.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizPulsoFauve : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_pulso_fauve";
    static constexpr const char* BARNIZ = "pulso_fauve";
    // Added to an enemy's chance of leaving a small health drop.
    static constexpr float LIFE_DROP_LUCK = 0.1f;

    BarnizPulsoFauve() : BarnizNode("BarnizPulsoFauve", BARNIZ) {}

    float life_drop_luck() const override { return LIFE_DROP_LUCK; }
};

}  // namespace kelvo
