// The altarpiece played through as a whole level: each room's kept route (the scripts in
// tests/game/levels/route/scripts/dorada/), replayed on the real hero in a CuadroLevel for
// "dorada", takes it from the first room to the arena's door, and the hero stands where the route
// search had it on every step. Its doors and censers keep their own clocks, so a room built or
// woken a step apart from the search's, or a hero who brings anything from the room before, shows
// as the first step where the two part. The rooms lose their enemies, as they did in the search.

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

// Drives the hero from the scripts, one frame before the runner and the hero in each step, and
// notes where the hero stands before each frame of its room's script.
class KeptRouteReplay : public Node {
public:
    KeptRouteReplay(std::vector<InputScript> scripts, ScriptedInput* input)
        : Node("KeptRouteReplay"), scripts_(std::move(scripts)), input_(input) {
        seen.resize(scripts_.size());
        set_process_priority(-100);
    }
    void attach(LevelRunner& runner, Player& hero) {
        runner_ = &runner;
        hero_ = &hero;
        runner.transition_started.connect(this, [this](int, int) { moving_ = false; });
        runner.transition_finished.connect(this, [this](int to) {
            // The routes start from a hero standing at the entry, as the room replay plays them.
            hero_->enter_air();
            hero_->dash_momentum = false;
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
    bool done() const { return room_ >= 0 && frame_ >= scripts_[static_cast<size_t>(room_)].frame_count(); }
    int room() const { return room_; }
    std::vector<std::vector<Vec2>> seen;

private:
    void start(int index) {
        room_ = index;
        frame_ = 0;
        moving_ = true;
    }
    void apply() {
        if (!moving_ || room_ < 0 || done()) {
            input_->release_all();
            input_->begin_frame();
            return;
        }
        seen[static_cast<size_t>(room_)].push_back(hero_->global_position());
        scripts_[static_cast<size_t>(room_)].apply(frame_++, *input_);
        input_->begin_frame();
    }
    std::vector<InputScript> scripts_;
    ScriptedInput* input_;
    LevelRunner* runner_ = nullptr;
    Player* hero_ = nullptr;
    int room_ = -1;
    int frame_ = 0;
    bool moving_ = false;
};

class DoradaRoutesReplay : public test::ScreenTest {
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

TEST_F(DoradaRoutesReplay, TheKeptRoutesTakeTheHeroToTheArenaStepForStepAsTheSearchPlayedThem) {
    const std::string root = KELVO_SOURCE_ROOT;
    RouteWorld search(registry, root);
    const CuadroRegistry::DefPtr def = search.game().cuadros().get_def("dorada");
    ASSERT_TRUE(def);
    const int rooms = static_cast<int>(def->rooms.size());
    ASSERT_GE(rooms, 8);
    // Each kept route played where it was found, alone in a freshly built room.
    std::vector<InputScript> scripts;
    std::vector<std::vector<Vec2>> searched(static_cast<size_t>(rooms));
    for (int i = 0; i < rooms; ++i) {
        SCOPED_TRACE(i + 1);
        std::optional<RouteRoom> source = RouteRoom::of_painting(def, i, root);
        ASSERT_TRUE(source);
        const std::string path =
            files::join(root + "/tests/game/levels/route/scripts/dorada", route_script_stem(*source) + ".txt");
        std::optional<InputScript> script = InputScript::load(path);
        ASSERT_TRUE(script) << path;
        ASSERT_TRUE(search.build(*source, Techniques::allowed_by(*def), 0));
        for (int f = 0; f < script->frame_count(); ++f) {
            searched[static_cast<size_t>(i)].push_back(search.hero().global_position());
            search.play(*script, [] { return true; });
        }
        scripts.push_back(std::move(*script));
    }

    auto level = std::make_unique<CuadroLevel>();
    level->cuadro_id = "dorada";
    level->boss_intros = false;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput* held = input.get();
    level->scripted_input = std::move(input);
    auto* replay = tree.root()->add<KeptRouteReplay>(std::move(scripts), held);
    CuadroLevel* raw = level.get();
    tree.change_scene(std::move(level));
    tree.flush_scene_change();
    ASSERT_TRUE(raw->runner && raw->player);
    replay->attach(*raw->runner, *raw->player);
    const int deaths = raw->player->deaths;
    for (int f = 0; f < 60 * 180 && !(raw->runner->current == rooms - 1 && replay->done()); ++f) frame();
    ASSERT_EQ(raw->runner->current, rooms - 1);
    EXPECT_TRUE(replay->done());
    EXPECT_EQ(raw->player->deaths, deaths);
    for (int i = 0; i < rooms; ++i) {
        SCOPED_TRACE(i + 1);
        const std::vector<Vec2>& got = replay->seen[static_cast<size_t>(i)];
        const std::vector<Vec2>& want = searched[static_cast<size_t>(i)];
        ASSERT_EQ(got.size(), want.size());
        for (size_t f = 0; f < got.size(); ++f)
            ASSERT_LT((got[f] - want[f]).length(), 0.01f)
                << "frame " << f << ": (" << got[f].x << ", " << got[f].y << ") in the level, (" << want[f].x << ", " << want[f].y
                << ") in the search";
    }
    // Past the arena's door, on the arena's floor once the last step has come down.
    frames(60);
    LevelRoom* arena = raw->runner->current_room();
    ASSERT_NE(arena, nullptr);
    const auto& doors = arena->markers.at(U'B');
    EXPECT_GT(raw->player->global_position().x, arena->position().x + doors.front().x + 8.0f);
    EXPECT_TRUE(raw->player->on_floor());
}

}  // namespace
}  // namespace kelvo
