#pragma once
// What a room and the level runner need of a boss. The boss framework's base class implements it
// (together with RoomPlaced, which hands it the hero, the solid probe and its pattern seed).

#include <string>

#include "engine/core/signal.h"

namespace kelvo {

class LevelRoom;

class RoomBoss {
public:
    virtual ~RoomBoss() = default;
    // Height of the boss as made, so the room can stand it on its cell's floor.
    virtual float boss_height() const = 0;
    // The fight's space in level coordinates, told while the room is still being built.
    virtual void setup_arena(LevelRoom& room, float left, float right, float floor_y, float ceiling_y) = 0;
    // From the boss record: empty for the workshop's boss, which grants nothing.
    virtual std::string boss_id() const { return {}; }
    virtual std::string reward_pigment() const { return {}; }
    // The boss asks the camera to shake with this strength.
    Signal<float> shake_requested;
};

}  // namespace kelvo
