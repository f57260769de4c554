# KELVO: two entry points, `make run` and `make test`. Both install what the build needs first.

PACKAGES := g++ make cmake ninja-build pkg-config ccache mold \
	libsdl2-dev libepoxy-dev libstb-dev nlohmann-json3-dev \
	libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev \
	libgl1-mesa-dri libegl-dev libgles-dev fonts-dejavu-core \
	xvfb xauth espeak-ng sox libcairo2-dev zlib1g-dev imagemagick \
	clang-16 libclang-rt-16-dev clang-format python3 openssl

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_COMMON := -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache

.PHONY: run test deps configure build test-format test-release test-asan test-fuzz clean

# One guarded install: a second run costs one dpkg query.
deps:
	@dpkg -s $(PACKAGES) >/dev/null 2>&1 || { \
	  echo "Instalando paquetes del sistema..."; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $(PACKAGES); }

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/kelvo $(ARGS)

test: test-format test-release test-asan test-fuzz

# Every tracked C++ file follows the committed .clang-format; the check lists the files it would change.
test-format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror && echo "Formato: correcto."

test-release: build
	cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

# The sanitized run skips the "content" tests (route searches over every packaged room) and the
# "window" tests (scripted tours of the real game in a window): they check the rooms and the
# screens, which the plain run already does, take minutes under the sanitizers, and a tour that
# waits for a moment on screen cannot keep its timing on a sanitized build of a busy machine.
test-asan: deps
	@test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DKELVO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest -j $(JOBS) --output-on-failure -LE "content|window"

test-fuzz: deps
	@test -f $(FUZZ_BUILD)/build.ninja || CXX=clang++-16 cmake -S . -B $(FUZZ_BUILD) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
