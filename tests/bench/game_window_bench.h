#pragma once
// What the benchmarks that draw the game in a GL window share: one window for the whole program,
// with the game's classes and services; the frames a benchmark times, each finished so the
// rasterizer's time is inside the figure; and a main() that runs headless with four rasterizer
// threads unless the environment says otherwise.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/render/render.h"
#include "game/register_all.h"
#include "game/start_up.h"

namespace kelvo::bench {

// The window, opened at the first call `window_scale` logical screens wide (2: 1280x720, 3:
// 1920x1080; a later call's scale is ignored); null when no GL window opens.
inline App* game_window(int window_scale) {
    static ClassRegistry classes;
    static std::unique_ptr<App> app = [window_scale] {
        register_all_game_classes(classes);
        AppConfig cfg;
        cfg.window_scale = window_scale;
        cfg.vsync = false;
        cfg.resizable = false;
        auto a = std::make_unique<App>(CommandLine(0, nullptr), cfg);
        add_game_services(a->tree(), classes, process_roots(), StartOptions{});
        if (!a->open_window()) return std::unique_ptr<App>();
        a->set_renderer(Renderer::create_gl());
        return a;
    }();
    return app.get();
}

// The window for a benchmark's run; null, with the run marked as skipped, when no GL window opens.
inline App* window_or_skip(benchmark::State& state, int window_scale) {
    App* app = game_window(window_scale);
    if (!app) state.SkipWithError("no GL window");
    return app;
}

// How a window benchmark is timed: in milliseconds of wall-clock time, with the whole process's
// processor time beside it (the rasterizer's threads included), for two seconds at least.
inline void timed_as_frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
}

// Thirty frames first, so every bake, draw list and texture is made and the camera has settled,
// then one frame per iteration.
inline void time_frames(App& app, benchmark::State& state) {
    for (int i = 0; i < 30; ++i) app.run_frame(1.0 / 60.0);
    glFinish();
    for (auto _ : state) {
        app.run_frame(1.0 / 60.0);
        glFinish();
    }
}

// The benchmarks, then the last scene closed while its window is still open.
inline int run_benchmarks(int argc, char** argv, int window_scale) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (App* app = game_window(window_scale)) {
        app->tree().change_scene(nullptr);
        app->tree().flush_scene_change();
    }
    return 0;
}

}  // namespace kelvo::bench
