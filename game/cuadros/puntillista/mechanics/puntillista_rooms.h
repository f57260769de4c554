#pragma once
// PuntillistaRoomMechanics: the garden painting's room builder. It tints the ground cool, turns
// runs of "D" cells into shadow zones under a canopy, puts a dot platform on every "P" cell and a
// pond stone on every "N" cell, and makes sure the hero carries the light-pulse varnish node.

#include <vector>

#include "engine/core/color.h"
#include "game/levels/room_text.h"

namespace kelvo {

class BarnizPulsoLuz;
class LevelHero;
class LevelRoom;

class PuntillistaRoomMechanics {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/mechanics/puntillista_rooms";
    static constexpr const char* PULSO_BARNIZ = "pulso_luz";
    static constexpr Color GROUND_TINT{0.54f, 0.56f, 0.64f, 1.0f};

    // One shadow zone: its first and last column, its canopy row and its height in rows.
    struct ZoneSpan {
        int c0 = 0;
        int c1 = 0;
        int row = 0;
        int height = 2;
        bool operator==(const ZoneSpan&) const = default;
    };

    PuntillistaRoomMechanics() = delete;

    static void attach_to_room(LevelRoom& room);
    // The hero's light-pulse node, made (once) when missing; null without a hero.
    static BarnizPulsoLuz* ensure_barniz_on(LevelHero* hero);
    // The shadow zones of a room's rows, in reading order.
    static std::vector<ZoneSpan> shadow_spans(const RoomRows& rows);
};

}  // namespace kelvo
