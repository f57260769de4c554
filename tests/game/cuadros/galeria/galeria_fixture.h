#pragma once
// The gallery's bosses in a headless level: the bosses' fixture with the gallery's classes, Difuso
// on a bare arena in the world (no room: its hazards land in the world) and the fixture arena room,
// a door at the left and the boss's marker on a floor that runs 640 px to the right of the door.

#include <memory>
#include <string>

#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/records/pigments.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

class GaleriaTest : public BossTest {
protected:
    // The bare arena: walls at x 0 and 640, the floor at y 320, the ceiling at y 32.
    static constexpr float LEFT = 0.0f;
    static constexpr float RIGHT = 640.0f;
    static constexpr float FLOOR = 320.0f;
    static constexpr float CEILING = 32.0f;

    GaleriaTest();

    // The paint gun, "lavado" and "trazo_carbon" only (data/tres_pigmentos), so the weakness
    // alternates between two whatever the game packages.
    Pigments three_pigments;

    static std::string data_path(const std::string& name);
    static CuadroRegistry::DefPtr def_from(const std::string& name);

    // Difuso with the record built in code (or `data`) and the three pigments, standing at `x` on
    // the bare arena, entered and stepped once. The hero waits far away.
    BorronBoss* add_borron(float x = 320.0f, std::shared_ptr<const BossData> data = nullptr);
    // An echo for `def` standing at `x` on the bare arena.
    RematchEchoBoss* add_echo(const CuadroDef& def, float x = 320.0f);
    // Into the fight and on to `id`, started by hand once the boss fights (nothing else started).
    void start(BorronBoss& boss, const std::string& id);
    // Hits at full health to `hp` with a pigment the boss is not weak to, then waits out the change.
    void drop_to(BorronBoss& boss, int hp);

    // The fixture arena room (data/arena_galeria.txt): 46 by 22 cells, the entry at column 1, the
    // door at column 3 (rows 17 to 19), the floor on row 20, the right wall at column 44 (640 px
    // right of the door) and the boss's marker 'J' at column 34.
    static RoomRows arena_room_rows();
    // The room built from `def` at level x 0; `before_entry` sees it before it enters the level.
    LevelRoom* add_arena_room(const CuadroRegistry::DefPtr& def, const std::function<void(LevelRoom&)>& before_entry = {});

    // Every node of `group` not yet freed.
    size_t live_in_group(const std::string& group) const;
};

}  // namespace kelvo::test
