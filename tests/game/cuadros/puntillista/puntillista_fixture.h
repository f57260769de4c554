#pragma once
// The garden painting in a headless level: the bosses' fixture with the painting's classes
// registered, and its rooms built from text with the painting's packaged definition.

#include <functional>
#include <string>

#include "game/cuadros/painting_registrations.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

class GardenTest : public BossTest {
protected:
    GardenTest() { register_puntillista(classes); }

    // A room of the garden from rows; `before_entry` sees it built but not yet in the level.
    LevelRoom* add_garden_room(const RoomRows& rows, const std::function<void(LevelRoom&)>& before_entry = {}) {
        auto room = std::make_unique<LevelRoom>("SalaJardin");
        room->game = game;
        room->services = services;
        room->mancha_level = 3;
        room->level_id = "puntillista";
        room->cuadro_def = game->cuadros().get_def("puntillista");
        room->setup(rows, "sala_prueba.txt", hero);
        for (const auto& e : room->enemies)
            if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
        if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
        if (before_entry) before_entry(*room);
        LevelRoom* raw = room.get();
        world->add_child_node(std::move(room));
        return raw;
    }
};

}  // namespace kelvo::test
