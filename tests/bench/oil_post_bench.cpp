// A frame of the workshop's first room with the real hero and room camera, on the GL backend at a
// 1920x1080 window (the post-process's targets stay at the logical 640x360, never finer): with
// no post-process ("--oil=off"), with the post-process passing the world through unfiltered, and
// with the fast and the full filter. Each frame ends with the swap and glFinish, so the
// rasterizer's time is inside the figure: "Time" is wall-clock, "CPU" the whole process's CPU
// time (llvmpipe works on threads of its own; on a busy machine the CPU figure moves less). The
// cost of the post-process is a variant's time less the "off" time; the pass-through's share is
// one plain pass over the filter's 640x360 (the world is drawn at that size either way).
// Run: build/tests/bench/oil_post_bench (defaults to SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/fx/oil/oil_post.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "tests/bench/game_window_bench.h"

namespace kelvo {
namespace {

enum class Variant { Off, PassThrough, Fast, Full };

class WorkshopFrame : public Node2D {
public:
    explicit WorkshopFrame(Variant v) : Node2D("Taller"), variant_(v) {}

    void ready() override {
        Node* world = this;
        if (variant_ != Variant::Off) {
            OilPost::Sources s = OilPost::game_sources(GameData::of(this));
            post = add<OilPost>(std::move(s));
            post->set_fast(variant_ == Variant::Fast);
            post->set_enabled(variant_ != Variant::PassThrough);
            world = post->world();
        }
        auto* runner = world->add<LevelRunner>();
        auto p = std::make_unique<Player>();
        p->input = std::make_unique<ScriptedInput>();
        auto* hero = world->add_child(std::move(p));
        auto* camera = world->add<RoomCamera>();
        const GameData* game = GameData::of(this);
        auto def = game ? game->cuadros().get_def(CuadroRegistry::INTRO_ID) : nullptr;
        runner->cuadro_def = def;
        ok = def && runner->configure(LevelRunner::sources_of(*def), hero, camera) && runner->room_count() > 0;
        if (ok) runner->start(0);
    }

    OilPost* post = nullptr;
    bool ok = false;

private:
    Variant variant_;
};

// The window is 1920 x 1080.
constexpr int WINDOW_SCALE = 3;

void BM_WorkshopFrame(benchmark::State& state) {
    App* app = bench::window_or_skip(state, WINDOW_SCALE);
    if (!app) return;
    auto scene = std::make_unique<WorkshopFrame>(static_cast<Variant>(state.range(0)));
    WorkshopFrame* frame = scene.get();
    app->tree().change_scene(std::move(scene));
    app->tree().flush_scene_change();
    if (!frame->ok) {
        state.SkipWithError("the workshop rooms are missing");
        return;
    }
    bench::time_frames(*app, state);
    const auto* renderer = dynamic_cast<const Renderer*>(app->renderer());
    state.counters["window_w"] = app->viewport().window_width;
    state.counters["target_w"] = frame->post ? frame->post->current_render_size().width : 0;
    state.counters["target_h"] = frame->post ? frame->post->current_render_size().height : 0;
    state.counters["passes"] = renderer ? renderer->stats().passes : 0;
}
BENCHMARK(BM_WorkshopFrame)
    ->ArgName("off0_pass1_fast2_full3")
    ->Arg(static_cast<int>(Variant::Off))
    ->Arg(static_cast<int>(Variant::PassThrough))
    ->Arg(static_cast<int>(Variant::Fast))
    ->Arg(static_cast<int>(Variant::Full))
    ->Apply(bench::timed_as_frames);

}  // namespace
}  // namespace kelvo

int main(int argc, char** argv) { return kelvo::bench::run_benchmarks(argc, argv, kelvo::WINDOW_SCALE); }
