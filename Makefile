# Thin wrapper over CMake: `make run`, `make test`, `make bench`, `make build`,
# `make windows`, `make package`, `make web`.
BUILD_DIR ?= build
# The second configuration that `make test` builds and tests: the processor without
# x86 inline assembly (MO5_PORTABLE_CPU).
PORTABLE_BUILD_DIR ?= build-portable
# The Windows build, cross-built with mingw-w64 and tested under Wine.
WINDOWS_BUILD_DIR ?= build-windows
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WINE64 ?= /usr/lib/wine/wine64
# The web page, built with Emscripten and tested in headless Chromium.
WEB_BUILD_DIR ?= build-web
WEB_PORT ?= 8000
# Debian's emcc runs its JavaScript optimizer on Debian's node modules, which the
# machine's node does not search by itself.
WEB_ENV = NODE_PATH=/usr/share/nodejs

# The checked builds, each in a directory of its own. -O1 keeps them quick to build and
# still fast enough to run.
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
CHECKED_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DMO5_BENCH=OFF
# Seconds each fuzz target runs: `make fuzz` (FUZZ_SECONDS=300 by default) and its
# short run inside `make test`.
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 30

# Any finding stops the run at once, with its stack.
export ASAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

.PHONY: deps deps-run configure build run-build run package test test-main test-asan test-tsan tsan-build test-gui-tsan fuzz fuzz-build bench bench-busy bench-compare clean \
  windows-configure windows test-windows bench-windows web-configure web serve-web test-web bench-web

# The packages of everything below (scripts/install-deps: the sets run and test).
deps:
	./scripts/install-deps test

# Only what building and running the programs needs: no test library, no mingw-w64 or Wine.
deps-run:
	./scripts/install-deps run

# The whole build: the programs, the tests and the benchmarks.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_TESTS=all -DMO5_BENCH=ON

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The programs and the demo, in the same build directory. Where the test set is
# installed the directory keeps its tests, so that `make run` after `make test` leaves
# them in place; elsewhere it is configured without them, which their libraries need.
RUN_TARGETS = mo5 mo5-run mo5-asm demo
run-build: deps-run
	@if [ -z "$$(./scripts/install-deps --list test)" ]; then tests="-DMO5_TESTS=all -DMO5_BENCH=ON"; \
	else tests="-DMO5_TESTS=none -DMO5_BENCH=OFF"; fi; \
	echo "cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $$tests"; \
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $$tests
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS)

# The desktop program with the demo loaded.
run: run-build
	$(BUILD_DIR)/mo5 $(BUILD_DIR)/demo.mr5

# build/mo5_VERSION_ARCH.deb; and build-windows/mo5-windows.zip where mingw-w64 is
# installed (the Windows build's configuration takes the test set).
package: run-build
	cd $(BUILD_DIR) && cpack
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory windows-configure && \
	  cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS) && \
	  cd $(WINDOWS_BUILD_DIR) && cpack; \
	else \
	  echo "make package: mingw-w64 missing, no Windows package"; \
	fi

# Every test of the build, then each fuzz target for FUZZ_TEST_SECONDS.
test: test-main fuzz-build
	$(call run_fuzz,$(FUZZ_TEST_SECONDS))

# The build's tests, then those of the portable processor's build, then the Windows
# build's where mingw-w64 and Wine are installed (install-deps installs them).
test-main: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(PORTABLE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_PORTABLE_CPU=ON
	cmake --build $(PORTABLE_BUILD_DIR) -j $(JOBS)
	cd $(PORTABLE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && [ -x $(WINE64) ]; then \
	  $(MAKE) --no-print-directory test-windows; \
	else \
	  echo "make test: mingw-w64 or wine64 missing, the Windows build is not tested"; \
	fi
	@if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1 && \
	    command -v chromedriver >/dev/null 2>&1; then \
	  $(MAKE) --no-print-directory test-web; \
	else \
	  echo "make test: emscripten, chromium or chromium-driver missing, the web page is not tested" \
	    "(scripts/install-deps web installs them)"; \
	fi

# Every unit and end-to-end test under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja $(CHECKED_FLAGS) -DMO5_SANITIZE=address
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# build-windows/mo5.exe, mo5-run.exe and the tests, cross-built with mingw-w64. The
# native build's path is for the driver of the Windows GUI tests.
windows-configure: deps
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DMO5_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR))

