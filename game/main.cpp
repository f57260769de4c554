// KELVO's entry point: make the window, register the game's classes, create the services, start
// the first screen.

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/platform_input.h"
#include "engine/render/render.h"
#include "engine/ui/ui_manager.h"
#include "game/core/core_services.h"
#include "game/core/player_input.h"
#include "game/levels/rooms_preview.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/ui/title_screen.h"

int main(int argc, char** argv) {
    using namespace kelvo;
    ClassRegistry& registry = ClassRegistry::global();
    register_all_game_classes(registry);

    App app(CommandLine(argc, argv));
    // An id nobody registered gives null here, so the tree's own line is the only one logged.
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_core_services(app.tree());
    // Routes pointer, touch and the ui_* actions to the widgets of every screen.
    app.tree().add_service(std::make_unique<UiManager>());
    // A start-up switch may already have asked to quit (the registry dump): no window is needed then.
    app.tree().flush_deferred();
    if (app.tree().quit_requested()) return app.tree().exit_code();

    if (!app.open_window()) {
        log_error("KELVO no puede abrir su ventana; se cierra.");
        return 1;
    }
    app.set_renderer(Renderer::create_gl());
    // After the window: the sink reads the keyboard layout from the video system.
    app.set_event_sink(make_platform_event_sink(*app.tree().service_as<Input>("Input")));
    // The title screen comes first; "--salas-shots" and "--sala" still open the workshop's rooms.
    const CommandLine& cmd = app.command_line();
    if (!cmd.has("--salas-shots") && !cmd.has("--sala") && app.tree().change_scene_to(TitleScreen::SCENE_ID)) return app.run();
    auto make_hero = [](const Node& scene) -> std::unique_ptr<LevelHero> {
        auto hero = std::make_unique<Player>();
        hero->input = PlayerInput::live(scene);
        return hero;
    };
    app.tree().change_scene(std::make_unique<RoomsPreview>(cmd.value_or("--salas-shots", ""),
                                                           std::atoi(cmd.value_or("--sala", "1").c_str()) - 1, make_hero));
    return app.run();
}
