// kelvo_rutas: proves rooms playable with the real hero, by routes a person can follow. For each room
// asked for, it searches the hero's inputs for a route to every exit, checkpoint, sketch, easel, life
// drop and boss arena, and prints what it found; it can also say what each painting teaches and asks,
// write that as docs/rooms.md with a drawing of each room's routes, check where the hero is put back,
// and write each route as an input script.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/core/game_data.h"
#include "game/devtools/route/input_margin.h"
#include "game/devtools/route/route_drawing.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_report_file.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_study.h"
#include "game/devtools/route/route_world.h"
#include "game/devtools/route/spawn_check.h"
#include "game/levels/level_builder.h"
#include "game/register_all.h"

namespace {

using namespace kelvo;

constexpr const char* HELP = R"(kelvo_rutas: busca, con el héroe real, una ruta que una persona pueda seguir a cada meta de
las salas.

Uso: kelvo_rutas [opciones]
  --cuadro=ID        solo las salas de ese cuadro (por omisión, las de todos los cuadros); con
                     varios separados por comas, las de todos ellos
  --sala=N           solo la sala N del cuadro (contando desde 1)
  --archivo=RUTA     una sala suelta, sola en su nivel (con --cuadro, con la leyenda del cuadro)
  --tecnicas=LISTA   las técnicas permitidas además de correr y saltar, separadas por comas:
                     dash, rebote (saltos de pared), dash_aereo; por omisión, las del cuadro
                     ("route_techniques" de su cuadro.json; sin ella, dash y rebote)
  --piezas[=MARCAS]  deja fuera de la sala esas marcas (por omisión, las piezas del cuadro,
                     "route_pieces" de su cuadro.json) y dice si cada salida las necesita
  --estudio          por cada cuadro, lo que enseña y pide: dónde se usa por primera vez cada
                     técnica y pieza, si ese primer uso es seguro, qué sala la necesita antes,
                     y cuánto suman las rutas de sus salidas (implica --piezas)
  --documento=RUTA   escribe el estudio de los cuadros como tabla (docs/rooms.md); con --cuadro,
                     solo rehace las secciones de esos cuadros y deja las demás
  --dibujos=CARPETA  dibuja las rutas de cada sala como PNG (<cuadro>_<sala>.png)
  --controles        solo comprueba que ni los puntos de control ni la entrada de cada sala
                     queden al alcance de un enemigo, que cada sala tenga punto de control y
                     que la del jefe lo tenga antes de su puerta
  --guion=RUTA       no busca: repite ese guion en la sala (con --archivo, o --cuadro y --sala)
                     y dice, para cada meta, si la alcanza y con qué margen
  --informes=CARPETA guarda ahí el informe de cada sala buscada (<cuadro>_<sala>.json); con
                     --estudio o --documento, toma de ahí los de las salas que no han cambiado
                     en vez de buscarlas otra vez: así el estudio de un cuadro se reparte en
                     una búsqueda por sala, a la vez (--sala=N --piezas --informes=CARPETA)
  --guiones=CARPETA  escribe cada ruta como guion de entrada para ScriptedInput:
                     <cuadro>_<sala>.txt lleva a la salida (o a la arena del jefe en la
                     última sala); <cuadro>_<sala>_<n>.txt a la meta n de la lista
  --raiz=CARPETA     la raíz de los datos empaquetados (por omisión, la del juego)
  --ayuda            esta ayuda

Metas: cada salida, punto de control, boceto, caballete y gota de vida de la sala, y en la
sala del jefe el disparador de su arena. Una ruta cuenta solo si sigue llegando con cualquiera
de sus pulsaciones o sueltas movida hasta 2 fotogramas antes o después, repetida desde la sala
recién construida. Para cada meta dice con qué técnicas llega la ruta de quien menos usa, cuáles
necesita (sin ellas no hay ruta), el daño, su duración y su margen: "margen N fotogramas", el
mayor desplazamiento que aguanta cada pulsación (se prueba hasta 4). Si no se alcanza, las
casillas alcanzadas más cercanas, donde se atascó la búsqueda.

Los enemigos (y el jefe) quedan fuera de la búsqueda: la ruta prueba el terreno, los
peligros del suelo y sus ciclos (chorros de fuego, suelo que se borra, líneas de
construcción, agua), no los combates.

Para rehacer docs/rooms.md y sus dibujos tras cambiar una sala:
  kelvo_rutas --documento=docs/rooms.md --dibujos=docs/rooms

Sale con 0 si todas las metas se alcanzan con margen (y, con --estudio, si cada cuadro enseña
cada técnica y pieza antes de pedirla; con --controles, si no hay problemas), 1 si no, 2 si
los datos o las opciones no sirven.)";

struct Job {
    RouteRoom room;
    Techniques allowed;
};

