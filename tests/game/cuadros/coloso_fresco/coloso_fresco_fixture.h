#pragma once
// The fresco painting in a headless level: the bosses' fixture with the painting's classes
// registered and rooms built under the painting's own definition, so its builder, enemies and boss
// are placed as in the game.

#include <functional>

#include "game/cuadros/coloso_fresco/boss/coloso.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

class FrescoTest : public BossTest {
protected:
    FrescoTest();

    // A room of the painting from rows, at level x `origin_x`.
    LevelRoom* add_fresco_room(const RoomRows& rows, float origin_x = 0.0f,
                               const std::function<void(LevelRoom&)>& before_entry = {});
    // The arena of the fight with the colossus on column 30 and `extra` cells last.
    LevelRoom* add_arena(std::initializer_list<std::pair<Cell, char>> extra = {});
    static Coloso* coloso_of(LevelRoom& room) { return dynamic_cast<Coloso*>(room.boss.get()); }
    // The colossus fighting with the pattern `id` just started, the hero at `hero_at`.
    Coloso* fighting_with(const char* id, Vec2 hero_at = Vec2{200.0f, 300.0f});
    // Nodes of a group in the whole tree.
    size_t in_group(const char* group) { return tree.nodes_in_group(group).size(); }
};

}  // namespace kelvo::test
