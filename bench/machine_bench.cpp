// The machine's other hot paths and the loader, on the busy snapshot (busy_snapshot/):
// whole frames of run_frame as mo5-run runs them, one video byte redrawn, the border
// repainted, a snapshot loaded from its file, and the audio resynchronisation when it
// has the most to fill.
#include <benchmark/benchmark.h>

#include "audio/audio_output.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/headless/headless_control.h"
#include "machine/memory.h"
#include "snapshot/snapshot.h"
#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

namespace {

bool load_busy_snapshot(benchmark::State& state)
{
    headless_reset();
    apply_default_settings();
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    load_snapshot_file(MO5_BUSY_SNAPSHOT_PATH);
    if (headless_fatal_reported()) {
        state.SkipWithError("cannot open " MO5_BUSY_SNAPSHOT_PATH);
        return false;
    }
    return true;
}

void BM_run_frame_busy(benchmark::State& state)
{
    if (!load_busy_snapshot(state))
        return;
    int64_t instructions = 0;
    for (auto _ : state) {
        run_frame(frame_budget);
        instructions += instruction_count;
    }
    state.SetItemsProcessed(instructions);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_draw_video_byte(benchmark::State& state)
{
    if (!load_busy_snapshot(state))
        return;
    int offset = 0;
    for (auto _ : state) {
        draw_video_byte(offset);
        offset = offset == displayed_video_bytes - 1 ? 0 : offset + 1;
    }
    benchmark::DoNotOptimize(frame_buffer.pixels[frame_pixels - 1]);
    state.SetItemsProcessed(state.iterations());
}

void BM_paint_border(benchmark::State& state)
{
    build_palette();
    int colour = 0;
    for (auto _ : state) {
        paint_border(colour);
        colour = (colour + 1) & 15;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_load_snapshot_file(benchmark::State& state)
{
    if (!load_busy_snapshot(state))
        return;
    for (auto _ : state)
        load_snapshot_file(MO5_BUSY_SNAPSHOT_PATH);
    state.SetItemsProcessed(state.iterations());
}

// The writer at 0: the whole lead of 2048 samples is filled with the current level.
void BM_audio_buffer_done_worst(benchmark::State& state)
{
    for (auto _ : state) {
        sample_ring.write_index.store(0, std::memory_order_relaxed);
        audio_buffer_done();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_run_frame_busy)->MinTime(1.0);
BENCHMARK(BM_draw_video_byte)->MinTime(0.5);
BENCHMARK(BM_paint_border)->MinTime(0.5);
BENCHMARK(BM_load_snapshot_file)->MinTime(0.5);
BENCHMARK(BM_audio_buffer_done_worst)->MinTime(0.5);