bool write_drawing(RouteWorld& world, const RouteReport& report, const RouteRoom& room, const std::string& dir) {
    return RouteDrawing::draw(world, room, report).save_png(files::join(dir, route_script_stem(room) + ".png"));
}

std::u32string pieces_for(const CommandLine& cmd, const CuadroRegistry::DefPtr& def) {
    const std::optional<std::string> given = cmd.value("--piezas");
    if (given && !given->empty()) return room_text::decode(*given);
    return def ? RouteStudy::pieces_of(*def) : std::u32string{};
}

// The document's head; each painting's section follows.
constexpr const char* DOC_HEAD = R"(# What the rooms teach and ask

Written by the route finder (`kelvo_rutas --documento=docs/rooms.md --dibujos=docs/rooms`, or one
painting's section with `--cuadro=<id>` added); do not edit by hand. For every painting: each room's
exit route (the arena's trigger in the boss's room), the route a newcomer takes (the fewest moves,
then the fastest) and the largest shift in frames every press or release of it survives; the moves
it uses and those it needs (no route without them); whether it needs the painting's own pieces (no
route with their cells left empty). Then, for every move and piece, where a route first uses it,
whether that first use is safe (with the move or the piece left out the hero lands on a floor with
no damage and no pit), and the first room whose exit needs it. A move or piece is taught when it is
first used safely in an earlier room than the first that needs it.

Drawings: solid cells dark, the entry green, exits blue, checkpoints gold, harm red, water light
blue, erasing floor and lines grey, enemies purple, pickups pink; the exit route black while running
and jumping, orange while dashing, magenta after a wall kick, teal in an air dash, each press a
white dot; the routes to the other targets pale.

)";

