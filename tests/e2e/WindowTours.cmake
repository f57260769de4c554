# The window tours: one program, `kelvo_tours <tour> <shot folder>`, holding every scripted tour of
# the real game, and the shot checker that holds their key frames to the references in
# tests/e2e/references/. Both are built only with KELVO_WINDOW_TESTS; without it the functions below
# add nothing, so the folders' lists need no condition of their own.
#
#   kelvo_tour(<test> TOUR <id> SOURCE <file> SHOTS <name>... [KEYS <name>...] [ENV ...] [TIMEOUT s])
#       one test: the tour <id> (written in <file>, added to the program once) in a window under
#       Xvfb; every shot must be saved and look like something, no two alike, and each key frame
#       must match its reference.
#   kelvo_window_test(<test> COMMAND ... [ENV ...] [TIMEOUT s] [LABELS ...])
#       a script that runs the game itself in a window.
if(KELVO_WINDOW_TESTS)
  add_executable(kelvo_tours ${CMAKE_CURRENT_LIST_DIR}/tours_main.cpp)
  target_link_libraries(kelvo_tours PRIVATE kelvo_game_dev kelvo_warnings)
  target_include_directories(kelvo_tours PRIVATE ${KELVO_TESTS_INCLUDE_ROOT})
  target_compile_definitions(kelvo_tours PRIVATE KELVO_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  kelvo_test_optimisation(kelvo_tours)
  kelvo_std_pch(kelvo_tours)

  add_executable(kelvo_capturas ${CMAKE_CURRENT_LIST_DIR}/shot_check.cpp)
  target_link_libraries(kelvo_capturas PRIVATE kelvo_io kelvo_core kelvo_warnings)
endif()

set(KELVO_TOUR_REFERENCES "${CMAKE_CURRENT_LIST_DIR}/references")
set(KELVO_TOUR_CHECK "${CMAKE_CURRENT_LIST_DIR}/window_tour_check.sh")

# What every window test runs with: a silent sound device, llvmpipe's rasterizer on a fixed number of
# threads (its output does not depend on it, its speed on a busy machine does), and no leak check
# (Mesa leaks a little at exit).
set(KELVO_WINDOW_ENV "SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2;ASAN_OPTIONS=detect_leaks=0")

function(kelvo_tour test)
  if(NOT KELVO_WINDOW_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TOUR;SOURCE;TIMEOUT" "SHOTS;KEYS;ENV" ${ARGN})
  get_filename_component(source "${T_SOURCE}" ABSOLUTE)
  get_property(added GLOBAL PROPERTY KELVO_TOUR_SOURCES)
  if(NOT source IN_LIST added)
    target_sources(kelvo_tours PRIVATE "${source}")
    set_property(GLOBAL APPEND PROPERTY KELVO_TOUR_SOURCES "${source}")
  endif()
  # On the fixed step a busy machine makes a tour slower, never different: the time allowed is
  # generous, and the tour itself is stopped a little before ctest would, so its own line says why.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR tour_seconds "${T_TIMEOUT} - 10")
  add_test(NAME ${test}
    COMMAND ${KELVO_TOUR_CHECK} $<TARGET_FILE:kelvo_tours> ${T_TOUR} ${CMAKE_CURRENT_BINARY_DIR}/${test}
            $<TARGET_FILE:kelvo_capturas> ${KELVO_TOUR_REFERENCES}/${test} ${T_KEYS} -- ${T_SHOTS})
  # The tours are among the longest tests: a fresh ctest (with no timings of its own yet) starts them
  # early, the longest of them (tests/case_costs.txt) first.
  set_tests_properties(${test} PROPERTIES LABELS "window" TIMEOUT ${T_TIMEOUT} COST 60
    ENVIRONMENT "${KELVO_WINDOW_ENV};KELVO_TOUR_SEGUNDOS=${tour_seconds};${T_ENV}")
  kelvo_test_cost(${test})
endfunction()

function(kelvo_window_test test)
  if(NOT KELVO_WINDOW_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;ENV;LABELS" ${ARGN})
  # On the fixed step a busy machine makes a tour slower, never different: the time allowed is
  # generous, and the tour itself is stopped a little before ctest would, so its own line says why.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR tour_seconds "${T_TIMEOUT} - 10")
  add_test(NAME ${test} COMMAND ${T_COMMAND})
  set_tests_properties(${test} PROPERTIES LABELS "window;${T_LABELS}" TIMEOUT ${T_TIMEOUT} COST 60
    ENVIRONMENT "${KELVO_WINDOW_ENV};${T_ENV}")
  kelvo_test_cost(${test})
endfunction()
