#pragma once
// Turns a room's markers into its objects, in the one order every painting relies on: entry, exits,
// checkpoints, spikes, erasing floor, table enemies, fire jets, life drops, construction lines,
// water, easel, sketch, big stain enemies, the painting's room builder, stain pieces, boss with door,
// arena and encounter, and the decoration last.

#include <cstdint>

#include "engine/core/math.h"
#include "game/core/units.h"

namespace kelvo {

class LevelRoom;

class RoomPopulation {
public:
    // The first number of the enemies of the later table letters, after those of "m", "g", "p".
    static constexpr int LATER_LETTERS_GAP = 100;
    static constexpr int BIG_STAIN_FIRST = 300;
    static constexpr int STAIN_PIECE_FIRST = 600;
    // Phase step between neighbouring construction lines, in seconds.
    static constexpr float LINE_STAGGER = 1.0f;
    // Placement of the boss encounter relative to the arena's left side: the trigger a little
    // inside, and the hero's fight checkpoint a little further so it never stands on the trigger.
    static constexpr float TRIGGER_INSET = 28.0f;
    static constexpr float ENTRY_INSET = 36.0f;
    static constexpr float ARENA_VIEW_WIDTH = units::VIEW.x;
    // The varnish a sketch grants when neither the sketch slot nor the painting names one.
    static constexpr const char* DEFAULT_BOCETO_BARNIZ = "iman_gotas";

    // Runs inside LevelRoom::setup, after the grid is built.
    static void populate(LevelRoom& room);
    // Whether the room gives the character a meaning of its own (solid, entry, props, bosses, stain
    // pieces, empty cells), so a painting's enemy table can never claim it.
    static bool places_itself(char32_t marker);
    // The view a boss fight is seen through, in the coordinates of `room_box`: one screen wide from
    // the arena's left side `left`, moved back to end at the room's right edge where the room ends
    // sooner (a view past the room shows what lies beyond it); a room narrower than a screen is
    // seen whole.
    static Rect2 arena_view(Rect2 room_box, float left);
};

}  // namespace kelvo
