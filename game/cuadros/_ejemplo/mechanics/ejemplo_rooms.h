#pragma once
// EjemploRooms: the template painting's room builder, to copy when a painting needs pieces of its
// own. The painting record names it ("room_builder_script"); every room build runs attach_to_room
// after the shared cells are placed. This one puts a practice target on every "o" cell (a marker
// the record declares in "extra_markers"), standing on the cell's floor.

namespace kelvo {

class LevelRoom;

class EjemploRooms {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/_ejemplo/mechanics/ejemplo_rooms";
    static constexpr char32_t TARGET_MARKER = U'o';

    // The room builder: adds the painting's pieces to a room being built.
    static void attach_to_room(LevelRoom& room);
};

}  // namespace kelvo
