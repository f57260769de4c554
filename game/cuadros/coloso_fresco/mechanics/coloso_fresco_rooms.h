#pragma once
// BocetoColoso: the fresco painting's room builder and its own sketch. The builder puts a scaffold
// plank on every "n" cell and a fresco wall on every "w" cell, registers both under their cells, and
// makes sure the hero carries the lime-tempera varnish node. As a sketch it grants "temple_cal"
// and, once rescued, makes sure of the same node.

#include <string>

#include "game/props/boceto.h"

namespace kelvo {

class BarnizTempleCal;
class LevelHero;
class LevelRoom;

class BocetoColoso : public Boceto {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/mechanics/coloso_fresco_rooms";
    // The sketch side, a class of its own for rooms and tests that place it.
    static constexpr const char* SKETCH_CLASS_ID = "game/cuadros/coloso_fresco/mechanics/coloso_fresco_sketch";
    static constexpr const char* SKETCH_ID = "boceto_coloso_fresco";
    static constexpr const char* TEMPLE_BARNIZ = "temple_cal";
    static constexpr const char* TEMPLE_NAME = "Temple de cal";
    static constexpr const char* EFFECT_NAME = "BarnizTempleCal";
    static constexpr char32_t PLANK_MARKER = U'n';
    static constexpr char32_t WALL_MARKER = U'w';

    BocetoColoso();

    // The room builder: planks, walls and the varnish node, in one pass over the room's rows.
    static void attach_to_room(LevelRoom& room);
    // The hero's "BarnizTempleCal" child, made when missing; null without a hero.
    static BarnizTempleCal* ensure_effect_on(LevelHero* hero);

    void rescue() override;

protected:
    void enter_level() override;
};

}  // namespace kelvo
