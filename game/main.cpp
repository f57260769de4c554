// KELVO's entry point: register the game's classes, read the start-up switches, make the services
// and the window, start the first screen.

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/platform_input.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "engine/ui/ui_manager.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/player_input.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/core/start_switch.h"
#include "game/core/update_helper.h"
#include "game/devtools/enemy_room_preview.h"
#include "game/devtools/rooms_preview.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/title_screen.h"
#include "game/start_up.h"

int main(int argc, char** argv) {
    using namespace kelvo;
    // Started by an older build to install this one: do only that, with no window and no services.
    if (int code = 0; run_update_helper_if_asked(CommandLine(argc, argv), code)) return code;
    ClassRegistry registry;
    register_all_game_classes(registry);

    App app(CommandLine(argc, argv));
    const StartOptions options = StartOptions::read(app.command_line());
    if (!options.registry_dump.empty()) {
        // No window and no sound are needed to list the records.
        const GameData data(registry, paths::packaged_root());
        data.registry_dump(options.registry_dump);
        return 0;
    }
    // An id nobody registered gives null here, so the tree's own line is the only one logged.
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_game_services(app.tree(), registry, paths::packaged_root(), options);
    // A sketch rescued or a boss beaten writes the progress without waiting for the disk.
    if (GameState* progress = app.tree().service_as<GameState>(GameState::NAME)) progress->set_background_writes(true);
    // Routes pointer, touch and the ui_* actions to the widgets of every screen.
    app.tree().add_service(std::make_unique<UiManager>());

    if (!app.open_window()) {
        log_error("KELVO no puede abrir su ventana; se cierra.");
        return 1;
    }
    {
        auto renderer = Renderer::create_gl();
        // The HUD and everything above it are drawn at the window's resolution, so they stay sharp.
        renderer->set_interface_layer(draw_order::canvas::HUD);
        app.set_renderer(std::move(renderer));
    }
    // Switched as F11 does, once the window exists: a window opened full screen is not resized
    // where no window manager does it.
    if (Settings* settings = Settings::of(app.tree().root())) link_fullscreen(app, *settings);
    // After the window: the sink reads the keyboard layout from the video system.
    app.set_event_sink(make_platform_event_sink(*app.tree().service_as<Input>("Input")));
    // The title screen comes first; "--salas-shots", "--sala" and "--rutas" still open the workshop's
    // rooms, "--sala-enemigos" and "--sala-enemigos-shots" the enemy room.
    const CommandLine& cmd = app.command_line();
    // A folder's own development switch (the gallery's "--galeria-demo") opens the scene it names.
    for (const std::string& id : registry.ids()) {
        const auto* start =
            id.starts_with("--") && cmd.has(id) ? registry.hook<start_switch::Hook>(id, start_switch::HOOK) : nullptr;
        if (!start) continue;
        const std::string scene = (*start)();
        return !scene.empty() && app.tree().change_scene_to(scene) ? app.run() : 1;
    }
    // A painting level's probe over its proven routes ("--probe-cuadro=", "--rutas=", "--probe=").
    if (cmd.value("--probe-cuadro") && app.tree().change_scene_to(RoutesProbe::SCENE_ID)) return app.run();
    // A scripted demo run ("--demo=", "--probe=", "--shot=") starts on the demo runner instead.
    if ((cmd.value("--demo") || cmd.value("--probe") || cmd.value("--shot")) &&
        app.tree().change_scene_to(DemoAutoplay::SCENE_ID))
        return app.run();
    const std::string routes = cmd.value_or("--rutas", "");
    const bool enemy_room = cmd.has("--sala-enemigos") || cmd.has("--sala-enemigos-shots");
    if (!enemy_room && !cmd.has("--salas-shots") && !cmd.has("--sala") && routes.empty() &&
        app.tree().change_scene_to(TitleScreen::SCENE_ID))
        return app.run();
    // Replaying routes, the hero reads a scripted input that the preview drives.
    ScriptedInput* scripted = nullptr;
    auto make_hero = [&routes, &scripted](const Node& scene) -> std::unique_ptr<LevelHero> {
        auto hero = std::make_unique<Player>();
        if (routes.empty()) {
            hero->input = PlayerInput::live(scene);
        } else {
            auto input = std::make_unique<ScriptedInput>();
            scripted = input.get();
            hero->input = std::move(input);
        }
        return hero;
    };
    if (enemy_room) {
        app.tree().change_scene(std::make_unique<EnemyRoomPreview>(cmd.value_or("--sala-enemigos-shots", ""), make_hero));
        return app.run();
    }
    auto preview = std::make_unique<RoomsPreview>(cmd.value_or("--salas-shots", ""),
                                                  std::atoi(cmd.value_or("--sala", "1").c_str()) - 1, make_hero);
    if (!routes.empty()) preview->set_replay(routes, [&scripted] { return scripted; });
    app.tree().change_scene(std::move(preview));
    return app.run();
}
