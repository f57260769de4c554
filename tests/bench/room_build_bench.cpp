// Building a room from its text, and rebuilding it after a death: a 120x23-cell room with 40
// markers (props, drops, hazards and table enemies), with stand-in classes so every marker really
// becomes a node. Run: build/tests/bench/room_build_bench

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/class_registry.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/level_materials.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_classes.h"
#include "game/levels/room_placed.h"

namespace kelvo {
namespace {

class BenchProp : public Node2D, public RoomPlaced, public CellSolid {
public:
    void placed(LevelRoom&, const Placement& p) override { floor_y = p.floor_y; }
    bool is_solid() const override { return true; }
    float floor_y = 0.0f;
};

void register_bench_classes(ClassRegistry& r) {
    for (const char* id : {room_classes::CHECKPOINT, room_classes::HAZARD, room_classes::ERASING_TILE, room_classes::FIRE_JET,
                           room_classes::LIFE_DROP, room_classes::WATER_ZONE, room_classes::DECOR_LAYER,
                           // the workshop's enemy table entries
                           "game/enemies/manchon", "game/enemies/gotero", "game/enemies/pincelito"})
        r.add<BenchProp>(id);
}

// 120 cells wide, 23 high: a walled room with platforms, pits and 40 markers.
std::string room_text() {
    std::vector<std::string> rows(23, std::string(120, '.'));
    rows[0] = std::string(120, '#');
    for (int y = 20; y < 23; ++y) rows[y] = std::string(120, '#');
    for (int y = 0; y < 23; ++y) rows[y][0] = rows[y][119] = '#';
    for (int x = 10; x < 110; x += 12)
        for (int w = 0; w < 5; ++w) rows[14][x + w] = '#';
    for (int x = 30; x < 34; ++x) rows[20][x] = rows[21][x] = rows[22][x] = '.';
    rows[19][2] = 'S';
    rows[19][119] = 'E';
    const char markers[] = "CCC^^^^^^ffffhhhHxxxxmmmmmgggppp~~~~~~";  // 38 more, 40 in all
    int x = 6;
    for (const char* c = markers; *c; ++c, x += 3) rows[*c == 'g' ? 1 : (*c == '~' ? 18 : 19)][x] = *c;
    std::string text;
    for (const std::string& r : rows) text += r + "\r\n";
    return text;
}

// The game's packaged data with the stand-in classes, made once before the timed loop as the game
// makes it at start-up.
struct BenchData {
    BenchData() { register_bench_classes(classes); }
    ClassRegistry classes;
    GameData game{classes, paths::packaged_root()};
};

void BM_BuildRoomFromText(benchmark::State& state) {
    BenchData bench;
    GameData& game = bench.game;
    const std::string text = room_text();
    LevelHero hero;
    game.materials().get_material("taller");  // made once for the whole program, as in the game
    size_t nodes = 0;
    for (auto _ : state) {
        RoomRows rows = LevelBuilder::split_rows(text);
        std::string problem = LevelBuilder::validate(rows, "sala_bench.txt", {}, &game.cuadros());
        LevelRoom room("Sala1");
        room.game = &game;
        room.cuadro_def = game.cuadros().get_def("taller");
        room.setup(rows, "sala_bench.txt", &hero);
        nodes = room.child_count();
        benchmark::DoNotOptimize(problem);
    }
    state.counters["children"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BuildRoomFromText)->Unit(benchmark::kMicrosecond);

// The runner's respawn step: the room under the hero is freed and built again from its text
// (a level of one room, so only that room is rebuilt).
void BM_RebuildRoomAfterDeath(benchmark::State& state) {
    BenchData bench;
    GameData& game = bench.game;
    SceneTree tree;
    auto* world = tree.root()->add<Node2D>("World");
    auto* runner = world->add<LevelRunner>();
    auto* hero = world->add<LevelHero>();
    auto* camera = world->add<RoomCamera>();
    runner->game = &game;
    runner->cuadro_def = game.cuadros().get_def("taller");
    if (!runner->configure({RoomSource::text(LevelBuilder::split_rows(room_text()))}, hero, camera)) {
        state.SkipWithError("la sala de prueba no es válida");
        return;
    }
    runner->start(0);
    for (auto _ : state) {
        hero->died.emit();
        hero->respawned.emit();
        tree.flush_deferred();  // the respawn step, then the old room is freed
    }
    state.counters["children"] = static_cast<double>(runner->current_room()->child_count());
}
BENCHMARK(BM_RebuildRoomAfterDeath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvo
