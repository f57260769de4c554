#include "game/devtools/dev_start.h"

#include <cstdlib>

#include "engine/app/command_line.h"
#include "engine/scene/node.h"
#include "game/devtools/enemy_room_preview.h"
#include "game/devtools/rooms_preview.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"

namespace kelvo::dev_start {

const std::vector<std::string>& switch_names() {
    static const std::vector<std::string> names = {
        "--sala", "--salas-shots",  "--rutas",  "--sala-enemigos", "--sala-enemigos-shots", "--demo", "--probe", "--open",
        "--shot", "--probe-cuadro", "--cuadro", "--teclado"};
    return names;
}

std::unique_ptr<Node> first_scene(const CommandLine& cmd) {
    // A painting level's probe over its proven routes: it reads "--rutas=", "--probe=" and "--shot="
    // too, so it is asked first.
    if (cmd.value("--probe-cuadro")) {
        auto probe = std::make_unique<RoutesProbe>();
        probe->read_args(cmd);
        return probe;
    }
    if (cmd.value("--demo") || cmd.value("--probe") || cmd.value("--shot")) {
        auto demo = std::make_unique<DemoAutoplay>();
        demo->read_args(cmd);
        return demo;
    }
    if (cmd.has("--sala-enemigos") || cmd.has("--sala-enemigos-shots"))
        return std::make_unique<EnemyRoomPreview>(cmd.value_or("--sala-enemigos-shots", ""));
    const std::string routes = cmd.value_or("--rutas", "");
    if (!cmd.has("--salas-shots") && !cmd.has("--sala") && routes.empty()) return nullptr;
    RoomsPreview::Options options;
    options.start_room = std::atoi(cmd.value_or("--sala", "1").c_str()) - 1;
    options.shots_dir = cmd.value_or("--salas-shots", "");
    options.routes_dir = routes;
    options.cuadro_id = cmd.value_or("--cuadro", options.cuadro_id);
    options.keyboard = cmd.has("--teclado");
    return std::make_unique<RoomsPreview>(std::move(options));
}

}  // namespace kelvo::dev_start
