// A room's decoration as every rebuild after a death pays for it: DecorLayer::attach on a
// 120x23-cell room (plan, images, drawers), then the drawers' first recording. Compare with
// room_build_bench's BM_BuildRoomFromText, the room itself. The decor images' statistics are
// cached for the program's life, so the loop sees them warm, as every rebuild after the first does.
// Run: build/tests/bench/decor_bench

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/class_registry.h"
#include "engine/io/paths.h"
#include "engine/render/canvas.h"
#include "game/core/game_data.h"
#include "game/fx/decor/decor_drawers.h"
#include "game/fx/decor/decor_layer.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"

namespace kelvo {
namespace {

// 120 cells wide, 23 high: a walled room with a ceiling, ledges, a pit and a few markers.
RoomRows hall() {
    RoomRows rows(23, std::string(120, '.'));
    rows[0] = std::string(120, '#');
    for (int y = 20; y < 23; ++y) rows[static_cast<size_t>(y)] = std::string(120, '#');
    for (auto& r : rows) r.front() = r.back() = '#';
    for (int x = 10; x < 110; x += 12) rows[14].replace(static_cast<size_t>(x), 5, "#####");
    for (int x = 30; x < 34; ++x)
        rows[20][static_cast<size_t>(x)] = rows[21][static_cast<size_t>(x)] = rows[22][static_cast<size_t>(x)] = '.';
    rows[19][2] = 'S';
    rows[19][118] = 'E';
    for (int x = 40; x < 100; x += 15) rows[19][static_cast<size_t>(x)] = 'C';
    return rows;
}

struct Room {
    Room() : game(classes, paths::packaged_root()) {
        room.rows = hall();
        room.markers = LevelBuilder::build(room.rows).markers;
        room.source = "taller/sala_bench.txt";
        room.level_id = "taller";
        room.game = &game;
    }
    ClassRegistry classes;
    GameData game;
    LevelRoom room{"Sala"};
};

void draw_once(DecorLayer& layer) {
    for (const char* name : {"Shade", "Sway", "Drips"}) {
        DrawList list;
        Canvas canvas(list);
        static_cast<CanvasItem*>(layer.find_child(name, false))->draw(canvas);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}

void BM_DecorAttach(benchmark::State& state) {
    Room r;
    DecorLayer::attach(r.room)->queue_free();  // the first build fills the statistics cache
    for (auto _ : state) {
        state.PauseTiming();
        LevelRoom room("Sala");
        room.rows = r.room.rows;
        room.markers = r.room.markers;
        room.source = r.room.source;
        room.level_id = r.room.level_id;
        room.game = &r.game;
        state.ResumeTiming();
        DecorLayer* layer = DecorLayer::attach(room);
        benchmark::DoNotOptimize(layer);
    }
}
BENCHMARK(BM_DecorAttach)->Unit(benchmark::kMicrosecond);

void BM_DecorAttachAndFirstDraw(benchmark::State& state) {
    Room r;
    DecorLayer::attach(r.room);
    size_t children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRoom room("Sala");
        room.rows = r.room.rows;
        room.markers = r.room.markers;
        room.source = r.room.source;
        room.level_id = r.room.level_id;
        room.game = &r.game;
        state.ResumeTiming();
        DecorLayer* layer = DecorLayer::attach(room);
        draw_once(*layer);
        children = layer->child_count();
    }
    state.counters["children"] = static_cast<double>(children);
}
BENCHMARK(BM_DecorAttachAndFirstDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvo
