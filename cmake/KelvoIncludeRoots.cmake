# Include roots for the code outside engine/. Those files spell their headers from the top of the
# repository ("game/levels/level_room.h", "tests/e2e/window_tour.h"), but the repository root itself
# on an include path would also expose every private engine header (GL, SDL and null backends) to
# the game. So each top folder gets a root of its own in the build tree, holding one link to that
# folder and nothing else; engine modules bring their public roots through their libraries.
foreach(top IN ITEMS game tools tests)
  set(root "${CMAKE_BINARY_DIR}/include_roots/${top}")
  file(MAKE_DIRECTORY "${root}")
  file(REMOVE "${root}/${top}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${top}" "${root}/${top}" SYMBOLIC)
  string(TOUPPER "${top}" top_upper)
  set(KELVO_${top_upper}_INCLUDE_ROOT "${root}")
endforeach()
