/*
 * Plays stored input scripts, one per room, on the hero of a running level. The loader builds the
 * list in room order, so a room's index is also its script's index. The run starter gives the
 * level a scripted input that the level owns and the replay merely points to, then attaches the
 * replay to the level's runner and hero. From then on each physics step writes one frame of input;
 * a room change releases the input and, when it finishes, restarts at the first frame of the new
 * room's script.
 */
#include "tests/game/cuadros/kept_route_replay.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_scripts.h"
#include "game/levels/kept_routes.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"

namespace kelvo::test {

KeptRouteReplay::KeptRouteReplay(std::vector<InputScript> scripts, ScriptedInput* input)
    : Node("KeptRouteReplay"), scripts_(std::move(scripts)), input_(input) {
    seen.resize(scripts_.size());
    // Lower priorities run first, so the frame is written before the hero reads its input in the
    // same step. Run later, the whole route would lag by a step.
    set_process_priority(-100);
}

void KeptRouteReplay::attach(LevelRunner& runner, Player& hero) {
    runner_ = &runner;
    hero_ = &hero;
    runner.transition_started.connect(this, [this](int, int) { moving_ = false; });
    runner.transition_finished.connect(this, [this](int to) {
        stand_for_next_route(*hero_);
        start(to);
        // At the end of a pan the hero moves in this very step: it reads its first frame now.
        apply();
    });
    // The first room is not entered through a transition, so neither signal starts its script and
    // it has to be started here.
    start(runner.current);
}

void KeptRouteReplay::physics_process(double) {
    // The replay joins the tree before the level exists, so steps taken before attach must do
    // nothing.
    if (!runner_) return;
    free_loaded_enemies(*runner_);
    apply();
}

// frame_ is the next frame to play, so a script of 120 frames is done once frame 119 has been
// applied. Before the first room, or in a room without a script, this is false.
bool KeptRouteReplay::done() const {
    return room_ >= 0 && static_cast<size_t>(room_) < scripts_.size() &&
           frame_ >= scripts_[static_cast<size_t>(room_)].frame_count();
}

void KeptRouteReplay::start(int index) {
    room_ = index;
    frame_ = 0;
    moving_ = true;
    ++rooms_entered_;
}

void KeptRouteReplay::apply() {
    if (!moving_ || room_ < 0 || static_cast<size_t>(room_) >= scripts_.size() || done()) {
        // Without the release, the buttons of the last frame played would stay held through a pan
        // or after the script's end.
        input_->release_all();
        input_->begin_frame();
        return;
    }
    // The place is noted before the frame is applied, so entry n of a room belongs to frame n of
    // its script.
    seen[static_cast<size_t>(room_)].push_back(hero_->global_position());
    scripts_[static_cast<size_t>(room_)].apply(frame_++, *input_);
    input_->begin_frame();
}

std::vector<InputScript> load_kept_routes(const CuadroRegistry::DefPtr& def, const std::string& root) {
    std::vector<InputScript> scripts;
    const std::string kept = files::join(root, "tests/game/levels/route/scripts/" + def->id);
    for (int i = 0; i < static_cast<int>(def->rooms.size()); ++i) {
        std::optional<RouteRoom> source = RouteRoom::of_painting(def, i, root);
        if (!source) {
            ADD_FAILURE() << def->id << ": room " << i + 1 << " cannot be read";
            // Loading stops at the first gap instead of skipping the room, since every later
            // script would otherwise move down one index and play in the wrong room.
            return scripts;
        }
        const std::string path = files::join(kept, route_script_stem(*source) + ".txt");
        std::optional<InputScript> script = InputScript::load(path);
        if (!script) {
            ADD_FAILURE() << "no route is kept in " << path;
            return scripts;
        }
        scripts.push_back(std::move(*script));
    }
    return scripts;
}

KeptRouteRun start_kept_route_run(SceneTree& tree, const std::string& cuadro, std::vector<InputScript> scripts) {
    auto level = std::make_unique<CuadroLevel>();
    level->cuadro_id = cuadro;
    level->boss_intros = false;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput* held = input.get();
    level->scripted_input = std::move(input);
    KeptRouteRun run;
    // The replay hangs from the root and not from the level, so the scene change below does not
    // replace it.
    run.replay = tree.root()->add<KeptRouteReplay>(std::move(scripts), held);
    run.level = level.get();
    tree.change_scene(std::move(level));
    // The scene change is carried out at once, because the runner and the hero are needed on the
    // next lines.
    tree.flush_scene_change();
    if (!run.level->runner || !run.level->player) {
        ADD_FAILURE() << cuadro << ": the level has no rooms or no hero";
        run.level = nullptr;
        return run;
    }
    run.replay->attach(*run.level->runner, *run.level->player);
    return run;
}

void expect_past_the_arena_door(CuadroLevel& level) {
    LevelRoom* arena = level.runner->current_room();
    ASSERT_NE(arena, nullptr);
    const auto doors = arena->markers.find(U'B');
    ASSERT_TRUE(doors != arena->markers.end() && !doors->second.empty()) << "the arena has no door";
    // The marker is stored relative to the room, so the arena's position is added before it is
    // compared with the hero's global place.
    EXPECT_GT(level.player->global_position().x, arena->position().x + doors->second.front().x + 8.0f);
    EXPECT_TRUE(level.player->on_floor());
}

}  // namespace kelvo::test
