#pragma once
// MusaRoomMechanics: the cathedral's room builder. It reads the room's text itself and places a
// glass pane for every "t" cell and one light-beam platform for every run of "r" cells in a row,
// the platforms of a room lighting up one after another in a staggered wave.

namespace kelvo {

class ClassRegistry;
class LevelRoom;

class MusaRoomMechanics {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/mechanics/musa_rota_rooms";
    // Seconds between the phases of a room's successive platforms.
    static constexpr float BEAM_STAGGER = 1.35f;
    static constexpr float MIN_SHAFT = 64.0f;

    static void attach_to_room(LevelRoom* room);
};

}  // namespace kelvo
