#pragma once
// What a room and the level runner need of a boss encounter: the trigger, the checkpoint swap, the
// camera region and the signals that drive the level's completion. The boss framework's encounter
// implements it.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace kelvo {

class LevelHero;
class Node;

class RoomEncounter {
public:
    virtual ~RoomEncounter() = default;
    virtual void setup(LevelHero* hero, Node* boss, Node* door) = 0;
    // Whether a fight is under way.
    virtual bool is_active() const = 0;

    // Level x the hero must pass to start the fight.
    float trigger_x = 0.0f;
    // The hero's standing point inside the arena, its checkpoint during the fight.
    Vec2 entry_point;
    // The camera's limits during the fight.
    Rect2 camera_region;
    // Set by the runner: a zero-size rectangle gives the room's limits back.
    std::function<void(Rect2)> camera_region_cb;
    // Set by the runner from the level scene: shows the boss's introduction, then calls `done` once,
    // which begins the fight (at once when it shows nothing).
    using IntroHook = std::function<void(Node* boss, std::function<void()> done)>;
    IntroHook intro_hook;

    Signal<> started;
    Signal<> reset_done;
    Signal<> cleared;
};

}  // namespace kelvo
