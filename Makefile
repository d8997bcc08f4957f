# The set-up commands: `make run`, `make test` and `make bench`. Each installs
# what is missing (Debian packages), configures and builds first. `make test`
# uses the Debug build in build/; `make run`, `make bench` and `make install`
# the optimised build with debug information in build-release/.

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev \
            libgtest-dev libgmock-dev fonts-liberation2 \
            desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin \
            xvfb openbox libxcb1-dev
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_SECONDS ?= 30
PREFIX ?= /usr/local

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

configure: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug

build: configure
	cmake --build build -j $(JOBS)

configure-release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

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
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Model code only, with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DWAR2_MODEL_ONLY=ON -DWAR2_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# libFuzzer targets of the parsers, built with clang, with their seed inputs (written by the
# fixture builders into build-fuzz/fuzz-seeds/).
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DWAR2_MODEL_ONLY=ON -DWAR2_FUZZ=ON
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
