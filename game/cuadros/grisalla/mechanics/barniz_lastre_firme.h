#pragma once
// BarnizLastreFirme: the ghost ship's varnish "lastre_firme". The tilting decks read it for their
// drag and the hero reads it for its knock-back; the node itself does nothing.

#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"
#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizLastreFirme : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/barniz_lastre_firme";
    static constexpr const char* NODE_NAME = "BarnizLastreFirme";
    static constexpr const char* BARNIZ = "lastre_firme";

    BarnizLastreFirme() : BarnizNode(NODE_NAME, BARNIZ) {}

    // The deck's drag factor for this hero.
    static float slide_mult_for(const LevelHero* hero) { return CubiertaBasculante::slide_mult(hero); }
};

}  // namespace kelvo
