#pragma once
// BarnizAureolaCalida: the altarpiece's varnish "aureola_calida": beaten enemies leave a paint drop more often.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizAureolaCalida : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_aureola_calida";
    static constexpr const char* BARNIZ = "aureola_calida";
    // Added to an enemy's chance of leaving a paint drop.
    static constexpr float PAINT_DROP_LUCK = 0.15f;

    BarnizAureolaCalida() : BarnizNode("BarnizAureolaCalida", BARNIZ) {}

    float paint_drop_luck() const override { return PAINT_DROP_LUCK; }
};

}  // namespace kelvo
