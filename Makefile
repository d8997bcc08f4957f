# The set-up commands: `make run`, `make test` and `make bench`. Each installs
# what is missing (Debian packages), configures and builds first. `make test`
# uses the Debug build in build/; `make run`, `make bench` and `make install`
# the optimised build with debug information in build-release/. Each build folder
# is a preset of CMakePresets.json. WARNINGS_AS_ERRORS=ON (as CI runs) makes the
# compiler's warnings errors.

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev \
            libgtest-dev libgmock-dev fonts-liberation2 \
            desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin \
            xvfb openbox libxcb1-dev
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_SECONDS ?= 30
PREFIX ?= /usr/local
WARNINGS_AS_ERRORS ?= OFF

.PHONY: deps configure build configure-release run bench install test test-sanitize fuzz \
        fuzz-run format clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

# $(call configure,FOLDER,PRESET): configures the build folder from its preset when it has no
# build files yet, the presets changed since, or its warnings-as-errors setting is another one.
# Once configured, the build configures again by itself when a CMake file changes.
define configure
	@if [ ! -f $(1)/build.ninja ] || [ ! $(1)/CMakeFiles/preset.stamp -nt CMakePresets.json ] || \
	  ! grep -qx 'CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$(WARNINGS_AS_ERRORS)' $(1)/CMakeCache.txt; \
	then \
	  echo "cmake --preset $(2) -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$(WARNINGS_AS_ERRORS)"; \
	  cmake --preset $(2) -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$(WARNINGS_AS_ERRORS) && \
	  touch $(1)/CMakeFiles/preset.stamp; \
	fi
endef

configure: deps
	$(call configure,build,debug)

build: configure
	cmake --build build -j $(JOBS)

configure-release: deps
	$(call configure,build-release,release)

run: configure-release
	cmake --build build-release -j $(JOBS) --target Ranksmith sample_pud
	./build-release/programs/Ranksmith build-release/sample/sample.pud

# Every benchmark, each printing its times and its ratio against its limit.
bench: configure-release
	cmake --build build-release -j $(JOBS) --target benchmarks
	@for b in build-release/bench/bench_*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

# The four programs and the test host, their desktop entries and the scenario file type.
install: configure-release
	cmake --build build-release -j $(JOBS) --target Ranksmith Statwright StatwrightLite Huebadge \
	  tessera-testhost
	cmake --install build-release --prefix '$(subst ','\'',$(PREFIX))'

test: build
	ctest --preset debug -j $(JOBS)

# Model code only, with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	$(call configure,build-sanitize,sanitize)
	cmake --build build-sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# libFuzzer targets of the parsers, built with clang, with their seed inputs (written by the
# fixture builders into build-fuzz/fuzz-seeds/).
fuzz: deps
	$(call configure,build-fuzz,fuzz)
	cmake --build build-fuzz -j $(JOBS)

# Each target FUZZ_SECONDS long, from its seeds and what earlier runs found (build-fuzz/corpus/),
# with the input limit of its format.
fuzz-run: fuzz
	@for f in build-fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$$(basename "$$f"); echo "== $$n"; \
	  mkdir -p build-fuzz/corpus/$$n; \
	  "$$f" build-fuzz/corpus/$$n build-fuzz/fuzz-seeds/$$n \
	    -max_len=$$(cat build-fuzz/fuzz-seeds/$$n.max_len) \
	    -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 || exit 1; done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-release build-sanitize build-fuzz
