// kelvo_rutas: proves rooms playable with the real hero. For each room asked for, it searches the
// hero's inputs for a route to every exit, checkpoint, sketch, easel, life drop and boss arena, and
// prints what it found; with --guiones it also writes each route as an input script.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/core/game_data.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/level_builder.h"
#include "game/register_all.h"

namespace {

using namespace kelvo;

constexpr const char* HELP = R"(kelvo_rutas: busca, con el héroe real, una ruta a cada meta de las salas.

Uso: kelvo_rutas [opciones]
  --cuadro=ID        solo las salas de ese cuadro (por omisión, las de todos los cuadros)
  --sala=N           solo la sala N del cuadro (contando desde 1)
  --archivo=RUTA     una sala suelta, sola en su nivel (con --cuadro, con la leyenda del cuadro)
  --tecnicas=LISTA   las técnicas permitidas además de correr y saltar, separadas por comas:
                     dash, rebote (saltos de pared), dash_aereo; por omisión, las del cuadro
                     ("route_techniques" de su cuadro.json; sin ella, dash y rebote)
  --guiones=CARPETA  escribe cada ruta como guion de entrada para ScriptedInput:
                     <cuadro>_<sala>.txt lleva a la salida (o a la arena del jefe en la
                     última sala); <cuadro>_<sala>_<n>.txt a la meta n de la lista
  --raiz=CARPETA     la raíz de los datos empaquetados (por omisión, la del juego)
  --ayuda            esta ayuda

Metas: cada salida, punto de control, boceto, caballete y gota de vida de la sala, y en la
sala del jefe el disparador de su arena. Para cada una dice si se alcanza, con el menor
juego de técnicas que lo logra, el daño del camino más barato y su duración; si no se
alcanza, las casillas alcanzadas más cercanas, donde se atascó la búsqueda.

Los enemigos (y el jefe) quedan fuera de la búsqueda: la ruta prueba el terreno, los
peligros del suelo y sus ciclos (chorros de fuego, suelo que se borra, líneas de
construcción, agua), no los combates.

Sale con 0 si todas las metas se alcanzan, 1 si alguna no, 2 si los datos o las opciones
no sirven.)";

struct Job {
    RouteRoom room;
    Techniques allowed;
};

}  // namespace

int main(int argc, char** argv) {
    const CommandLine cmd(argc, argv);
    if (cmd.has("--ayuda") || cmd.has("--help") || cmd.has("-h")) {
        std::puts(HELP);
        return 0;
    }
    const std::string root = cmd.value_or("--raiz", paths::packaged_root());
    ClassRegistry classes;
    register_all_game_classes(classes);
    RouteWorld world(classes, root);
    const CuadroRegistry& cuadros = world.game().cuadros();

    const std::string only = cmd.value_or("--cuadro", "");
    CuadroRegistry::DefPtr def;
    if (!only.empty()) {
        def = cuadros.get_def(only);
        if (!def) {
            std::fprintf(stderr, "kelvo_rutas: no hay cuadro «%s».\n", only.c_str());
            return 2;
        }
    }
    std::optional<Techniques> forced;
    if (const auto t = cmd.value("--tecnicas")) forced = Techniques::parse(*t, "--tecnicas");

    std::vector<Job> jobs;
    if (const auto file = cmd.value("--archivo")) {
        RoomRows rows = LevelBuilder::read_rows(*file);
        if (rows.empty()) {
            std::fprintf(stderr, "kelvo_rutas: %s: la sala no existe o está vacía\n", file->c_str());
            return 2;
        }
        jobs.push_back(Job{RouteRoom::of_rows(std::move(rows), *file, def), Techniques(Techniques::BASE_HERO)});
        if (def) jobs.back().allowed = Techniques::allowed_by(*def);
    } else {
        std::vector<CuadroRegistry::DefPtr> defs = def ? std::vector<CuadroRegistry::DefPtr>{def} : cuadros.all_defs(true);
        const std::string sala = cmd.value_or("--sala", "");
        const int wanted = sala.empty() ? 0 : std::atoi(sala.c_str());
        if (!sala.empty() && (!def || wanted < 1)) {
            std::fprintf(stderr, "kelvo_rutas: --sala necesita --cuadro y un número desde 1.\n");
            return 2;
        }
        bool missing = false;
        for (const auto& d : defs) {
            for (int i = 0; i < static_cast<int>(d->rooms.size()); ++i) {
                if (wanted > 0 && i != wanted - 1) continue;
                std::optional<RouteRoom> room = RouteRoom::of_painting(d, i, root);
                if (!room) {
                    missing = true;
                    continue;
                }
                jobs.push_back(Job{std::move(*room), Techniques::allowed_by(*d)});
            }
        }
        if (wanted > 0 && jobs.empty()) return 2;
        if (missing && jobs.empty()) return 2;
    }

    const std::string scripts = cmd.value_or("--guiones", "");
    if (!scripts.empty() && !files::make_dirs(scripts)) {
        std::fprintf(stderr, "kelvo_rutas: no se pudo crear la carpeta «%s».\n", scripts.c_str());
        return 2;
    }
    RouteFinder finder(world);
    bool all = true;
    for (Job& job : jobs) {
        const RouteReport report = finder.find(job.room, forced ? *forced : job.allowed);
        std::fputs(report.to_text().c_str(), stdout);
        std::fflush(stdout);
        all = all && report.all_reached();
        if (!scripts.empty() && !write_route_scripts(report, job.room, scripts)) return 2;
    }
    return all ? 0 : 1;
}
