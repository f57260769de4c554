#pragma once
// How a room hands a placed object its place. Classes that rooms place (props, enemies, drops, the
// door and the decoration) implement RoomPlaced and read the typed Placement; the room has no
// knowledge of them beyond their registry id. A node whose class does not implement it is only
// positioned.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "game/levels/level_services.h"

namespace kelvo {

class LevelRoom;
class LevelHero;
class Node;

// The room's solid probe: a level point -> solid or not.
using SolidProbe = std::function<bool(Vec2)>;

struct Placement {
    // The marker character, or 0 for objects not tied to one cell (water, door).
    char32_t marker = 0;
    // Cell centre in room-local pixels.
    Vec2 cell_centre;
    // Level y of the bottom of the cell: where a standing object's feet rest.
    float floor_y = 0.0f;
    // The enemy number (its seed is the room's seed base + number x 7919), or -1.
    int number = -1;
    uint32_t seed = 0;
    // Order among the room's objects of the same kind, left to right or in reading order (fire jets
    // and construction lines stagger their phases by it).
    int order = 0;
    // The phase the room asks for, before the object takes it modulo its own cycle.
    float phase = 0.0f;
    // Set for a floor-anchored enemy: it stands on floor_y once started.
    bool stand_on_floor = false;
    // Big life drops, and drops that stay until picked up.
    bool big = false;
    bool persistent = false;
    // Width of a construction line; zone of water or of the door, in level coordinates.
    float width = 0.0f;
    Rect2 zone;
    // Painting whose look the object uses.
    std::string level;
    // Sketch and easel data.
    std::string id;
    std::string barniz_id;
    std::string barniz_name;
    LevelHero* player = nullptr;
    SolidProbe solid_probe;
    // The level's link to the game (progress, sound, motion): never null.
    LevelServicesPtr services = LevelServices::none();
    // A big stain enemy's goal: the room's sketch, which it erases on arrival (null: no goal).
    Node* target = nullptr;
    float target_x = 0.0f;
};

// Implemented by every class a room places.
class RoomPlaced {
public:
    virtual ~RoomPlaced() = default;
    // Called once, before the room joins the level and after the room set the object's position
    // to the cell centre (room-local). Objects standing on the floor move up by half their height.
    virtual void placed(LevelRoom& room, const Placement& placement) = 0;
};

// A node that decides whether its cell is solid (erasing floor, a painting's own blocks).
class CellSolid {
public:
    virtual ~CellSolid() = default;
    virtual bool is_solid() const = 0;
};

}  // namespace kelvo
