#pragma once
// Stand-ins for the classes a room places: each records the placement it was given, so tests can
// check numbers, seeds, phases and positions without the real props, enemies and bosses.

#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/room_boss.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_placed.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo::test {

class ProbeObject : public Node2D, public RoomPlaced, public CellSolid {
public:
    ProbeObject() : Node2D("Probe") {}
    void placed(LevelRoom& /*room*/, const Placement& p) override {
        placement = p;
        placed_calls++;
    }
    bool is_solid() const override { return solid; }
    Placement placement;
    int placed_calls = 0;
    bool solid = true;
};

class ProbeBoss : public ProbeObject, public RoomBoss {
public:
    float boss_height() const override { return 48.0f; }
    void setup_arena(LevelRoom& /*room*/, float l, float r, float f, float c) override {
        left = l, right = r, floor_y = f, ceiling_y = c;
    }
    std::string boss_id() const override { return id; }
    std::string reward_pigment() const override { return reward; }
    float left = 0, right = 0, floor_y = 0, ceiling_y = 0;
    std::string id, reward;
};

class ProbeEncounter : public Node2D, public RoomEncounter {
public:
    ProbeEncounter() : Node2D("Encuentro") {}
    void setup(LevelHero* h, Node* b, Node* d) override { hero = h, boss = b, door = d; }
    bool is_active() const override { return active; }
    LevelHero* hero = nullptr;
    Node* boss = nullptr;
    Node* door = nullptr;
    bool active = false;
};

// Registers the stand-ins under the room's class ids and the test paintings' ids.
void register_room_probes(ClassRegistry& classes);

// The test paintings' packaged data (the packaged root of the test run) with the stand-ins
// registered, and a fake of the game's services for rooms and runners.
struct ProbeWorld {
    ProbeWorld();
    ClassRegistry classes;
    std::unique_ptr<GameData> game;
    std::shared_ptr<FakeLevelServices> services = std::make_shared<FakeLevelServices>();
};

// Every placed probe of a room, in child order, optionally only those of one marker.
std::vector<ProbeObject*> probes(LevelRoom& room, char32_t marker = 0);

}  // namespace kelvo::test
