# Warnings and sanitizers for our own targets. Third-party headers come in as SYSTEM.
add_library(kelvo_warnings INTERFACE)
target_compile_options(kelvo_warnings INTERFACE -Wall -Wextra)

if(KELVO_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug info would triple the size of the
  # sanitized build. It keeps the Debug build's assertions but is optimised a little: unoptimised,
  # the route finder's own tests take minutes under the sanitizers, and -O1 keeps their reports exact.
  set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
  set(CMAKE_C_FLAGS_DEBUG "-O1 -g1")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The sanitized build runs the tests that exercise code: the tours in a window (timed to a display,
# and a minute each under the sanitizers) and the benchmarks (whose figures mean nothing there) are
# left out of it, and so are their programs.
if(KELVO_SANITIZE)
  set(kelvo_plain_default OFF)
else()
  set(kelvo_plain_default ON)
endif()
option(KELVO_WINDOW_TESTS "Build the window tours and the tests that run the game in a window" ${kelvo_plain_default})
option(KELVO_BENCHMARKS "Build the benchmarks" ${kelvo_plain_default})

# The plain build keeps line tables only: enough for a failing test's backtrace and a profile's
# lines, and a third of the disk, since every test program links the whole game statically.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1")
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1")

# mold links the statically linked test programs several times faster than the default linker;
# without it (a machine set up by hand) the default one serves.
find_program(KELVO_MOLD mold)
if(KELVO_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(NDEBUG)
endif()

# Where the packaged data lives when the game runs from the build folder.
set(KELVO_SOURCE_ASSETS "${CMAKE_SOURCE_DIR}/assets")
set(KELVO_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")

# The test programs compile against a precompiled header; ccache caches such files only when told
# that the header's defines and time macros may be left out of the key, so a compiler launched
# through ccache is told so here.
foreach(lang C CXX)
  if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache$")
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                        ${CMAKE_${lang}_COMPILER_LAUNCHER})
  endif()
endforeach()
