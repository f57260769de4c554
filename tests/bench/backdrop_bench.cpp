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

#include <memory>

#include "engine/app/app.h"
#include "engine/render/camera2d.h"
#include "engine/render/render.h"
#include "game/fx/backdrop/painted_background.h"
#include "tests/bench/game_window_bench.h"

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

// The window is 1280 x 720.
constexpr int WINDOW_SCALE = 2;

void BM_BackdropFrame(benchmark::State& state) {
    App* app = bench::window_or_skip(state, WINDOW_SCALE);
    if (!app) return;
    app->tree().change_scene(std::make_unique<BackdropFrame>(static_cast<Variant>(state.range(0))));
    app->tree().flush_scene_change();
    bench::time_frames(*app, state);
    const auto* renderer = dynamic_cast<const Renderer*>(app->renderer());
    state.counters["passes"] = renderer ? renderer->stats().passes : 0;
}
BENCHMARK(BM_BackdropFrame)
    ->ArgName("drawn0_sky_layer1_none2")
    ->Arg(static_cast<int>(Variant::AsDrawn))
    ->Arg(static_cast<int>(Variant::SkyOwnLayer))
    ->Arg(static_cast<int>(Variant::None))
    ->Apply(bench::timed_as_frames);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) { return kelvo::bench::run_benchmarks(argc, argv, kelvo::WINDOW_SCALE); }
