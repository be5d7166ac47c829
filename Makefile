# Thin wrapper over CMake: `make run`, `make test`, `make bench`, `make build`,
# `make windows`.
BUILD_DIR ?= build
# The second configuration that `make test` builds and tests: the processor without
# x86 inline assembly (MO5_PORTABLE_CPU).
PORTABLE_BUILD_DIR ?= build-portable
# The Windows build, cross-built with mingw-w64 and tested under Wine.
WINDOWS_BUILD_DIR ?= build-windows
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WINE64 ?= /usr/lib/wine/wine64

.PHONY: deps configure build run test test-gui-tsan bench bench-busy clean windows-configure windows test-windows bench-windows

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The desktop program with the demo loaded.
run: build
	$(BUILD_DIR)/mo5 $(BUILD_DIR)/demo.mr5

# Then the portable processor's build, and the Windows build where mingw-w64 and Wine
# are installed (install-deps installs them).
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(PORTABLE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_PORTABLE_CPU=ON
	cmake --build $(PORTABLE_BUILD_DIR) -j $(JOBS)
	cd $(PORTABLE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && [ -x $(WINE64) ]; then \
	  $(MAKE) --no-print-directory test-windows; \
	else \
	  echo "make test: mingw-w64 or wine64 missing, the Windows build is not tested"; \
	fi

# The GUI tests against a ThreadSanitizer build of mo5, in a build directory of its own:
# a race reported on mo5's standard error fails the test that ran it.
TSAN_BUILD_DIR ?= build-tsan
test-gui-tsan: deps
	cmake -S . -B $(TSAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_TSAN=ON
	cmake --build $(TSAN_BUILD_DIR) -j $(JOBS) --target mo5 mo5-run mo5-gui-tests
	cd $(TSAN_BUILD_DIR) && ctest --output-on-failure -R '^gui\.'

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

bench: build
	$(BUILD_DIR)/bench/mo5-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The whole emulator, frames per second of mo5-run --bench: on the busy snapshot, then
# on the processor-bound one that runs the benchmark's instruction mix.
bench-busy: build
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot $(BUILD_DIR)/busy.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/busy.mr5; done
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot --cpu-mix bench/data/cpu_mix.bin $(BUILD_DIR)/cpu-mix.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/cpu-mix.mr5; done

# The processor benchmark natively and as a Windows program under Wine, one after the other.
bench-windows: build windows
	@echo "native:"
	@$(BUILD_DIR)/bench/plain/mo5-cpu-bench bench/data/cpu_mix.bin
	@echo "Windows, under wine64:"
	@cmake/wine-run $(WINE64) $(abspath $(WINDOWS_BUILD_DIR))/wine-prefix \
	  $(WINDOWS_BUILD_DIR)/bench/plain/mo5-cpu-bench.exe bench/data/cpu_mix.bin

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR)
