#pragma once
// The game the step tours run in, as its start-up builds it: the classes, the scenes made from them
// and the game's services, the interface manager and a real window.

#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/render/render.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/core/game_state.h"
#include "game/register_all.h"
#include "game/register_development.h"
#include "game/screens/stage_select.h"
#include "game/start_up.h"

namespace kelvo::test {

// The tours' window: one logical screen, 640x360, on the fixed step. The shots are of the logical canvas whatever the
// window's size, and a frame at this size costs llvmpipe a quarter of one at the default size.
// Each frame is one fixed step of game time however long it takes to draw, so a tour shows the same
// frames on a quiet machine and a busy one.
inline AppConfig tour_window() {
    AppConfig config;
    config.window_scale = 1;
    config.fixed_step = true;
    return config;
}

class TourGame {
public:
    TourGame(int argc, char** argv) : app(CommandLine(argc, argv), tour_window()) {
        register_all_game_classes(registry);
        // As the game's executable: a tour may end in a development scene (the test room).
        register_development_classes(registry);
        app.tree().set_scene_factory(
            [this](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
        add_game_services(app.tree(), registry, process_roots(), StartOptions{});
    }

    // The saved progress the tour starts from (null without the service).
    GameState* progress() { return GameState::of(app.tree().root()); }

    // Adds the interface manager, opens the window, adds `tour` and shows `first_scene` (none when
    // empty: the tour changes scenes itself).
    int run(std::unique_ptr<Node> tour, const std::string& first_scene) {
        app.tree().add_service(std::make_unique<UiManager>());
        if (!app.open_window()) return 3;
        app.set_renderer(Renderer::create_gl());
        app.tree().add_service(std::move(tour));
        if (!first_scene.empty() && !app.tree().change_scene_to(first_scene)) return 4;
        return app.run();
    }

    ClassRegistry registry;
    App app;
};

// Runs `Tour` (made from the shot folder, argv[1]) on a progress past the workshop, as a player who
// comes back to the stage select has; `progress` adds what else the tour needs. It starts on
// `first_scene`, the stage select unless told otherwise.
template <class Tour>
int run_past_the_workshop(int argc, char** argv, std::function<void(GameState&)> progress = {},
                          const std::string& first_scene = StageSelect::SCENE_ID) {
    const std::string out = argc > 1 ? argv[1] : ".";
    TourGame game(argc, argv);
    GameState* state = game.progress();
    if (!state) return 5;
    state->intro_cleared = true;
    if (progress) progress(*state);
    return game.run(std::make_unique<Tour>(out), first_scene);
}

}  // namespace kelvo::test
