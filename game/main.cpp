// KELVO's entry point: find the roots and read every start-up switch once, register the game's
// classes (and the development tools'), make the services and the window, start the first screen.

#include <vector>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/platform_input.h"
#include "engine/render/render.h"
#include "engine/ui/ui_manager.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/start_switch.h"
#include "game/core/update_helper.h"
#include "game/devtools/dev_start.h"
#include "game/register_all.h"
#include "game/register_development.h"
#include "game/screens/title_screen.h"
#include "game/start_up.h"

int main(int argc, char** argv) {
    using namespace kelvo;
    const CommandLine cmd(argc, argv);
    GameRoots roots = process_roots();
    // Started by an older build to install this one: do only that, with no window and no services.
    if (int code = 0; run_update_helper_if_asked(cmd, roots.user, code)) return code;
    // A development run played as a player would keeps its files apart from the player's; the folder
    // goes after the window and the services (declared before them, it outlives them).
    const dev_start::OwnUserFolder own_folder(cmd);
    if (own_folder.asked() && own_folder.path().empty()) return 1;
    if (!own_folder.path().empty()) roots.user = own_folder.path();
    ClassRegistry registry;
    register_all_game_classes(registry);
    register_development_classes(registry);

    // Every switch is read here, once: the game's own, the development runs' and those of the
    // folders' start switches; any other is named on the error stream.
    std::vector<std::string> others = dev_start::switch_names();
    for (const std::string& id : registry.ids()) {
        if (!id.starts_with("--")) continue;
        others.push_back(id);
        if (const auto* more = registry.hook<start_switch::Switches>(id, start_switch::SWITCHES_HOOK)) {
            const std::vector<std::string> names = (*more)();
            others.insert(others.end(), names.begin(), names.end());
        }
    }
    const StartOptions options = StartOptions::read(cmd, others);
    options.log_unknown();
    if (!options.registry_dump.empty()) {
        // No window and no sound are needed to list the records.
        const GameData data(registry, roots.packaged);
        data.registry_dump(options.registry_dump);
        return 0;
    }
    AppConfig config;
    config.vsync = !options.vsync_off;
    config.fixed_step = options.fixed_step;
    if (options.window_scale > 0) config.window_scale = options.window_scale;
    App app(cmd, config);
    // An id nobody registered gives null here, so the tree's own line is the only one logged.
    app.tree().set_scene_factory(
        [&registry](const std::string& id) { return registry.has_factory(id) ? registry.create(id) : nullptr; });
    add_game_services(app.tree(), registry, roots, options);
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
    // A folder's own development switch (the gallery's "--galeria-demo") opens the scene it makes.
    for (const std::string& id : registry.ids()) {
        const auto* start =
            id.starts_with("--") && cmd.has(id) ? registry.hook<start_switch::Hook>(id, start_switch::HOOK) : nullptr;
        if (!start) continue;
        std::unique_ptr<Node> scene = (*start)(cmd);
        if (!scene) return 1;
        app.tree().change_scene(std::move(scene));
        return app.run();
    }
    // A development run (the workshop's rooms, the enemy room, a scripted demo), else the title.
    if (std::unique_ptr<Node> scene = dev_start::first_scene(cmd)) {
        app.tree().change_scene(std::move(scene));
        return app.run();
    }
    return app.tree().change_scene_to(TitleScreen::SCENE_ID) ? app.run() : 1;
}
