# Include roots for the code outside engine/. Those files spell their headers from the top of the
# repository ("game/levels/level_room.h", "tests/e2e/window_tour.h"), but the repository root itself
# on an include path would also expose every private engine header (GL, SDL and null backends) to
# the game. So each top folder gets a root of its own in the build tree, holding one link to that
# folder and nothing else; engine modules bring their public roots through their libraries. The game's
# layers make roots of their own (game/CMakeLists.txt), one per layer, so that a layer sees only what
# lies below it; the fuzz build, which compiles a few game sources straight into its fuzzers, takes
# the whole game folder.
set(kelvo_roots tools tests)
if(KELVO_FUZZ)
  list(APPEND kelvo_roots game)
endif()
foreach(top IN LISTS kelvo_roots)
  set(root "${CMAKE_BINARY_DIR}/include_roots/${top}")
  file(MAKE_DIRECTORY "${root}")
  file(REMOVE "${root}/${top}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${top}" "${root}/${top}" SYMBOLIC)
  string(TOUPPER "${top}" top_upper)
  set(KELVO_${top_upper}_INCLUDE_ROOT "${root}")
endforeach()
