#pragma once
// BarnizPanDeOro: La Dorada painting's varnish "pan_de_oro": the dash cooldown drains faster, and
// one point of paint returns every four seconds while some pigment needs it.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizPanDeOro : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/mechanics/barniz_pan_de_oro";
    static constexpr const char* BARNIZ = "pan_de_oro";
    // Extra cooldown drained per second, on top of its normal fall.
    static constexpr float DASH_CD_BONUS = 0.33f;
    static constexpr float PAINT_REGEN_INTERVAL = 4.0f;

    BarnizPanDeOro() : BarnizNode("BarnizPanDeOro", BARNIZ) {}

    void physics_process(double dt) override;
    float regen_time() const { return regen_t_; }

private:
    float regen_t_ = 0.0f;
};

}  // namespace kelvo
