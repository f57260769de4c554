#pragma once
// BarnizCargaRapida: the charcoal's varnish "carga_rapida": the paint gun charges a quarter faster.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizCargaRapida : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_carga_rapida";
    static constexpr const char* BARNIZ = "carga_rapida";
    // Charge seconds added per second of holding "shoot".
    static constexpr float CHARGE_BONUS = 0.25f;

    BarnizCargaRapida() : BarnizNode("BarnizCargaRapida", BARNIZ) {}

    float charge_rate_bonus() const override { return CHARGE_BONUS; }
};

}  // namespace kelvo
