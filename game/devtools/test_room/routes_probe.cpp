#include "game/devtools/test_room/routes_probe.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/devtools/dev_shot.h"
#include "game/levels/kept_routes.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/easel.h"
#include "game/screens/cuadro_level.h"
#include "game/ui/fps_counter.h"

namespace kelvo {

namespace {

// Long enough that nothing of the replay hurts the hero.
constexpr float NO_HARM_SECONDS = 99.0f;

std::string window_text(const Node& from) {
    const WindowView* window = from.tree() ? from.tree()->window() : nullptr;
    return FpsCounter::window_text(window ? window->viewport().window_width : 0, window ? window->viewport().window_height : 0);
}

}  // namespace

RoutesProbe::RoutesProbe() : Node("RoutesProbe") {
    set_process_mode(ProcessMode::Always);
    set_process_priority(-100);
}

RoutesProbe::~RoutesProbe() = default;

std::string RoutesProbe::script_path(int index) const {
    const CuadroLevel* l = level_.get();
    if (!l || !l->cuadro_def) return {};
    const std::vector<RoomSource> sources = LevelRunner::sources_of(*l->cuadro_def);
    if (index < 0 || index >= static_cast<int>(sources.size())) return {};
    return files::join(routes_dir, cuadro_id + "_" + files::stem(sources[static_cast<size_t>(index)].path) + ".txt");
}

void RoutesProbe::read_args(const CommandLine& cmd) {
    cuadro_id = cmd.value_or("--probe-cuadro", cuadro_id);
    routes_dir = cmd.value_or("--rutas", routes_dir);
    if (const auto s = cmd.value("--probe")) probe_seconds = std::atof(s->c_str());
    if (const auto every = cmd.value("--probe-etapas")) probe_timed_every = std::atoi(every->c_str());
    if (const auto shot = cmd.value("--shot")) shot_step_ = std::atoi(shot->c_str());
}

void RoutesProbe::ready() {
    auto input = std::make_unique<ScriptedInput>();
    input_ = input.get();
    auto made = std::make_unique<CuadroLevel>();
    made->cuadro_id = cuadro_id;
    made->scripted_input = std::move(input);
    made->boss_intros = false;
    made->auto_reload = false;
    made->switches = level_switches;
    // The level stops while the game is paused; only this probe steps on.
    made->set_process_mode(ProcessMode::Pausable);
    CuadroLevel* l = add_child(std::move(made));
    level_ = l;
    if (!l->runner || !l->fps) {
        log_error("RoutesProbe: el cuadro «%s» no se pudo jugar.", cuadro_id.c_str());
        if (tree()) tree()->quit(1);
        return;
    }
    l->runner->transition_started.connect(this, [this](int, int) { moving_ = false; });
    l->runner->transition_finished.connect(this, [this](int to) {
        if (CuadroLevel* lv = level_.get(); lv && lv->player) stand_for_next_route(*lv->player);
        replay_room(to, true);
    });
    replay_room(l->runner->current, false);

    l->fps->start_probe(probe_seconds, 2.0, probe_timed_every);
    probing_ = true;
    std::printf("PROBE start: cuadro=%s window=%s oil=%s\n", cuadro_id.c_str(), window_text(*this).c_str(), l->oil_mode.c_str());
    std::fflush(stdout);
}

void RoutesProbe::replay_room(int index, bool moves_now) {
    const std::string path = script_path(index);
    std::optional<InputScript> script = path.empty() ? std::nullopt : InputScript::load(path);
    if (!script) {
        // The probe goes on measuring, with the hero standing.
        log_error("RoutesProbe: no hay ruta para la sala %d de «%s» en «%s».", index + 1, cuadro_id.c_str(), routes_dir.c_str());
        script_.reset();
        return;
    }
    script_ = std::make_unique<InputScript>(std::move(*script));
    script_frame_ = 0;
    moving_ = true;
    // At the end of a pan the hero moves in this very step, after the runner: it reads the
    // first frame now.
    if (moves_now) replay_step();
}

void RoutesProbe::replay_step() {
    if (!input_) return;
    // A banner that pauses the game (an easel's piece, a sketch's varnish) stops the hero but not
    // this probe: the route waits with it, its keys held as they were, or it would run on ahead.
    if (tree() && tree()->is_paused()) {
        input_->begin_frame();
        return;
    }
    if (!moving_ || !script_ || script_frame_ >= script_->frame_count()) {
        input_->release_all();
        input_->begin_frame();
        return;
    }
    script_->apply(script_frame_++, *input_);
    input_->begin_frame();
}

void RoutesProbe::physics_process(double /*dt*/) {
    CuadroLevel* l = level_.get();
    if (!l || !l->runner) return;
    free_loaded_enemies(*l->runner);
    for (int i : l->runner->loaded_indices())
        if (LevelRoom* room = l->runner->room_at(i)) {
            // As in the search, the sketch and the easel do not see the hero: a varnish put on at a
            // sketch would change the hero's dash under the routes.
            if (auto* sketch = dynamic_cast<Boceto*>(room->boceto.get())) sketch->player.reset();
            if (auto* easel = dynamic_cast<Easel*>(room->easel.get())) easel->player.reset();
        }
    if (l->player) l->player->iframes = NO_HARM_SECONDS;
    replay_step();
    // The step is drawn at the end of this frame; the capture draws the last frame again.
    if (++steps_ == shot_step_ + 1) take_shot();
    if (!probing_ || !l->fps || !l->fps->probe_done()) return;
    probing_ = false;
    const FpsReport r = l->fps->probe_report();
    std::printf(
        "PROBE result: cuadro=%s oil=%s window=%s seconds=%.1f frames=%d avg_fps=%.1f min_fps_1s_window=%.1f "
        "worst_frame_ms=%.1f min_fps_single_frame=%.1f\n",
        cuadro_id.c_str(), l->oil_mode.c_str(), window_text(*this).c_str(), r.seconds, r.frames, r.avg_fps, r.min_fps_1s_window,
        r.worst_frame_ms, r.min_fps_single_frame);
    std::fflush(stdout);
    const FrameCostMeter& costs = l->fps->probe_costs();
    std::fprintf(stderr, "%s\n%s\n%s\n", costs.quads_line().c_str(), costs.passes_line().c_str(), costs.worst_line().c_str());
    if (tree()) tree()->quit(0);
}

void RoutesProbe::take_shot() {
    char name[96];
    std::snprintf(name, sizeof name, "movie/shot_%s_%d.png", cuadro_id.c_str(), shot_step_);
    const std::string path = GameData::packaged_path(this, name);
    files::make_dirs(files::parent_dir(path));
    if (!save_dev_shot(this, path)) log_error("RoutesProbe: no se pudo guardar la captura en «%s».", path.c_str());
    std::fflush(stdout);
}

}  // namespace kelvo
