// kelvo_legibilidad: how well what the player must see reads against each painting. It draws every
// packaged room through the game's own renderer, reads each thing of the play against what lies
// behind it, prints one line per thing below the floor and, with --tabla, writes a table per
// painting in Markdown.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/devtools/decimal_text.h"
#include "game/devtools/readability/readability_check.h"
#include "game/register_all.h"

namespace {

using namespace kelvo;

// Printed with std::puts, which adds the final line break that this text leaves out and reads no
// percent signs as formats.
constexpr const char* HELP = R"(kelvo_legibilidad: mide cómo se lee lo que el jugador debe ver en cada sala.

Uso: kelvo_legibilidad [opciones]
  --cuadro=ID        solo las salas de ese cuadro (por omisión, las de todos)
  --sala=N           solo la sala N del cuadro (contando desde 1; tras sus salas, las arenas
                     que abre aparte, como las de la galería)
  --calma            con movimiento reducido
  --asistencia       con el modo de asistencia (y su velocidad lenta)
  --rapida           cada sala una vez, en reposo: sin avisos ni combates (la prueba rápida)
  --suelo=X          el contraste mínimo (por omisión, 3)
  --tabla=ARCHIVO    escribe una tabla por cuadro en Markdown
  --capturas=CARPETA guarda la vista de cada sala al entrar en ella
  --enteras=CARPETA  guarda cada sala entera como la ve el jugador (sin el HUD) y nombra sus
                     bordes rectos largos que ninguna casilla explica (¿una capa en caja?)
  --todas            imprime todas las lecturas, no solo las que quedan bajo el suelo
  --raiz=CARPETA     la raíz de los datos empaquetados (por omisión, la del juego)
  --ayuda            esta ayuda

Cada cosa (el héroe en sus aspectos, cada enemigo, peligro, recogida, punto de control,
salida y agua, el jefe, y los avisos de enemigos, peligros y patrones del jefe en el
momento en que se dibujan) se dibuja dos veces en el mismo instante, con ella y sin ella;
lo que cambia es la cosa tal como la ve el jugador, y lo de debajo, lo que la rodea. El
contraste de luminancia es el mejor entre el de su borde y el de su cuerpo.

Sale con 0 si todo queda sobre el suelo, 1 si algo queda bajo él, 2 si no se pudo medir.)";

}  // namespace

// Turns the options into a ReadabilityOptions with two callbacks, lets ReadabilityCheck run over
// the rooms, and derives the exit code from the readings it returns. The callbacks only print; the
// verdict does not depend on them.
int main(int argc, char** argv) {
    const CommandLine cmd(argc, argv);
    if (cmd.has("--ayuda") || cmd.has("--help") || cmd.has("-h")) {
        std::puts(HELP);
        return 0;
    }
    const std::string root = cmd.value_or("--raiz", paths::packaged_root());
    ClassRegistry classes;
    register_all_game_classes(classes);
    // Null until open_check_app fills it in. It is dereferenced further down, after the test that
    // the app was opened.
    Renderer* renderer = nullptr;
    std::unique_ptr<App> app = open_check_app(classes, root, renderer);
    if (!app) return 2;

    // With no --cuadro the list of paintings stays empty, which stands for all of them.
    ReadabilityOptions options;
    if (const auto c = cmd.value("--cuadro")) options.cuadros.push_back(*c);
    if (const auto s = cmd.value("--sala")) {
        // People count rooms from 1 and the check from 0, so --sala=1 becomes 0. Text that is not
        // a number makes atoi return 0, which turns into -1 and is refused below with the same
        // message as --sala=0.
        options.room = std::atoi(s->c_str()) - 1;
        // A room number means nothing without its painting, so --cuadro has to be read before this
        // test.
        if (options.cuadros.empty() || options.room < 0) {
            std::fprintf(stderr, "kelvo_legibilidad: --sala necesita --cuadro y un número desde 1.\n");
            return 2;
        }
    }
    options.reduce_motion = cmd.has("--calma");
    options.assist = cmd.has("--asistencia");
    options.quick = cmd.has("--rapida");
    options.captures_dir = cmd.value_or("--capturas", "");
    options.whole_rooms_dir = cmd.value_or("--enteras", "");
    // Straight edges are reported for a person to look at. They are not readings, so they neither
    // count as below the floor nor change the exit code.
    options.on_edges = [](const std::string& cuadro, const std::string& room,
                          const std::vector<legibility::StraightEdge>& edges) {
        for (const legibility::StraightEdge& e : edges)
            std::printf("%s %s: borde recto %s\n", cuadro.c_str(), room.c_str(), legibility::describe(e).c_str());
    };
    // This one value decides which lines are printed, the final count, the table and the exit
    // code, so they cannot disagree about the limit.
    const float floor =
        cmd.value("--suelo") ? static_cast<float>(std::atof(cmd.value("--suelo")->c_str())) : ReadabilityCheck::FLOOR;
    const bool all = cmd.has("--todas");
    // Captures floor and all by value, so the stored callback keeps its own copies. With --todas
    // it prints every reading with its numbers, whether or not it passes; rows and columns are
    // stored from 0 and shown from 1.
    options.on_room = [floor, all](const std::vector<Reading>& room) {
        if (all) {
            for (const Reading& r : room)
                std::printf("%s %s: %s «%s» (fila %d, columna %d): %s (borde %s, cuerpo %s, ΔE %s, %d px)%s%s\n",
                            r.cuadro.c_str(), r.room.c_str(), r.kind.c_str(), r.name.c_str(), r.row + 1, r.col + 1,
                            decimal_text(r.contrast.ratio).c_str(), decimal_text(r.contrast.edge_ratio).c_str(),
                            decimal_text(r.contrast.body_ratio).c_str(), decimal_text(r.contrast.delta_e).c_str(),
                            r.contrast.pixels, r.problem.empty() ? "" : ": ", r.problem.c_str());
        } else {
            for (const std::string& line : lines_below(room, floor)) std::puts(line.c_str());
        }
        // Output sent to a file or a pipe is buffered in blocks; flushing here shows each room's
        // lines during a long run and keeps them if it is cut short.
        std::fflush(stdout);
    };

    // Started after the app is open, so the time printed covers the measuring and not the loading.
    // The steady clock is unaffected by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    ReadabilityCheck check(*app, *renderer);
    const std::vector<Reading> readings = check.run(options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // No readings would also mean none below the floor, and the run would end with 0 as if
    // everything could be read well. Returning 2 keeps "nothing measured" apart from a pass.
    if (readings.empty()) {
        std::fprintf(stderr, "kelvo_legibilidad: no se midió nada.\n");
        return 2;
    }
    // Counted again over the whole run, whatever the callback printed, so --todas changes the
    // output and not the result.
    const size_t below = lines_below(readings, floor).size();
    std::printf("%zu cosas medidas, %zu bajo el suelo de %s, en %s s.\n", readings.size(), below, decimal_text(floor).c_str(),
                decimal_text(seconds).c_str());
    // Written whether or not something falls below the floor, since a failing run is when the
    // table is most useful. If it cannot be written, the 2 takes the place of the verdict.
    if (const auto table = cmd.value("--tabla")) {
        if (!files::write_atomic(*table, markdown_tables(readings, floor))) {
            std::fprintf(stderr, "kelvo_legibilidad: no se pudo escribir «%s».\n", table->c_str());
            return 2;
        }
    }
    return below == 0 ? 0 : 1;
}
