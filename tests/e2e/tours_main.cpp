// kelvo_tours <tour> <shot folder> [switches]: runs one of the window tours, named in the table below,
// on the game's fixed step (the tours' window, tour_game.h): each frame is one step of game time
// however long it takes to draw, so a tour shows the same frames on a quiet machine and a busy one.

#include <cstdio>
#include <cstring>

#include "tests/e2e/tours.h"

namespace {

struct Tour {
    const char* id;
    int (*run)(int argc, char** argv);
};

// Every tour, by the name its test gives; a new tour adds its row.
const Tour TOURS[] = {
    {"escena_motor", run_engine_scene_tour},
    {"jefe_ejemplo", run_boss_tour},
    {"jefes_base", run_base_bosses_tour},
    {"coloso", run_coloso_tour},
    {"dorada", run_dorada_tour},
    {"dorada_retablo", run_dorada_altar_tour},
    {"dorada_debilidad", run_dorada_weakness_tour},
    {"fauvo_salas", run_fauvo_rooms_tour},
    {"fauvo_jefe", run_fauvo_tour},
    {"galeria_jefes", run_galeria_tour},
    {"galeria_nivel", run_galeria_level_tour},
    {"grisalla", run_grisalla_tour},
    {"musa_rota", run_musa_rota_tour},
    {"puntillista", run_puntillista_tour},
    {"aceite", run_oil_tour},
    {"efectos", run_juice_tour},
    {"salas_cuadro", run_painting_rooms_tour},
    {"niveles", run_level_tour},
    {"arena_taller", run_arena_edge_tour},
    {"combate", run_combat_tour},
    {"heroe", run_hero_tour},
    {"props", run_props_tour},
    {"titulo", run_title_tour},
    {"aviso", run_notice_tour},
    {"selector", run_stage_tour},
    {"capas", run_overlay_tour},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2)
        for (const Tour& t : TOURS)
            if (std::strcmp(argv[1], t.id) == 0) {
                return t.run(argc - 1, argv + 1);
            }
    std::fprintf(stderr, "uso: kelvo_tours <recorrido> <carpeta de capturas>; recorridos:");
    for (const Tour& t : TOURS) std::fprintf(stderr, " %s", t.id);
    std::fprintf(stderr, "\n");
    return 2;
}
