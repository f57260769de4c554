# In a grouped build (KELVO_UNITY) the files of a group see one another's own helpers: a file whose
# helper shares a name with another file's (two files each with a local `Pose`, `INK` or
# `read_record`) is compiled alone, listed here; a new file that clashes so joins the list.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
set(KELVO_UNITY_ALONE
  engine/net/sha256.cpp
  game/bosses/boss_door.cpp
  game/bosses/enemy_wave.cpp
  game/cinematics/boss_intro.cpp
  game/cuadros/coloso_fresco/boss/coloso_shots.cpp
  game/cuadros/coloso_fresco/enemies/andamiero.cpp
  game/cuadros/coloso_fresco/enemies/querubin.cpp
  game/cuadros/coloso_fresco/mechanics/andamio.cpp
  game/cuadros/coloso_fresco/mechanics/coloso_fresco_rooms.cpp
  game/cuadros/coloso_fresco/mechanics/muro_fresco.cpp
  game/cuadros/coloso_fresco/weapon/revoque_shield.cpp
  game/cuadros/dorada/enemies/relicario_coin.cpp
  game/cuadros/dorada/mechanics/altar_door.cpp
  game/cuadros/dorada/mechanics/swinging_censer.cpp
  game/cuadros/fauvo/boss/fauvo_fire_trail.cpp
  game/cuadros/fauvo/enemies/hongo_saltarin.cpp
  game/cuadros/fauvo/enemies/liana.cpp
  game/cuadros/fauvo/enemies/loro_fauve.cpp
  game/cuadros/fauvo/mechanics/vine_wall.cpp
  game/cuadros/fauvo/weapon/flame_trail.cpp
  game/cuadros/fauvo/weapon/llama_salvaje.cpp
  game/cuadros/galeria/boss/borron_patterns_first.cpp
  game/cuadros/galeria/boss/borron_patterns_late.cpp
  game/cuadros/galeria/boss/rematch_echo_boss.cpp
  game/cuadros/galeria/ending/ending_cinematic.cpp
  game/cuadros/galeria/mechanics/galeria_rooms.cpp
  game/cuadros/galeria/mechanics/ink_geyser.cpp
  game/cuadros/grisalla/boss/ancla_tiro.cpp
  game/cuadros/grisalla/mechanics/bateria_canon.cpp
  game/cuadros/grisalla/mechanics/cubierta_basculante.cpp
  game/cuadros/grisalla/mechanics/jarcia_red.cpp
  game/cuadros/grisalla/weapon/sombra_gris_cloud.cpp
  game/cuadros/musa_rota/boss/musa_shatter_rain.cpp
  game/cuadros/musa_rota/enemies/vitralito.cpp
  game/cuadros/musa_rota/mechanics/light_beam_platform.cpp
  game/cuadros/musa_rota/mechanics/musa_rota_rooms.cpp
  game/cuadros/musa_rota/weapon/esquirla_vitral.cpp
  game/cuadros/puntillista/boss/puntillista_dots.cpp
  game/cuadros/puntillista/boss/puntillista_patterns.cpp
  game/cuadros/puntillista/boss/puntillista_sky_column.cpp
  game/cuadros/puntillista/enemies/garden_shooters.cpp
  game/cuadros/puntillista/mechanics/dot_platform.cpp
  game/cuadros/puntillista/mechanics/puntillista_rooms.cpp
  game/cuadros/puntillista/weapon/lluvia_puntos_weapon.cpp
  game/devtools/rooms_preview.cpp
  game/devtools/route/route_room.cpp
  game/devtools/route/spawn_check.cpp
  game/enemies/gaviota.cpp
  game/enemies/gotero.cpp
  game/enemies/life_drop.cpp
  game/enemies/manchon_mayor.cpp
  game/enemies/medusa.cpp
  game/enemies/pincelito.cpp
  game/enemies/sacapuntas.cpp
  game/fx/decor/terrain_shade.cpp
  game/fx/juice/paint_splatter.cpp
  game/fx/juice/pickup_aura.cpp
  game/fx/oil/oil_canvas.cpp
  game/props/checkpoint.cpp
  game/props/construction_line.cpp
  game/props/easel.cpp
  game/props/erasing_tile.cpp
  game/props/fire_jet.cpp
  game/props/hazard.cpp
  game/props/target.cpp
  game/props/water_zone.cpp
  game/records/level_grades.cpp
  game/records/mancha_rules.cpp
  game/records/pigment_colors.cpp
  game/screens/title_screen_build.cpp
  game/screens/update_notice.cpp
  game/ui/banner.cpp
  game/ui/boss_bar.cpp
  tests/engine/audio/audio_stream_test.cpp
  tests/engine/render/gl_render_test.cpp
  tests/game/bosses/base_bosses_tour.cpp
  tests/game/bosses/boss_tour.cpp
  tests/game/cinematics/narration_test.cpp
  tests/game/core/updater_test.cpp
  tests/game/cuadros/coloso_fresco/coloso_fresco_tour.cpp
  tests/game/cuadros/dorada/dorada_altar_tour.cpp
  tests/game/cuadros/dorada/dorada_leaf_test.cpp
  tests/game/cuadros/dorada/dorada_tour.cpp
  tests/game/cuadros/dorada/dorada_weakness_tour.cpp
  tests/game/cuadros/fauvo/boss/fauvo_roar_test.cpp
  tests/game/cuadros/fauvo/boss/fauvo_tour.cpp
  tests/game/cuadros/fauvo/fauvo_rooms_tour.cpp
  tests/game/cuadros/galeria/galeria_level_tour.cpp
  tests/game/cuadros/galeria/galeria_tour.cpp
  tests/game/cuadros/grisalla/grisalla_tour.cpp
  tests/game/cuadros/musa_rota/musa_rota_tour.cpp
  tests/game/cuadros/puntillista/puntillista_lluvia_test.cpp
  tests/game/cuadros/puntillista/puntillista_tour.cpp
  tests/game/fx/decor_layer_test.cpp
  tests/game/fx/juice_tour.cpp
  tests/game/levels/fight/fight_replay_test.cpp
  tests/game/levels/readability/packaged_readability_test.cpp
  tests/game/levels/route/packaged_routes_test.cpp
  tests/game/levels/route/spawn_check_test.cpp
  tests/game/levels/scenes/arena_edge_tour.cpp
  tests/game/levels/scenes/combat_tour.cpp
  tests/game/player/hero_tour.cpp
  tests/game/props/props_tour.cpp
  tests/game/ui/notice_tour.cpp
  tests/game/ui/overlay_tour.cpp
  tests/game/ui/stage_tour.cpp
  tests/game/ui/title_tour.cpp
  tests/tools/audio/audio_catalogue_test.cpp
  tests/tools/sprites_manifest_test.cpp
  tools/audio/generator.cpp
  tools/sprites/art_acuarela.cpp
  tools/sprites/art_borron.cpp
  tools/sprites/art_carboncillo.cpp
  tools/sprites/art_coloso.cpp
  tools/sprites/art_dorada.cpp
  tools/sprites/art_fauvo.cpp
  tools/sprites/art_grisalla.cpp
  tools/sprites/art_musa_rota.cpp
  tools/sprites/art_puntillista.cpp
  tools/sprites/art_taller.cpp
  tools/sprites/figure.cpp
)
# Source properties are read in the folder that made the target: mark the files in every folder.
function(kelvo_unity_folders dir out)
  set(found "${dir}")
  get_property(subs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subs)
    kelvo_unity_folders("${sub}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
kelvo_unity_folders("${CMAKE_SOURCE_DIR}" kelvo_unity_dirs)
foreach(file IN LISTS KELVO_UNITY_ALONE)
  list(APPEND kelvo_unity_alone_paths "${CMAKE_SOURCE_DIR}/${file}")
endforeach()
set_source_files_properties(${kelvo_unity_alone_paths} DIRECTORY ${kelvo_unity_dirs}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