windows: windows-configure
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)

# The unit and end-to-end tests under wine64, and mo5.exe on Xvfb.
test-windows: build windows
	cd $(WINDOWS_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The tests that run threads, the desktop program's GUI tests among them (they take the
# display one at a time, whatever -j says), under ThreadSanitizer. Address-space
# randomisation off: TSan's fixed shadow layout clashes with the large mmap
# randomisation of newer kernels.
test-tsan: tsan-build
	cd $(TSAN_DIR) && setarch $$(uname -m) -R ctest --output-on-failure -j $(JOBS)

tsan-build: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja $(CHECKED_FLAGS) -DMO5_SANITIZE=thread -DMO5_TESTS=threaded
	cmake --build $(TSAN_DIR) -j $(JOBS)

# The GUI tests alone, on the same ThreadSanitizer build: a race reported on mo5's
# standard error fails the test that ran it.
test-gui-tsan: tsan-build
	cd $(TSAN_DIR) && setarch $$(uname -m) -R ctest --output-on-failure -R '^gui\.'

# The libFuzzer targets (tests/fuzz), built with clang, each run FUZZ_SECONDS.
fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja $(CHECKED_FLAGS) -DMO5_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz-targets

# Each fuzz target for $(1) seconds, one ctest per target.
run_fuzz = cd $(FUZZ_DIR) && FUZZ_SECONDS=$(1) ctest --output-on-failure -j $(JOBS)

fuzz: fuzz-build
	$(call run_fuzz,$(FUZZ_SECONDS))

# One table: every benchmark's median rate and the soak (an emulated hour in mo5-run).
bench: build
	python3 bench/bench-table $(BUILD_DIR)

# The whole emulator, frames per second of mo5-run --bench: on the busy snapshot, then
# on the processor-bound one that runs the benchmark's instruction mix.
bench-busy: build
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot $(BUILD_DIR)/busy.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/busy.mr5; done
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot --cpu-mix bench/data/cpu_mix.bin $(BUILD_DIR)/cpu-mix.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/cpu-mix.mr5; done

# The processor benchmarks and the two snapshots' frame rates beside those of the commit
# REF, built in $(BUILD_DIR)-ref: interleaved rounds on one pinned core (bench/bench-compare).
bench-compare: build
	@test -n "$(REF)" || { echo "make bench-compare: give the commit to compare with, REF=<commit>"; exit 2; }
	python3 bench/bench-compare $(BUILD_DIR) $(REF) --jobs $(JOBS)

# The processor benchmark natively and as a Windows program under Wine, one after the other.
bench-windows: build windows
	@echo "native:"
	@$(BUILD_DIR)/bench/plain/mo5-cpu-bench bench/data/cpu_mix.bin
	@echo "Windows, under wine64:"
	@cmake/wine-run $(WINE64) $(abspath $(WINDOWS_BUILD_DIR))/wine-prefix \
	  $(WINDOWS_BUILD_DIR)/bench/plain/mo5-cpu-bench.exe bench/data/cpu_mix.bin

# build-web/: index.html, mo5.js, mo5.wasm and demo.mr5, the static files of the web
# page, built with Emscripten's toolchain; the native build's mo5-asm assembles the demo.
web-configure: configure
	./scripts/install-deps web
	cmake --build $(BUILD_DIR) -j $(JOBS) --target mo5-asm
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DMO5_NATIVE_BUILD_DIR=$(abspath $(BUILD_DIR))

web: web-configure
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The page on http://127.0.0.1:$(WEB_PORT)/ until Ctrl+C.
serve-web: web
	scripts/serve-web $(WEB_BUILD_DIR) $(WEB_PORT)

# The page's tests in headless Chromium, on the native build's test programs.
test-web: build web
	cd $(WEB_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The page's figures: file sizes, the first frame, the frame period, and the busy
# snapshot's frames per second in the page and in the native mo5-run, one after the other.
bench-web: build web
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot $(BUILD_DIR)/busy.mr5
	python3 tests/web/web_figures.py --web-build $(WEB_BUILD_DIR) --native-build $(BUILD_DIR) \
	  --busy $(BUILD_DIR)/busy.mr5 --work $(WEB_BUILD_DIR)/figures

clean:
	rm -rf $(BUILD_DIR) $(PORTABLE_BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(WINDOWS_BUILD_DIR) $(WEB_BUILD_DIR)
