// The jungle played through as a whole level: the route finder's routes for each room, replayed on
// the real hero in a CuadroLevel for "fauvo", take it from the first room to the arena's door. The
// rooms lose their enemies, as they did in the search. The routes are the ones kept in the tree
// (tests/game/levels/route/scripts/fauvo/), which the replay of the packaged rooms proves.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/devtools/route/route_room.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// Drives the hero from the scripts, one frame before the runner and the hero in each step.
class RouteReplay : public Node {
public:
    RouteReplay(std::vector<InputScript> scripts, ScriptedInput* input)
        : Node("RouteReplay"), scripts_(std::move(scripts)), input_(input) {
        set_process_priority(-100);
    }
    void attach(LevelRunner& runner, Player& hero) {
        runner_ = &runner;
        runner.transition_started.connect(this, [this](int, int) { moving_ = false; });
        runner.transition_finished.connect(this, [this, &hero](int to) {
            // Each route was proven from a hero standing at the entry; the game carries a dash that
            // reached the exit on into the next room.
            hero.enter_air();
            hero.dash_momentum = false;
            start(to);
            // At the end of a pan the hero moves in this very step: it reads its first frame now.
            apply();
        });
        start(runner.current);
    }
    void physics_process(double) override {
        if (!runner_) return;
        for (int i : runner_->loaded_indices())
            if (LevelRoom* room = runner_->room_at(i)) {
                for (const WeakRef<Node>& e : room->enemies)
                    if (Node* n = e.get()) n->free_now();
                room->enemies.clear();
            }
        apply();
    }
    int room = -1;
    int frame = 0;
    bool moving_ = false;
    bool done() const { return room >= 0 && frame >= scripts_[static_cast<size_t>(room)].frame_count(); }

private:
    void start(int index) {
        room = index;
        frame = 0;
        moving_ = true;
    }
    void apply() {
        if (!moving_ || room < 0) {
            input_->release_all();
            input_->begin_frame();
            return;
        }
        scripts_[static_cast<size_t>(room)].apply(frame++, *input_);
        input_->begin_frame();
    }
    std::vector<InputScript> scripts_;
    ScriptedInput* input_;
    LevelRunner* runner_ = nullptr;
};

class FauvoRoutesReplay : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registry.clear();
        register_all_game_classes(registry);
        test::ScreenServices with;
        with.game_data = true;
        with.input_config = true;
        start(with);
    }
};

TEST_F(FauvoRoutesReplay, TheRoutesTakeTheHeroFromTheFirstRoomToTheArenaDoor) {
    const std::string root = KELVO_SOURCE_ROOT;
    RouteWorld search(registry, root);
    const CuadroRegistry::DefPtr def = search.game().cuadros().get_def("fauvo");
    ASSERT_TRUE(def);
    const int rooms = static_cast<int>(def->rooms.size());
    ASSERT_EQ(rooms, 8);
    std::vector<InputScript> scripts;
    const std::string kept = root + "/tests/game/levels/route/scripts/fauvo";
    for (int i = 0; i < rooms; ++i) {
        SCOPED_TRACE(i + 1);
        std::optional<RouteRoom> source = RouteRoom::of_painting(def, i, root);
        ASSERT_TRUE(source);
        const std::string path = files::join(kept, route_script_stem(*source) + ".txt");
        std::optional<InputScript> script = InputScript::load(path);
        ASSERT_TRUE(script) << "no route is kept in " << path;
        scripts.push_back(std::move(*script));
    }

    auto level = std::make_unique<CuadroLevel>();
    level->cuadro_id = "fauvo";
    level->boss_intros = false;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput* held = input.get();
    level->scripted_input = std::move(input);
    auto* replay = tree.root()->add<RouteReplay>(std::move(scripts), held);
    CuadroLevel* raw = level.get();
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    ASSERT_TRUE(raw->runner && raw->player);
    replay->attach(*raw->runner, *raw->player);
    int rooms_entered = 1;
    raw->runner->transition_finished.connect(replay, [&rooms_entered](int) { ++rooms_entered; });
    const int deaths = raw->player->deaths;
    // The eight rooms' routes take a little over two minutes, with a pan between rooms.
    for (int f = 0; f < 60 * 180 && !(raw->runner->current == rooms - 1 && replay->done()); ++f) frame();
    EXPECT_EQ(rooms_entered, rooms);
    ASSERT_EQ(raw->runner->current, rooms - 1);
    EXPECT_TRUE(replay->done());
    EXPECT_EQ(raw->player->deaths, deaths);
    // Past the arena's door, on the arena's floor once the last jump has come down.
    frames(60);
    LevelRoom* arena = raw->runner->current_room();
    ASSERT_NE(arena, nullptr);
    const auto& doors = arena->markers.at(U'B');
    EXPECT_GT(raw->player->global_position().x, arena->position().x + doors.front().x + 8.0f);
    EXPECT_TRUE(raw->player->on_floor());
}

}  // namespace
}  // namespace kelvo
