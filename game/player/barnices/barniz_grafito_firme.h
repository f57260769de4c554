#pragma once
// BarnizGrafitoFirme: the charcoal's varnish "grafito_firme": a little more coyote time after leaving a
// platform.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizGrafitoFirme : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_grafito_firme";
    static constexpr const char* BARNIZ = "grafito_firme";
    // Seconds added to the coyote time.
    static constexpr float COYOTE_BONUS = 0.04f;

    BarnizGrafitoFirme() : BarnizNode("BarnizGrafitoFirme", BARNIZ) {}

    float coyote_bonus() const override { return COYOTE_BONUS; }
};

}  // namespace kelvo
