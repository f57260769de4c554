#pragma once
// BarnizEsquirlaLarga: the cathedral's varnish "esquirla_larga": the paint gun's shots fly 15 % longer, so
// they reach 15 % farther.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizEsquirlaLarga : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_esquirla_larga";
    static constexpr const char* BARNIZ = "esquirla_larga";
    // Factor on the lifetime of a paint-gun shot.
    static constexpr float SHOT_LIFESPAN_SCALE = 1.15f;

    BarnizEsquirlaLarga() : BarnizNode("BarnizEsquirlaLarga", BARNIZ) {}

    float shot_lifespan_scale() const override { return SHOT_LIFESPAN_SCALE; }
};

}  // namespace kelvo
