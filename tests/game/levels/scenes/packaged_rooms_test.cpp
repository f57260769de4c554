// Every packaged room of every painting built with the game's own classes: each enemy stands where
// its kind can do its work, and a boss fight's view stays inside its room.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/enemies/enemy_base.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/room_encounter.h"
#include "game/register_all.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo {
namespace {

// Builds rooms from their packaged row files inside a live scene tree and checks where the enemies
// and the fight's camera end up. The constructor registers the classes before it creates GameData
// from them, then adds one world node and one hero that the built rooms share. The test takes the
// room paths from the painting records in that GameData, builds one room at a time and frees it
// before the next.
class PackagedRooms : public ::testing::Test {
protected:
    PackagedRooms() {
        register_all_game_classes(classes);
        game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
        world = tree.root()->add<Node2D>("World");
        hero = world->add<LevelHero>();
        hero->place_at(Vec2{-1000.0f, -1000.0f});
    }
    // Builds the room file `path` of `def` as the game would, set up in the tree.
    LevelRoom* build(const CuadroRegistry::DefPtr& def, const std::string& path) {
        auto room = std::make_unique<LevelRoom>("Sala");
        room->game = game;
        room->services = services;
        room->cuadro_def = def;
        room->mancha_level = 3;  // every stain piece placed
        room->setup(LevelBuilder::read_rows(std::string(KELVO_SOURCE_ROOT) + "/" + path), path, hero);
        // The tree owns the room from here on, so the returned pointer is good only until the
        // caller frees the room.
        return world->add_child(std::move(room));
    }

    ClassRegistry classes;
    SceneTree tree;
    GameData* game = nullptr;
    Node2D* world = nullptr;
    LevelHero* hero = nullptr;
    std::shared_ptr<test::FakeLevelServices> services = std::make_shared<test::FakeLevelServices>();
};

TEST_F(PackagedRooms, EveryEnemyCanActWhereItStandsAndEveryArenaIsSeenWithinItsRoom) {
    int rooms = 0, enemies = 0, arenas = 0;
    for (const auto& def : game->cuadros().all_defs(true)) {
        for (const std::string& path : def->rooms) {
            SCOPED_TRACE(path);
            LevelRoom* room = build(def, path);
            ++rooms;
            for (const auto& e : room->enemies) {
                const auto* enemy = dynamic_cast<const EnemyBase*>(e.get());
                if (!enemy) continue;
                ++enemies;
                EXPECT_EQ(enemy->placement_fault(), "")
                    << enemy->name() << " at " << enemy->global_position().x << ", " << enemy->global_position().y;
            }
            if (room->encounter_contract) {
                ++arenas;
                const Rect2 view = room->encounter_contract->camera_region;
                const Rect2 box = room->world_rect();
                EXPECT_GE(view.position.x, box.position.x);
                EXPECT_LE(view.right(), box.right());
                // The view is 640 wide unless the room is narrower: a room 480 wide expects a view
                // of 480, one 1280 wide expects 640.
                EXPECT_FLOAT_EQ(view.size.x, std::min(640.0f, box.size.x));
                EXPECT_EQ(view.position.y, box.position.y);
                EXPECT_EQ(view.size.y, box.size.y);
            }
            // Without this the rooms would pile up under the shared world node. The pointer must
            // not be used after this call.
            room->free_now();
            tree.flush_deferred();
        }
    }
    // These minimums keep the test from passing on nothing: with no paintings found, the loops
    // above would check no enemy and no arena.
    EXPECT_GE(rooms, 50);
    EXPECT_GE(enemies, 100);
    EXPECT_GE(arenas, 8);
}

}  // namespace
}  // namespace kelvo
