#include "timing/frame_runner.h"

#include <atomic>
#include <mutex>

#include "base/reports.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "cpu/run_loop.h"
#include "cpu/stack.h"
#include "video/frame_buffer.h"

namespace {

// The frame hold is this mutex, held around run_frame: whoever locks it after a frame
// sees everything the frame wrote. The file hold is a flag that frames test once the
// mutex is theirs.
std::mutex frame_mutex;
std::atomic<bool> frame_running{false};
std::atomic<bool> file_hold{true};  // nothing runs before the first snapshot

constexpr uint32_t last_ring_index = sample_ring_size - 1;

int32_t at_least_one(int32_t value) { return value < 1 ? 1 : value; }

// The pen's picture position less the border, in MO5 screen coordinates; -1 in both
// when off the screen.
void write_light_pen_position()
{
    int32_t x = static_cast<int32_t>(light_pen.mouse_x.load(std::memory_order_relaxed)) - border_size;
    int32_t y = static_cast<int32_t>(light_pen.mouse_y.load(std::memory_order_relaxed)) - border_size;
    bool on_screen = settings.light_pen_enabled != 0 && x >= 0 && x < 320 && y >= 0 && y < 200;
    if (!on_screen)
        x = y = -1;
    mem_write_word((cpu.S.w + 6) & 0xFFFF, static_cast<uint16_t>(x));
    mem_write_word((cpu.S.w + 8) & 0xFFFF, static_cast<uint16_t>(y));
}

void set_carry(bool on) { cpu.CC = static_cast<uint8_t>(on ? (cpu.CC | CC_C) : (cpu.CC & ~CC_C)); }

}  // namespace

void store_next_sample()
{
    // Wrap first, then read the index again for the store: the audio output may have
    // moved it meanwhile, but only ever to 0 or 2048, so the store stays in the ring.
    if (sample_ring.write_index.load(std::memory_order_relaxed) > last_ring_index)
        sample_ring.write_index.store(0, std::memory_order_relaxed);
    uint32_t index = sample_ring.write_index.load(std::memory_order_relaxed);
    store_sample(index, current_sound_level());
    sample_ring.write_index.store(index + 1, std::memory_order_relaxed);
}

bool service_step_result(StepResult result)
{
    switch (result) {
    case 0x41:
    case 0x42:
    case 0x45:
        return true;  // the RTS behind the trap runs next
    case 0x51:
        set_carry(settings.light_pen_enabled != 0 &&
                  light_pen.left_button.load(std::memory_order_relaxed) != 0);
        return true;
    case 0x52:
        write_light_pen_position();
        set_carry(false);
        return true;
    default:
        report_fatal(string_invalid_opcode);
        return false;
    }
}

void run_frame(int32_t budget)
{
    instruction_count = 0;
    if (budget > 0) {
        // Below 1 (a speed under 8 %, or no timer set up yet) a frame would never reach
        // its budget: one instruction per sample keeps it finite.
        const int32_t steps_per_sample = instructions_per_sample < 1 ? 1 : instructions_per_sample;
        // A sample before each batch of steps_per_sample instructions; the budget is
        // tested at the end of each batch.
        CpuRun run{0, steps_per_sample, budget, steps_per_sample, store_next_sample};
        store_next_sample();
        while (StepResult result = cpu_run(run)) {
            if (!service_step_result(result))
                return;  // no further step, no sample, no IRQ
        }
    }
    raise_irq();
}

void frame_tick()
{
    if (!claim_frame_hold())
        return;
    run_frame(frame_budget);
    release_frame_hold();
}

int32_t compute_instructions_per_sample(int32_t speed_percent)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at_least_one(speed_percent)) * 5740u / 44100u);
}

int frame_period_ms(int32_t speed_percent)
{
    return static_cast<int>(2000u / static_cast<uint32_t>(at_least_one(speed_percent)));
}

bool emulation_busy()
{
    return file_hold.load(std::memory_order_acquire) || frame_running.load(std::memory_order_acquire);
}

bool claim_frame_hold()
{
    if (file_hold.load(std::memory_order_acquire))
        return false;
    if (!frame_mutex.try_lock())
        return false;
    // A file hold raised between the first test and the lock: its holder either waits
    // on the mutex now or has already passed it, and then this test sees the flag.
    if (file_hold.load(std::memory_order_acquire)) {
        frame_mutex.unlock();
        return false;
    }
    frame_running.store(true, std::memory_order_relaxed);
    return true;
}

void release_frame_hold()
{
    frame_running.store(false, std::memory_order_relaxed);
    frame_mutex.unlock();
}

void raise_file_hold() { file_hold.store(true, std::memory_order_seq_cst); }

bool frame_hold_free()
{
    if (!frame_mutex.try_lock())
        return false;
    frame_mutex.unlock();
    return true;
}

void take_file_hold()
{
    raise_file_hold();
    frame_mutex.lock();  // waits for a running frame
    frame_mutex.unlock();
}

void release_file_hold() { file_hold.store(false, std::memory_order_release); }
