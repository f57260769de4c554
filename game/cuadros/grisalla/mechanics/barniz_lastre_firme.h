#pragma once
// BarnizLastreFirme: the ghost ship's varnish "lastre_firme": 15 % less knock-back from a hit, and a
// tilting deck drags the hero downhill half as fast.

#include "game/levels/level_hero.h"
#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizLastreFirme : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/barniz_lastre_firme";
    static constexpr const char* NODE_NAME = "BarnizLastreFirme";
    static constexpr const char* BARNIZ = "lastre_firme";
    // Factor on the knock-back of a hit.
    static constexpr float KNOCKBACK_SCALE = 0.85f;
    // Factor on a tilted deck's drag.
    static constexpr float DECK_DRAG_SCALE = 0.5f;

    BarnizLastreFirme() : BarnizNode(NODE_NAME, BARNIZ) {}

    float knockback_scale() const override { return KNOCKBACK_SCALE; }

    // The deck's drag factor for this hero: the decks read the varnish wherever they stand.
    static float deck_drag_for(const LevelHero* hero) { return hero && hero->has_barniz(BARNIZ) ? DECK_DRAG_SCALE : 1.0f; }
};

}  // namespace kelvo
