#pragma once
// The window tours of the one tours program; each runs with (argc, argv) as a program of its own would,
// argv[1] being its shot folder.

int run_engine_scene_tour(int argc, char** argv);
int run_boss_tour(int argc, char** argv);
int run_base_bosses_tour(int argc, char** argv);
int run_coloso_tour(int argc, char** argv);
int run_dorada_tour(int argc, char** argv);
int run_dorada_altar_tour(int argc, char** argv);
int run_dorada_weakness_tour(int argc, char** argv);
int run_fauvo_rooms_tour(int argc, char** argv);
int run_fauvo_tour(int argc, char** argv);
int run_galeria_tour(int argc, char** argv);
int run_galeria_level_tour(int argc, char** argv);
int run_grisalla_tour(int argc, char** argv);
int run_musa_rota_tour(int argc, char** argv);
int run_puntillista_tour(int argc, char** argv);
int run_oil_tour(int argc, char** argv);
int run_juice_tour(int argc, char** argv);
int run_painting_rooms_tour(int argc, char** argv);
int run_level_tour(int argc, char** argv);
int run_arena_edge_tour(int argc, char** argv);
int run_combat_tour(int argc, char** argv);
int run_hero_tour(int argc, char** argv);
int run_props_tour(int argc, char** argv);
int run_title_tour(int argc, char** argv);
int run_notice_tour(int argc, char** argv);
int run_stage_tour(int argc, char** argv);
int run_overlay_tour(int argc, char** argv);
