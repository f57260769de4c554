// The watercolour's painted backdrop alone (its layers and ambient effects, no room), on the GL
// backend at the default 1280x720 window, the camera running along the level at a hero's pace:
// as the game draws it, with its sky drawn as a layer of its own instead of inside the middle
// picture, and with no backdrop at all (what a frame costs without it: the clear, the scale-up and
// the swap). Each frame ends with glFinish, so the rasterizer's time is inside the figure; "Time"
// is wall-clock, "CPU" the whole process's (llvmpipe's threads included). A backdrop's cost is a
// variant's time less the "none" time.
// Run: build/tests/bench/backdrop_bench (defaults to SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4);
// KELVO_DATA_ROOT=<folder> runs it on another copy of the shaders.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/render/camera2d.h"
#include "engine/render/render.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/register_all.h"
#include "game/start_up.h"

namespace kelvo {
namespace {

enum class Variant { AsDrawn, SkyOwnLayer, None };

// A camera's pace along the level, in px a frame: a running hero's.
constexpr float RUN_PX = 3.0f;

class BackdropFrame : public Node2D {
public:
    explicit BackdropFrame(Variant v) : Node2D("Fondo"), variant_(v) {}

    void ready() override {
        if (variant_ != Variant::None) {
            auto bg = std::make_unique<PaintedBackground>();
            bg->level_id = "acuarela";
            bg->sky_in_middle = variant_ == Variant::AsDrawn;
            add_child(std::move(bg));
        }
        camera = add<Camera2D>();
        camera->set_position(Vec2{320.0f, 300.0f});
    }

    void process(double /*dt*/) override { camera->set_position(camera->position() + Vec2{RUN_PX, 0.0f}); }

    Camera2D* camera = nullptr;

private:
    Variant variant_;
};

App* the_app() {
    static ClassRegistry classes;
    static std::unique_ptr<App> app = [] {
        register_all_game_classes(classes);
        AppConfig cfg;
        cfg.window_scale = 2;  // 1280 x 720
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

void BM_BackdropFrame(benchmark::State& state) {
    App* app = the_app();
    if (!app) {
        state.SkipWithError("no GL window");
        return;
    }
    app->tree().change_scene(std::make_unique<BackdropFrame>(static_cast<Variant>(state.range(0))));
    app->tree().flush_scene_change();
    // Every bake, draw list and texture is made before timing starts.
    for (int i = 0; i < 30; ++i) app->run_frame(1.0 / 60.0);
    glFinish();
    for (auto _ : state) {
        app->run_frame(1.0 / 60.0);
        glFinish();
    }
    const auto* renderer = dynamic_cast<const Renderer*>(app->renderer());
    state.counters["passes"] = renderer ? renderer->stats().passes : 0;
}
BENCHMARK(BM_BackdropFrame)
    ->ArgName("drawn0_sky_layer1_none2")
    ->Arg(static_cast<int>(Variant::AsDrawn))
    ->Arg(static_cast<int>(Variant::SkyOwnLayer))
    ->Arg(static_cast<int>(Variant::None))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (kelvo::App* app = kelvo::the_app()) {
        app->tree().change_scene(nullptr);
        app->tree().flush_scene_change();
    }
    return 0;
}
