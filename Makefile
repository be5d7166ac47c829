# Thin wrapper over CMake: `make run`, `make test`, `make bench`, `make build`.
BUILD_DIR ?= build
# The second configuration that `make test` builds and tests: the processor without
# x86 inline assembly (MO5_PORTABLE_CPU).
PORTABLE_BUILD_DIR ?= build-portable
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps configure build run test test-gui-tsan bench bench-busy clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The desktop program with the demo loaded.
run: build
	$(BUILD_DIR)/mo5 $(BUILD_DIR)/demo.mr5

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(PORTABLE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_PORTABLE_CPU=ON
	cmake --build $(PORTABLE_BUILD_DIR) -j $(JOBS)
	cd $(PORTABLE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The GUI tests against a ThreadSanitizer build of mo5, in a build directory of its own:
# a race reported on mo5's standard error fails the test that ran it.
TSAN_BUILD_DIR ?= build-tsan
test-gui-tsan: deps
	cmake -S . -B $(TSAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMO5_TSAN=ON
	cmake --build $(TSAN_BUILD_DIR) -j $(JOBS) --target mo5 mo5-run mo5-gui-tests
	cd $(TSAN_BUILD_DIR) && ctest --output-on-failure -R '^gui\.'

bench: build
	$(BUILD_DIR)/bench/mo5-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The whole emulator, frames per second of mo5-run --bench: on the busy snapshot, then
# on the processor-bound one that runs the benchmark's instruction mix.
bench-busy: build
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot $(BUILD_DIR)/busy.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/busy.mr5; done
	$(BUILD_DIR)/bench/busy_snapshot/make-busy-snapshot --cpu-mix bench/data/cpu_mix.bin $(BUILD_DIR)/cpu-mix.mr5
	for run in 1 2 3; do $(BUILD_DIR)/tools/mo5-run/mo5-run --bench -n 20000 $(BUILD_DIR)/cpu-mix.mr5; done

clean:
	rm -rf $(BUILD_DIR)
