// kelvo_peleas: proves every boss beatable by inputs a person can play. For each boss in the game's
// order it searches, with the real hero, the boss's real patterns and the real damage, a fight the
// hero wins from the arena's entry with full life, with the pigments owned at that point, checks that
// it still wins with any press or release moved two frames, and compares the fight with the boss's
// weakness pigment and without it. Prints one PELEA line per boss; can write the fights as input
// scripts and the table as docs/bosses.md.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/devtools/fight/fight_finder.h"
#include "game/devtools/fight/fight_world.h"
#include "game/player/player.h"
#include "game/register_all.h"

namespace {

using namespace kelvo;

constexpr const char* HELP = R"(kelvo_peleas: busca, con el héroe real, una pelea que una persona pueda ganar contra cada jefe.

Uso: kelvo_peleas [opciones]
  --jefe=ID          solo ese jefe: el id de su cuadro ("taller" para La Goma),
                     "revancha_<cuadro>" para su revancha en la galería (revancha_acuarela,
                     revancha_carboncillo...) o "difuso" para el jefe final
  --guiones=CARPETA  escribe cada pelea como guion de entrada: <id>.txt con los pigmentos
                     que se tienen en ese punto del juego, <id>_debilidad.txt con la debilidad
                     del jefe cuando aún no se tiene
  --guion=RUTA       no busca: repite ese guion contra el jefe de --jefe y dice cómo acaba
  --documento=RUTA   escribe la tabla de las peleas (docs/bosses.md)
  --traza            con --guion, escribe lo que pasa en la pelea, fotograma a fotograma:
                     cada patrón del jefe, cada golpe, su vida, su debilidad y dónde están
  --sin-margen       no mide el margen (más rápido)
  --sin-comparar     no busca la pelea de comparación (con o sin la debilidad)
  --intento=N        solo la manera de pelear N (de 1 a %d, en el orden en que la búsqueda
                     las prueba: distancia, paciencia, dash y salto a la vez o no...; la
                     última, desde lejos, solo para la pelea de comparación)
  --trabajos=N       busca N jefes a la vez, cada uno en un proceso propio
  --filas=CARPETA    guarda la fila de la tabla de cada jefe en CARPETA y busca solo los
                     jefes que aún no tienen la suya: una búsqueda cortada, o un jefe buscado
                     aparte con --jefe=ID --fila=CARPETA/ID, sigue donde quedó
  --fila=RUTA        con --jefe, escribe la fila de la tabla de ese jefe en RUTA
  --sin-buscar       con --filas, no busca: escribe la tabla con las filas que hay
  --raiz=CARPETA     la raíz de los datos empaquetados (por omisión, la del juego)
  --ayuda            esta ayuda

Cada pelea empieza en la entrada de la sala del jefe con la vida llena, el ajuste empaquetado
y sin asistencias; el héroe corre, salta, da dash y dispara con los pigmentos ganados a los
jefes anteriores. Las revanchas y Difuso se pelean en la arena que abre la galería, con los
ocho pigmentos; contra Difuso el héroe cambia al pigmento que muestra su emblema. Cuenta solo si sigue ganando con cualquiera de sus pulsaciones o sueltas
movida hasta 2 fotogramas antes o después, repetida desde la arena recién construida. Por
cada jefe escribe una línea:
  PELEA <id> ganada=si|no vida=<quedan>/<máximo> margen=<fotogramas> duracion=<s> sin_debilidad=<s>

Para buscar de nuevo todas las peleas y rehacer la tabla:
  kelvo_peleas --guiones=tests/game/levels/fight/scripts --documento=docs/bosses.md --trabajos=4

Sale con 0 si cada jefe cae con al menos 3 de vida, margen 2 y una debilidad que acorta la
pelea al menos un tercio; 1 si no; 2 si los datos o las opciones no sirven.)";

constexpr const char* DOC_HEAD = R"(# The boss fights

Written by the fight finder (`kelvo_peleas --guiones=tests/game/levels/fight/scripts --documento=docs/bosses.md`);
do not edit by hand. Each boss is fought from its arena's entry with full life, the packaged tuning
and no assist, with the pigments owned at that point of the game (the rewards of the bosses before
it in the stage order; the workshop's boss with the paint gun alone). "won", "life left", "hits" and
"margin" are that fight's: the margin is the largest shift, in frames, that every press and release
of it survives (each moved alone, earlier and later, replayed from a fresh arena; 2 are tried).
"with weakness" and "without" are the fight's length with the boss's weakness pigment in hand and
with the paint gun alone; the weakness should cut the fight by a third. "fewest hits" is the least
over the fights found; "blows without answer" counts hits that came before the hero could act
again after the one before (a fight that dodges everything says little there, so the tests also
set every boss on heroes who take whatever comes: one standing at the entry, one running into the
far wall, one backing to the door). "search" is the search's time on the machine that wrote the
table, for both fights, the margin's replays included.
The gallery's fights come last, after every painting, so with all eight pigments: each rematch
("revancha_<painting>", the painting's own boss in the rematch arena) and Difuso ("difuso"), each in
the arena the gallery opens for it, by the gallery's own code, with the same room, boss and pattern
seed. Difuso's weakness turns through every pigment: "with weakness" follows its emblem (the hero
switches to the pigment it shows, the paint gun while that is the grey cloud, which deals no harm),
"without" is the paint gun alone. The found fights are kept in `tests/game/levels/fight/scripts` and
replayed by the tests; `kelvo --paso-fijo --pelea=<id>` plays one in the game's window.
No boss's tuning was changed for these fights. A row that says "search unfinished" is a boss whose
search did not end when the table was written (`--filas` with `--sin-buscar`).

)";

