#pragma once
// GaleriaRooms: the gallery's room builder. It reads the room's rows itself and places the pieces
// the museum borrows from the restored paintings (glass panels "t", scaffold planks "n", bouncy
// mushrooms "@", each made through the class registry), the gallery's own ink geysers "i" and ink
// drops "o", and, for "R" and "D" cells, the hall of doors, whose room shows no decoration.

#include <string>

namespace kelvo {

class ClassRegistry;
class LevelRoom;

class GaleriaRooms {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/mechanics/galeria_rooms";
    static constexpr const char* PANEL_ID = "game/cuadros/musa_rota/mechanics/vitral_panel";
    static constexpr const char* PLANK_ID = "game/cuadros/coloso_fresco/mechanics/andamio";
    static constexpr const char* MUSHROOM_ID = "game/cuadros/fauvo/mechanics/bouncy_mushroom";
    // Each geyser runs this far ahead of the one to its left.
    static constexpr float GEYSER_STAGGER = 0.75f;

    static void attach_to_room(LevelRoom* room);
};

}  // namespace kelvo
