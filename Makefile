# KELVO: two entry points, `make run` and `make test`. Both install what they need first: `make run`
# what building and running the game takes, `make test` that and what only the tests use.

# Building and running the game.
RUN_PACKAGES := g++ make cmake ninja-build pkg-config ccache mold \
	libsdl2-dev libepoxy-dev libstb-dev nlohmann-json3-dev \
	libcurl4-openssl-dev libssl-dev zlib1g-dev libgl1-mesa-dri libegl-dev libgles-dev
# Only the tests: their libraries, the format check, the sanitizers' and fuzzers' clang, the window
# tours' display, the sound regeneration check's voices and encoder, the shot of a real window, and
# the scripts' interpreter and certificates.
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-16 libclang-rt-16-dev \
	xvfb xauth espeak-ng sox imagemagick python3 openssl

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_COMMON := -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
# Each stage of `make test` says when it starts and how long it took; a failing ctest stage prints
# the failed tests' names and output again at its end, and `make test` once more at its very end.
STAGE := tests/run_stage.sh
FAILED := python3 tests/failed_tests.py

.PHONY: run test deps deps-test configure build test-stages test-build test-format test-release test-asan test-fuzz clean

# One guarded install each: a second run costs one dpkg query.
define install
	@dpkg -s $(1) >/dev/null 2>&1 || { \
	  echo "Instalando paquetes del sistema: $(1)"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $(1); }
endef

deps:
	$(call install,$(RUN_PACKAGES))

deps-test: deps
	$(call install,$(TEST_PACKAGES))

# The game alone: a build folder made here leaves the tests out until `make test` asks for them.
configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_TESTS=OFF

build: configure
	cmake --build $(BUILD) -j $(JOBS) --target kelvo

run: build
	$(BUILD)/game/kelvo $(ARGS)

test: deps-test
	@$(STAGE) total $(MAKE) --no-print-directory test-stages || \
	  { $(FAILED) $(BUILD)/pruebas.xml $(ASAN_BUILD)/pruebas.xml $(FUZZ_BUILD)/pruebas.xml; exit 1; }

# After the format check three stages run side by side, each with its output in logs of its build
# folder: the plain build and its tests, the sanitized build and its tests, the fuzzers (one core
# each). The builds share the cores, and each fills the other's slow end (its last files and links);
# the tours run on the fixed step, so a busy machine makes them slower, never different.
test-stages: test-format
	@$(MAKE) --no-print-directory -j3 SIDE_BY_SIDE=1 test-release test-asan test-fuzz

# Side by side, a stage's output goes to a log in its build folder.
log = $(if $(SIDE_BY_SIDE),--log $(1)/$(2).log)

test-build: deps-test
	@$(STAGE) $(call log,$(BUILD),configuracion) "configuración" \
	  cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_TESTS=ON
	@$(STAGE) $(call log,$(BUILD),compilacion) "compilación" cmake --build $(BUILD) -j $(JOBS)

# Every tracked C++ file follows the committed .clang-format; the check lists the files it would change.
test-format: deps-test
	@$(STAGE) formato sh -c "git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror"

test-release: test-build
	@$(STAGE) $(call log,$(BUILD),pruebas) "pruebas" --ctest $(BUILD) -j $(JOBS)

# The sanitized build builds and runs what exercises code: not the "content" tests (route searches
# over every packaged room: they check the rooms, which the plain run already does, and take minutes
# under the sanitizers) nor the window tests (see KELVO_WINDOW_TESTS), whose programs it does not
# build either.
test-asan: deps-test
	@test -f $(ASAN_BUILD)/build.ninja || $(STAGE) $(call log,$(ASAN_BUILD),configuracion) "configuración con sanitizadores" \
	  cmake -S . -B $(ASAN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON
	@$(STAGE) $(call log,$(ASAN_BUILD),compilacion) "compilación con sanitizadores" cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(STAGE) $(call log,$(ASAN_BUILD),pruebas) "pruebas con sanitizadores" --ctest $(ASAN_BUILD) -j $(JOBS) -LE "content|window"

# The fuzzers run side by side, one core each.
test-fuzz: deps-test
	@test -f $(FUZZ_BUILD)/build.ninja || $(STAGE) $(call log,$(FUZZ_BUILD),configuracion) "configuración de los fuzzers" \
	  env CXX=clang++-16 cmake -S . -B $(FUZZ_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_FUZZ=ON
	@$(STAGE) $(call log,$(FUZZ_BUILD),compilacion) "compilación de los fuzzers" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@$(STAGE) $(call log,$(FUZZ_BUILD),pruebas) "fuzzers" --ctest $(FUZZ_BUILD) -j $(JOBS) -L fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
