#pragma once
// BarnizPulsoLuz: the Madame Puntillista painting's varnish "pulso_luz": one more point of maximum
// health while it is equipped. The hero raises its health by the rise when the bonus comes, and
// keeps health within the lower maximum when it goes.

#include "game/player/barniz_node.h"
#include "game/player/player.h"

namespace kelvo {

class BarnizPulsoLuz : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/mechanics/barniz_pulso_luz";
    static constexpr const char* BARNIZ = "pulso_luz";
    static constexpr int MAX_HEALTH_BONUS = 1;

    BarnizPulsoLuz() : BarnizNode("BarnizPulsoLuz", BARNIZ) {}

    int max_health_bonus() const override { return MAX_HEALTH_BONUS; }

    // Brings the hero's maximum in line at once: the point while equipped, none after.
    void apply_if_equipped() {
        if (Player* h = player()) h->bring_max_health_in_line();
    }
};

}  // namespace kelvo
