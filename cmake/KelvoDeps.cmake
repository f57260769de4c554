# System libraries, all from Debian packages (see the Makefile's package list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

if(NOT KELVO_FUZZ)
  find_package(SDL2 REQUIRED CONFIG)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  if(KELVO_TESTS)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
  endif()
endif()

# stb ships headers only in the way we use it: one implementation file per user.
set(STB_INCLUDE_DIR /usr/include/stb)
