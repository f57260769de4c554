# Warnings and sanitizers for our own targets. Third-party headers come in as SYSTEM.
add_library(kelvo_warnings INTERFACE)
target_compile_options(kelvo_warnings INTERFACE -Wall -Wextra)

if(KELVO_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info would triple the size of the
  # sanitized build (every test binary links the whole game).
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(NDEBUG)
endif()

# Where the packaged data lives when the game runs from the build folder.
set(KELVO_SOURCE_ASSETS "${CMAKE_SOURCE_DIR}/assets")
set(KELVO_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")
