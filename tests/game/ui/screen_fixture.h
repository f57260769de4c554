#pragma once
// A headless tree as the game has it before its first screen (Input, the interface, Settings,
// GameState and a silent Audio), with its user files in a scratch folder and a scene factory over
// a registry of the real screens plus stand-ins for the scenes that do not exist yet. Frames and
// input go through the tree the way the platform's do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/cinematics/register_cinematics.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/input_config.h"
#include "game/core/settings.h"
#include "game/register_all.h"
#include "game/screens/intro_level.h"
#include "game/screens/stage_select.h"
#include "game/screens/title_screen.h"

namespace kelvo::test {

// The scenes a stand-in answers for until their own code lands.
inline constexpr const char* INTRO_STAND_IN = "IntroStandIn";

// Which services a test's tree gets.
struct ScreenServices {
    bool settings = true;
    bool game_state = true;
    bool audio = true;
    // The packaged records (the real ones: the packaged root is the source tree).
    bool game_data = false;
    // Where they are read from instead, when given.
    std::string data_root;
    bool input_config = false;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kelvo-pantallas-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_sink_ = set_log_sink([this](LogLevel, const std::string& line) { log_lines.push_back(line); });
        // The title and the stage select as the game has them; the workshop's level stands in.
        registry.add<TitleScreen>(TitleScreen::SCENE_ID);
        registry.add<StageSelect>(StageSelect::SCENE_ID);
        register_cinematics(registry);
        registry.add_factory(IntroLevel::SCENE_ID, [] { return std::make_unique<Node>(INTRO_STAND_IN); });
    }
    void TearDown() override {
        if (audio) tree.root()->remove_child(audio);
        set_log_sink(old_sink_);
        std::filesystem::remove_all(dir_);
    }

    // The tree a level gets in the game: every class of the game instead of the stand-ins, its
    // packaged records and the controls' bindings.
    void start_game() {
        registry.clear();
        register_all_game_classes(registry);
        ScreenServices with;
        with.game_data = true;
        with.input_config = true;
        start(with);
    }

    // Makes the services (their files as written so far are read now) and the scene factory.
    void start(ScreenServices with = {}) {
        input = tree.add_service(std::make_unique<Input>());
        ui = tree.add_service(std::make_unique<UiManager>());
        if (with.game_data)
            data = tree.add_service(
                std::make_unique<GameData>(registry, with.data_root.empty() ? paths::packaged_root() : with.data_root));
        // The services keep their files in the test's own folder.
        if (with.input_config) input_config = tree.add_service(std::make_unique<InputConfig>(user_root()));
        if (with.settings) settings = tree.add_service(std::make_unique<Settings>(user_root()));
        if (with.game_state) state = tree.add_service(std::make_unique<GameState>(user_root()));
        if (with.audio) {
            audio = tree.add_service(std::make_unique<Audio>(AudioServer::DeviceChoice::Null));
            // Requests are counted and nothing sounds; a voice ends only when a test says so.
            audio->mute_playback = true;
        }
        tree.set_scene_factory([this](const std::string& id) {
            return registry.has_factory(id) && !missing_scenes.count(id) ? registry.create(id) : nullptr;
        });
    }
    // Opens a registered scene and lets it build and take its first focus.
    template <class T>
    T* open(const std::string& id) {
        EXPECT_TRUE(tree.change_scene_to(id));
        tree.flush_scene_change();
        frame();
        return dynamic_cast<T*>(tree.current_scene());
    }

    // One frame of `real` seconds (the tree scales it by its time scale).
    void frame(double real = 1.0 / 60.0) { tree.advance(real); }
    void frames(int n, double real = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) frame(real);
    }
    // Frames adding up to `seconds` of real time.
    void run_for(double seconds) {
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        frames(n);
    }
    // An action pressed and let go, as from a key.
    void tap(const std::string& action) {
        input->action_press(action);
        input->action_release(action);
        frame();
    }
    void back_request() {
        InputEventBackRequest e;
        input->parse_event(e);
        frame();
    }
    std::string current_scene_name() const { return tree.current_scene() ? tree.current_scene()->name() : std::string(); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    // The test's user data folder.
    std::string user_root() const { return dir_.string(); }
    void write_file(const std::string& name, const std::string& text) { std::ofstream(file(name), std::ios::binary) << text; }
    std::string read_file(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Whether a sound was asked for since the log was last cleared.
    bool played(const std::string& sfx) const {
        return audio && std::find(audio->sfx_log.begin(), audio->sfx_log.end(), sfx) != audio->sfx_log.end();
    }
    size_t log_count(const std::string& needle) const {
        size_t n = 0;
        for (const auto& l : log_lines) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }

    ClassRegistry registry;
    // Registered ids the scene factory answers as unknown: a scene whose code has not landed.
    std::set<std::string> missing_scenes;
    SceneTree tree;
    Input* input = nullptr;
    UiManager* ui = nullptr;
    Settings* settings = nullptr;
    GameState* state = nullptr;
    Audio* audio = nullptr;
    GameData* data = nullptr;
    InputConfig* input_config = nullptr;
    std::vector<std::string> log_lines;

private:
    std::filesystem::path dir_;
    LogSink old_sink_;
};

}  // namespace kelvo::test
