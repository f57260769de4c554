// A painting's rooms in the level the player gets, in a real window: the real hero plays the route
// the route finder proved (kept in the tree) from the room KELVO_TOUR_SALA (from 1) of the painting KELVO_TOUR_CUADRO
// to its exit, and the run saves its shots of that room, the pan and the next room to the folder
// given.

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/render/render.h"
#include "game/devtools/rooms_preview.h"
#include "game/register_all.h"
#include "game/start_up.h"
#include "tests/e2e/tour_game.h"
#include "tests/e2e/tours.h"

int run_painting_rooms_tour(int argc, char** argv) {
    using namespace kelvo;
    const std::string out = argc > 1 ? argv[1] : ".";
    const char* cuadro = std::getenv("KELVO_TOUR_CUADRO");
    const char* sala = std::getenv("KELVO_TOUR_SALA");
    ClassRegistry classes;
    register_all_game_classes(classes);
    App app(CommandLine(argc, argv), test::tour_window());
    add_game_services(app.tree(), classes, process_roots(), StartOptions{});
    if (!app.open_window()) return 3;
    app.set_renderer(Renderer::create_gl());
    RoomsPreview::Options options;
    if (cuadro) options.cuadro_id = cuadro;
    options.start_room = sala ? std::atoi(sala) - 1 : 0;
    options.shots_dir = out;
    app.tree().change_scene(std::make_unique<RoomsPreview>(std::move(options)));
    return app.run();
}
