#pragma once
// DoradaRoomMechanics: the altarpiece's room builder. In every room it builds an altar door from
// each vertical run of "A" in one column, a mirror on every "R", a gold switch on every "T" (wired to
// the nearest door) and a swinging censer hanging from the top of every "N" cell; and it puts the
// node of the varnish "pan_de_oro" on the hero, now and again when the room's sketch is rescued.

namespace kelvo {

class LevelRoom;
class LevelHero;
class BarnizPanDeOro;

class DoradaRoomMechanics {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/mechanics/dorada_rooms";
    static constexpr const char* BARNIZ_ID = "pan_de_oro";
    // Door m of a room starts m x this far into its open time, so neighbouring doors take turns.
    static constexpr float DOOR_PHASE_STEP = 1.1f;
    // Censer k of a room swings this many seconds behind the first.
    static constexpr float CENSER_PHASE_STEP = 0.9f;

    static void attach_to_room(LevelRoom& room);
    // The hero's "BarnizPanDeOro" child, made when missing; null when there is no hero (or it is not
    // the game's hero, which is the only one that carries varnishes).
    static BarnizPanDeOro* ensure_barniz_on(LevelHero* hero);
};

}  // namespace kelvo
