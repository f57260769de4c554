#pragma once
// The ghost ship's rooms in a headless level: the bosses' fixture with the painting's classes, rooms
// built with the painting's packaged definition (so its room builder runs), and a hero that can be
// made to stand on what is under it.

#include <memory>

#include "game/records/cuadro_registry.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

class GrisallaTest : public BossTest {
protected:
    GrisallaTest();

    CuadroRegistry::DefPtr grisalla_def() const;
    // A room of the painting from rows; `before_entry` sees it built but not yet in the level.
    LevelRoom* add_grisalla_room(const RoomRows& rows, float origin_x = 0.0f,
                                 const std::function<void(LevelRoom&)>& before_entry = {});
    // The hero falls onto what lies under it and stays there (one physics move per step).
    void settle_hero(int steps = 20);
    // Fixed steps in which the hero keeps standing on what it stands on.
    void step_standing(int n);
};

}  // namespace kelvo::test