// The sections of an existing document by painting ("## <id>" up to the next such heading).
std::vector<std::pair<std::string, std::string>> doc_sections(const std::string& doc) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = doc.find("\n## ");
    while (at != std::string::npos) {
        const size_t start = at + 1;
        const size_t name_end = doc.find('\n', start);
        const size_t next = doc.find("\n## ", start);
        out.emplace_back(doc.substr(start + 3, name_end - start - 3),
                         doc.substr(start, next == std::string::npos ? next : next + 1 - start));
        at = next;
    }
    return out;
}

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

    // One painting, or several separated by commas (for a study of a few of them).
    const std::string only = cmd.value_or("--cuadro", "");
    CuadroRegistry::DefPtr def;
    std::vector<CuadroRegistry::DefPtr> listed;
    for (size_t from = 0; !only.empty() && from <= only.size();) {
        const size_t comma = std::min(only.find(',', from), only.size());
        const std::string id = only.substr(from, comma - from);
        from = comma + 1;
        CuadroRegistry::DefPtr d = cuadros.get_def(id);
        if (!d) {
            std::fprintf(stderr, "kelvo_rutas: no hay cuadro «%s».\n", id.c_str());
            return 2;
        }
        listed.push_back(d);
    }
    if (listed.size() == 1) def = listed.front();
    if (listed.size() > 1 && (cmd.has("--sala") || cmd.has("--archivo") || cmd.has("--guion"))) {
        std::fprintf(stderr, "kelvo_rutas: --sala, --archivo y --guion piden un solo cuadro.\n");
        return 2;
    }
    std::optional<Techniques> forced;
    if (const auto t = cmd.value("--tecnicas")) forced = Techniques::parse(*t, "--tecnicas");
    const std::vector<CuadroRegistry::DefPtr> defs = !listed.empty() ? listed : cuadros.all_defs(true);

    const std::string scripts = cmd.value_or("--guiones", "");
    const std::string drawings = cmd.value_or("--dibujos", "");
    const std::string reports = cmd.value_or("--informes", "");
    for (const std::string& dir : {scripts, drawings, reports})
        if (!dir.empty() && !files::make_dirs(dir)) {
            std::fprintf(stderr, "kelvo_rutas: no se pudo crear la carpeta «%s».\n", dir.c_str());
            return 2;
        }
    RouteFinder finder(world);

    // A painting's whole study: every room with its pieces, then what the painting teaches.
    const std::string document = cmd.value_or("--documento", "");
    if (cmd.has("--estudio") || !document.empty()) {
        RouteStudy study(world, finder);
        // Paintings named with --cuadro replace their own sections of the document and keep the others,
        // so one painting can be studied again without searching all of them.
        std::vector<std::pair<std::string, std::string>> sections;
        if (!listed.empty() && !document.empty())
            if (const std::optional<std::string> old = files::read_text(document)) sections = doc_sections(*old);
        bool sound = true;
        for (const auto& d : defs) {
            if (d->rooms.empty()) continue;
            RouteStudy::KeptReport kept;
            if (!reports.empty())
                kept = [&](const RouteRoom& room, Techniques allowed, const std::u32string& pieces) {
                    return load_route_report(route_report_path(reports, room), room, world, allowed, pieces);
                };
            const PaintingStudy s = study.study(d, root, true, kept);
            std::fputs(s.to_text().c_str(), stdout);
            std::fflush(stdout);
            sound = sound && s.all_proven() &&
                    std::all_of(s.moves.begin(), s.moves.end(), [](const MoveStudy& m) { return m.taught(); });
            std::string rel;
            if (!drawings.empty()) {
                for (size_t i = 0; i < s.rooms.size(); ++i) {
                    const std::optional<RouteRoom> room = RouteRoom::of_painting(d, static_cast<int>(i), root);
                    if (room && !write_drawing(world, s.rooms[i], *room, drawings)) return 2;
                    if (room && !scripts.empty() && !write_route_scripts(s.rooms[i], *room, scripts)) return 2;
                }
                rel = drawings;
                const std::string doc_dir = files::parent_dir(document);
                if (!doc_dir.empty() && rel.rfind(doc_dir + "/", 0) == 0) rel = rel.substr(doc_dir.size() + 1);
            }
            const std::string section = s.markdown(rel);
            const auto same = std::find_if(sections.begin(), sections.end(), [&](const auto& e) { return e.first == d->id; });
            if (same != sections.end())
                same->second = section;
            else
                sections.emplace_back(d->id, section);
        }
        // In playing order (the workshop, the stage select's paintings, then the rest), whatever order
        // they were studied or kept in.
        std::vector<CuadroRegistry::DefPtr> order = cuadros.all_defs(true);
        const auto rank = [](const CuadroRegistry::DefPtr& d) {
            return std::make_tuple(d->is_intro ? 0 : 1, d->selector_order > 0 ? d->selector_order : INT_MAX, d->id);
        };
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
        std::string doc = DOC_HEAD;
        for (const auto& d : order)
            for (const auto& [id, text] : sections)
                if (id == d->id) doc += text;
        if (!document.empty() && !files::write_atomic(document, doc)) {
            std::fprintf(stderr, "kelvo_rutas: no se pudo escribir «%s».\n", document.c_str());
            return 2;
        }
        return sound ? 0 : 1;
    }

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

    if (const auto path = cmd.value("--guion")) {
        const std::optional<InputScript> script = InputScript::load(*path);
        if (!script || jobs.size() != 1) {
            std::fprintf(stderr, "kelvo_rutas: --guion necesita un guion legible y una sola sala.\n");
            return 2;
        }
        const Job& job = jobs.front();
        const Techniques tech = forced ? *forced : job.allowed;
        world.build(job.room, tech);
        bool reached_any = false;
        for (const RouteTarget& t : std::vector<RouteTarget>(world.targets())) {
            const bool reached = finder.replay_reaches(job.room, tech, t, *script, 1 << 20);
            std::printf("  %s: ", t.describe().c_str());
            if (!reached) {
                std::puts("no se alcanza");
                continue;
            }
            reached_any = true;
            const InputMargin::Result m = InputMargin::measure(*script, RouteFinder::MAX_MARGIN, [&](const InputScript& v) {
                return finder.replay_reaches(job.room, tech, t, v, 1 << 20);
            });
            std::printf("se alcanza; margen %d fotogramas", m.margin);
            if (m.failed_edge)
                std::printf(" (falla %s de «%s» en el fotograma %d movida %+d)",
                            m.failed_edge->press ? "la pulsación" : "la suelta", m.failed_edge->action.c_str(),
                            m.failed_edge->frame, m.failed_shift);
            std::puts("");
        }
        return reached_any ? 0 : 1;
    }

    if (cmd.has("--controles")) {
        bool sound = true;
        for (const Job& job : jobs) {
            const std::vector<SpawnProblem> problems = SpawnCheck::of(world, job.room);
            std::fputs(SpawnCheck::to_text(job.room.name(), problems).c_str(), stdout);
            sound = sound && problems.empty();
        }
        return sound ? 0 : 1;
    }

    bool all = true;
    for (Job& job : jobs) {
        RouteFinder::Options options;
        if (cmd.has("--piezas")) options.pieces = pieces_for(cmd, job.room.def);
        const RouteReport report = finder.find(job.room, forced ? *forced : job.allowed, options);
        std::fputs(report.to_text().c_str(), stdout);
        std::fflush(stdout);
        all = all && report.all_reached();
        if (!scripts.empty() && !write_route_scripts(report, job.room, scripts)) return 2;
        if (!reports.empty() && !save_route_report(report, job.room, route_report_path(reports, job.room))) {
            std::fprintf(stderr, "kelvo_rutas: no se pudo escribir el informe de %s en «%s».\n", job.room.name().c_str(),
                         reports.c_str());
            return 2;
        }
        if (!drawings.empty() && !write_drawing(world, report, job.room, drawings)) return 2;
    }
    return all ? 0 : 1;
}