// One line for each thing that changes the fight: a pattern begun, a hit on either side, the boss's
// weakness or phase; with where the hero and the boss stand then.
void trace(FightWorld& world, const FightSetup& setup, const InputScript& script) {
    if (!world.build(setup)) return;
    const Pattern* pattern = nullptr;
    int boss_hp = -1;
    int hero_hp = world.hero().health;
    int phase = -1;
    std::string weak;
    std::string held;
    for (int f = world.frame(); f < script.frame_count() && !world.won() && !world.lost(); ++f) {
        world.step(RouteInput::from_actions(script.held_at(f)));
        const BossBase* b = world.boss();
        const Player& h = world.hero();
        std::string what;
        if (b && b->pattern.get() != pattern) {
            pattern = b->pattern.get();
            if (pattern) what += " patrón " + b->last_pattern_id;
        }
        if (b && b->health != boss_hp) {
            what += " jefe " + std::to_string(b->health);
            boss_hp = b->health;
        }
        if (b && b->phase_index != phase) {
            what += " fase " + std::to_string(b->phase_index + 1);
            phase = b->phase_index;
        }
        if (world.weakness() != weak) {
            weak = world.weakness();
            what += " débil a " + (weak.empty() ? std::string("nada") : weak);
        }
        if (h.health != hero_hp) {
            what += " héroe " + std::to_string(h.health);
            hero_hp = h.health;
        }
        std::string now;
        for (const std::string& a : script.held_at(f)) now += (now.empty() ? "" : "+") + a;
        if (now != held) {
            what += " pulsa " + (now.empty() ? std::string("nada") : now);
            held = now;
        }
        if (what.empty()) continue;
        const Vec2 hp = h.global_position();
        const Vec2 bp = b ? b->global_position() : Vec2{};
        std::printf("%5d  héroe (%.0f, %.0f) %s  jefe (%.0f, %.0f)%s\n", f, hp.x, hp.y, h.current_pigment.c_str(), bp.x, bp.y,
                    what.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine cmd(argc, argv);
    if (cmd.has("--ayuda") || cmd.has("--help") || cmd.has("-h")) {
        std::printf(HELP, FightFinder::ways());
        std::puts("");
        return 0;
    }
    const std::string root = cmd.value_or("--raiz", paths::packaged_root());
    ClassRegistry classes;
    register_all_game_classes(classes);
    FightWorld world(classes, root);
    FightFinder finder(world, world.route_world().game().cuadros());
    std::vector<FightPlan> plans = finder.plans();
    const std::string only = cmd.value_or("--jefe", "");
    if (!only.empty()) {
        std::erase_if(plans, [&](const FightPlan& p) { return p.id != only; });
        if (plans.empty()) {
            std::fprintf(stderr, "kelvo_peleas: no hay jefe con arena en el cuadro «%s».\n", only.c_str());
            return 2;
        }
    }
    const bool margin = !cmd.has("--sin-margen");
    if (const auto way = cmd.value("--intento")) {
        const int k = std::atoi(way->c_str());
        if (k < 1 || k > FightFinder::ways()) {
            std::fprintf(stderr, "kelvo_peleas: --intento va de 1 a %d.\n", FightFinder::ways());
            return 2;
        }
        finder.only_way(k - 1);
    }

    if (const auto path = cmd.value("--guion")) {
        const std::optional<InputScript> script = InputScript::load(*path);
        if (!script || plans.size() != 1) {
            std::fprintf(stderr, "kelvo_peleas: --guion necesita un guion legible y un solo --jefe.\n");
            return 2;
        }
        if (cmd.has("--traza")) trace(world, plans.front().main, *script);
        const FightResult r = finder.check(plans.front().main, *script, margin);
        std::printf("%s: %s, vida %d/%d, golpes %d, margen %d%s%s, duración %.1f s\n", plans.front().id.c_str(),
                    r.won ? "ganada" : "perdida", r.outcome.life, r.outcome.max_life, r.outcome.hits, r.margin,
                    r.failed.empty() ? "" : ", falla ", r.failed.c_str(), fight_seconds(r.outcome.fight_frames));
        return r.won ? 0 : 1;
    }

    const std::string scripts = cmd.value_or("--guiones", "");
    if (!scripts.empty() && !files::make_dirs(scripts)) {
        std::fprintf(stderr, "kelvo_peleas: no se pudo crear la carpeta «%s».\n", scripts.c_str());
        return 2;
    }
    const std::string document = cmd.value_or("--documento", "");
    const int jobs = std::max(1, std::atoi(cmd.value_or("--trabajos", "1").c_str()));
    std::vector<std::string> rows(plans.size());
    bool fair = true;
    const std::string kept_rows = cmd.value_or("--filas", "");
    const bool no_search = cmd.has("--sin-buscar");
    // A row left by an earlier search: its first line is the table's row, its second says "justa" or not.
    auto row_of = [](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> text = files::read_text(path);
        if (!text || text->find('\n') == std::string::npos) return std::nullopt;
        return text;
    };
    if ((jobs > 1 && plans.size() > 1) || !kept_rows.empty()) {
        // One process per boss, `jobs` at a time: each writes its scripts and its row of the table.
        const std::string self = argv[0];
        const std::string tmp =
            !kept_rows.empty() ? kept_rows : files::join(scripts.empty() ? std::string(".") : scripts, ".filas");
        if (!files::make_dirs(tmp)) return 2;
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (int j = 0; j < jobs; ++j)
            pool.emplace_back([&] {
                for (size_t i = next++; i < plans.size(); i = next++) {
                    if (!kept_rows.empty() && (no_search || row_of(files::join(tmp, plans[i].id)))) continue;
                    std::string line =
                        "\"" + self + "\" --jefe=" + plans[i].id + " --fila=\"" + files::join(tmp, plans[i].id) + "\"";
                    if (!scripts.empty()) line += " --guiones=\"" + scripts + "\"";
                    if (!margin) line += " --sin-margen";
                    if (const auto way = cmd.value("--intento")) line += " --intento=" + *way;
                    if (const auto r = cmd.value("--raiz")) line += " --raiz=\"" + *r + "\"";
                    (void)std::system(line.c_str());
                }
            });
        for (std::thread& t : pool) t.join();
        for (size_t i = 0; i < plans.size(); ++i) {
            const std::optional<std::string> text = row_of(files::join(tmp, plans[i].id));
            const size_t cut = text ? text->find('\n') : std::string::npos;
            if (cut == std::string::npos) {
                std::fprintf(stderr, "kelvo_peleas: la búsqueda de «%s» no dejó su fila.\n", plans[i].id.c_str());
                fair = false;
                // The table still lists it, as a boss whose search has not ended.
                rows[i] = "| " + plans[i].id + " (" + plans[i].boss_name +
                          ") | - | - | search unfinished | - | - | - | - | - | - | - | - | - | - |";
                continue;
            }
            rows[i] = text->substr(0, cut);
            fair = fair && text->substr(cut + 1).starts_with("justa");
            if (kept_rows.empty()) files::remove(files::join(tmp, plans[i].id));
        }
        if (kept_rows.empty()) files::remove(tmp);
    } else {
        for (size_t i = 0; i < plans.size(); ++i) {
            const FightReport r = finder.find(plans[i], margin, !cmd.has("--sin-comparar"));
            std::puts(r.pelea_line().c_str());
            std::printf("  %s: golpes %d, menos golpes %d, golpes sin respuesta %d, búsqueda %.1f s\n",
                        plans[i].boss_name.c_str(), r.main.outcome.hits, r.fewest_hits, r.main.outcome.hits_without_answer,
                        r.main.search_seconds);
            std::fflush(stdout);
            fair = fair && r.fair();
            rows[i] = FightFinder::table_row(r);
            if (!scripts.empty() && r.main.won &&
                !FightFinder::write_scripts(r, r.other_script ? &*r.other_script : nullptr, scripts)) {
                std::fprintf(stderr, "kelvo_peleas: no se pudieron escribir los guiones en «%s».\n", scripts.c_str());
                return 2;
            }
            if (const auto row_file = cmd.value("--fila");
                row_file && !files::write_atomic(*row_file, rows[i] + "\n" + (r.fair() ? "justa\n" : "injusta\n")))
                return 2;
        }
    }
    if (!document.empty()) {
        std::string doc = std::string(DOC_HEAD) + FightFinder::table_head();
        for (const std::string& row : rows) doc += row + "\n";
        if (!files::write_atomic(document, doc)) {
            std::fprintf(stderr, "kelvo_peleas: no se pudo escribir «%s».\n", document.c_str());
            return 2;
        }
    }
    return fair ? 0 : 1;
}
