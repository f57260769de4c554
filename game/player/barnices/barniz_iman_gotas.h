#pragma once
// BarnizImanGotas: the workshop's varnish "iman_gotas": health and paint drops within reach fly to the hero
// (the drops move themselves; this only says they may).

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizImanGotas : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_iman_gotas";
    static constexpr const char* BARNIZ = "iman_gotas";

    BarnizImanGotas() : BarnizNode("BarnizImanGotas", BARNIZ) {}

    bool pulls_drops() const override { return true; }
};

}  // namespace kelvo
