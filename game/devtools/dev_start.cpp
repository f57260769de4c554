#include "game/devtools/dev_start.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/devtools/card_run.h"
#include "game/devtools/enemy_room_preview.h"
#include "game/devtools/fight/fight_preview.h"
#include "game/devtools/rooms_preview.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"

namespace kelvo::dev_start {

const std::vector<std::string>& switch_names() {
    static const std::vector<std::string> names = {
        "--sala",         "--salas-shots", "--rutas",   "--sala-enemigos", "--sala-enemigos-shots",
        "--demo",         "--probe",       "--open",    "--shot",          "--probe-cuadro",
        "--probe-etapas", "--cuadro",      "--teclado", CardRun::SWITCH};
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
    if (cmd.has(CardRun::SWITCH)) {
        CardRun::Options options;
        options.cuadro_id = cmd.value_or("--cuadro", options.cuadro_id);
        options.routes_dir = cmd.value_or("--rutas", "");
        options.shots_dir = cmd.value_or("--salas-shots", "");
        return std::make_unique<CardRunStart>(std::move(options));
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

namespace {

// The runs that play a painting: what they find (a sketch, a boss beaten, a capa piece) would go into
// the player's save, and what the player's save holds (a varnish, capa pieces, rebound keys) would
// change the hero that replays a kept route or fight.
bool plays_a_painting(const CommandLine& cmd) {
    return cmd.has(CardRun::SWITCH) || cmd.has("--rutas") || cmd.has("--salas-shots") || cmd.has("--sala") ||
           cmd.has(FightPreview::SWITCH);
}

}  // namespace

OwnUserFolder::OwnUserFolder(const CommandLine& cmd) : asked_(plays_a_painting(cmd)) {
    if (!asked_) return;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // A name no other run holds: create_directory is false for one that exists, so another is drawn.
    std::random_device dice;
    for (int n = 0; !ec && n < 100 && path_.empty(); ++n) {
        const std::filesystem::path p = base / ("kelvo-partida-" + std::to_string(dice()));
        if (std::filesystem::create_directory(p, ec) && !ec) path_ = p.string();
    }
    if (path_.empty()) log_error("No se pudo crear una carpeta de usuario propia para la partida de prueba.");
}

OwnUserFolder::~OwnUserFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace kelvo::dev_start
