#pragma once
// BocetoGrisalla: the ghost ship's room builder and its sketch. As a builder it lays a tilting deck
// on every "t" cell, a rope net on every "r" and a hidden cannon battery on every "z" of a room, and
// puts the ballast varnish's node on the hero. As a sketch it grants "lastre_firme".

#include "game/props/boceto.h"

namespace kelvo {

class LevelHero;
class LevelRoom;
class Node;

class BocetoGrisalla : public Boceto {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/mechanics/grisalla_rooms";
    static constexpr const char* SKETCH_ID = "boceto_grisalla";
    // The first level span of a deck is longer by (DECK_PHASE_STEP x column) modulo the level time.
    static constexpr float DECK_PHASE_STEP = 0.7f;

    BocetoGrisalla();

    void rescue() override;

    // The room builder.
    static void attach_to_room(LevelRoom& room);
    // The hero's "BarnizLastreFirme" child, made when missing; null without a hero.
    static Node* ensure_effect_on(LevelHero* hero);

protected:
    void enter_level() override;
};

}  // namespace kelvo
