#pragma once
// BossEncounter: runs a boss fight from outside. When the hero passes the trigger line it swaps the
// hero's checkpoint for the arena's entry point, shuts the door, narrows the camera to the arena and
// hands the boss to the introduction hook, whose callback begins the fight. A death of the hero in
// the fight undoes all of it and resets the boss; the boss's defeat opens the door for good.
//
// The hook's callback acts once, and only for the start that made it: after a reset, or called a
// second time, it does nothing, so a late introduction cannot start a fight behind an open door.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_encounter.h"

namespace kelvo {

class BossBase;
class BossDoor;

class BossEncounter : public Node, public RoomEncounter {
public:
    BossEncounter();

    WeakRef<BossDoor> door;
    WeakRef<BossBase> boss;
    WeakRef<LevelHero> player;
    bool active = false;
    // The boss is beaten: the encounter never starts again.
    bool done = false;

    // Stores them and listens to the boss's defeat and the hero's death.
    void setup(LevelHero* hero, Node* boss_node, Node* door_node) override;
    bool is_active() const override { return active; }
    // Starts the fight; ignored while active or done.
    void start();
    // Undoes a running fight.
    void on_player_died();

    void physics_process(double dt) override;

private:
    void on_boss_defeated();

    Vec2 saved_checkpoint_;
    // Counts the starts, so a hook's callback knows whether its start is still the one running.
    uint64_t start_serial_ = 0;
};

}  // namespace kelvo
