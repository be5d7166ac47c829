/*
 * Runs one frame's worth of steps from the same starting state three ways, through cpu_step,
 * cpu_run and cpu_step_through_bus, and names the first difference found between either of the
 * first two and the bus run. The input bytes split into a setup record and an image that fills
 * memory, both written straight into the global machine, registers and host state. Since the three
 * runs share those globals, the state is saved once beforehand, put back between runs and captured
 * after each.
 */
#include "code_streams.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/settings.h"
#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "cpu/run_loop.h"
#include "cpu/step.h"
#include "host/emulator_reset.h"
#include "host/headless/headless_control.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

namespace {

// Everything a step may change.
struct MachineCopy {
    MachineMemory memory;
    CpuState registers;
    FrameBuffer picture;
    uint8_t sound;
};

void save(MachineCopy& copy)
{
    copy.memory = machine;
    copy.registers = cpu;
    std::memcpy(copy.picture.pixels, frame_buffer.pixels, sizeof frame_buffer.pixels);
    copy.sound = current_sound_level();
}

void restore(const MachineCopy& copy)
{
    machine = copy.memory;
    // The bus mapping depends on the window and bank selections held in machine, so it is rebuilt
    // once they are replaced.
    bus_remap();
    cpu = copy.registers;
    std::memcpy(frame_buffer.pixels, copy.picture.pixels, sizeof frame_buffer.pixels);
    set_sound_level(copy.sound);
}

bool same_registers(const CpuState& a, const CpuState& b)
{
    return a.D.w == b.D.w && a.X.w == b.X.w && a.Y.w == b.Y.w && a.U.w == b.U.w && a.S.w == b.S.w &&
           a.PC.w == b.PC.w && a.DP == b.DP && a.CC == b.CC;
}

const char* machine_difference(const MachineCopy& a, const MachineCopy& b)
{
    if (!same_registers(a.registers, b.registers))
        return "register file";
    // Covers the whole structure, so a different video window or cartridge bank selection counts
    // as well as different RAM.
    if (std::memcmp(&a.memory, &b.memory, sizeof a.memory) != 0)
        return "machine memory";
    if (std::memcmp(a.picture.pixels, b.picture.pixels, sizeof a.picture.pixels) != 0)
        return "frame buffer";
    if (a.sound != b.sound)
        return "sound level";
    return nullptr;
}

// A frame's worth of steps, counted as the frame runner counts them; the results are
// not acted on (the processor goes on past an invalid opcode), only folded together.
template <StepResult (*STEP)()>
uint64_t run_steps()
{
    // The factor makes the order count: results 1 then 0 fold to 31, 0 then 1 to 1. Overflow
    // wraps, being unsigned.
    uint64_t results = 0;
    for (int32_t count = 1; count <= frame_budget; ++count) {
        instruction_count = count;
        results = results * 31 + static_cast<uint64_t>(STEP());
    }
    return results;
}

// The same steps through the run loop, in one batch: it stops at each invalid opcode
// and goes on past it when called again, and the results fold as run_steps folds them.
uint64_t run_loop_steps()
{
    uint64_t results = 0;
    int32_t folded = 0;
    CpuRun run{0, frame_budget, frame_budget, frame_budget, nullptr};
    for (;;) {
        StepResult result = cpu_run(run);
        // On a stop, run.count includes the step that stopped, so one fewer ran normally. With a
        // first stop at count 3, two plain steps are folded, then the stop's own result, and
        // folded reaches 3.
        int32_t executed = result == step_executed ? run.count : run.count - 1;
        // Multiplying alone matches run_steps only while step_executed converts to 0.
        for (; folded < executed; ++folded)
            results *= 31;
        if (result == step_executed)
            return results;
        results = results * 31 + static_cast<uint64_t>(result);
        ++folded;
    }
}

void fill_repeating(uint8_t* destination, size_t size, const uint8_t* data, size_t length, size_t start)
{
    // With no bytes to repeat, the modulo below would divide by zero.
    if (length == 0) {
        std::memset(destination, 0, size);
        return;
    }
    for (size_t i = 0; i < size; ++i)
        destination[i] = data[(start + i) % length];
}

void set_up_machine(const MachineSetup& setup, const uint8_t* image, size_t length)
{
    uint16_t pc = static_cast<uint16_t>(setup.registers[12] | setup.registers[13] << 8);
    static uint8_t memory[0x10000];
    // The image starts at PC and wraps past 0xFFFF: with PC at 0xFFFE, image[2] lands at 0x0000.
    // Every byte is rewritten, so nothing stays from an earlier call.
    for (uint32_t i = 0; i < 0x10000; ++i)
        memory[(pc + i) & 0xFFFF] = length ? image[i % length] : 0;
    std::memcpy(machine.ram, memory, ram_size);
    std::memcpy(machine.io_page, memory + io_base, io_page_size);
    std::memcpy(machine.internal_b000_area, memory + 0xB000, 4096);
    std::memcpy(machine.rom, memory + 0xC000, rom_size);
    // Offsets carry on after the 64K laid out above, modulo the length: a 3-byte image starts the
    // colour plane at its byte 1.
    fill_repeating(machine.colour_plane, video_plane_size, image, length, 0x10000);
    fill_repeating(machine.cart_banks, sizeof machine.cart_banks, image, length, 0x12000);

    machine.io_page[cart_bank_register - io_base] = setup.bank_register;
    machine.io_page[0xA7C0 - io_base] = setup.port_a;
    machine.system_ddra = setup.ddr[0];
    machine.system_ddrb = setup.ddr[1];
    machine.game_ddra = setup.ddr[2];
    machine.game_ddrb = setup.ddr[3];
    machine.video_window = (setup.port_a & 1) ? VideoWindow::pixel_plane : VideoWindow::colour_plane;
    int bank = setup.bank_register & 7;
    // Values 4 to 7 select a cartridge bank, lower ones the internal ROM: 0x45 gives 5, 0x30 gives
    // internal.
    machine.cart_bank = bank >= 4 ? static_cast<CartBank>(bank) : CartBank::internal;
    bus_remap();

    const uint8_t* r = setup.registers;
    // D takes its high byte first, the other 16-bit registers their low byte first: 12 34 gives
    // D=1234 but X=3412.
    cpu.D.w = static_cast<uint16_t>(r[0] << 8 | r[1]);
    cpu.CC = r[2];
    cpu.DP = r[3];
    cpu.X.w = static_cast<uint16_t>(r[4] | r[5] << 8);
    cpu.Y.w = static_cast<uint16_t>(r[6] | r[7] << 8);
    cpu.U.w = static_cast<uint16_t>(r[8] | r[9] << 8);
    cpu.S.w = static_cast<uint16_t>(r[10] | r[11] << 8);
    cpu.PC.w = pc;

    build_palette();
    // The planes were filled by plain copies, so the picture is drawn from them here.
    for (int offset = 0; offset < displayed_video_bytes; ++offset)
        draw_video_byte(offset);
    // Bits 1 to 4 hold the border colour: 0x09 gives 4.
    paint_border((setup.port_a >> 1) & 0x0F);
}

void set_up_host(const MachineSetup& setup)
{
    headless_reset();
    apply_default_settings();
    reset_emulator();
    release_file_hold();  // the frames run, as after a load
    // Set after the defaults, which would otherwise replace it.
    settings.light_pen_enabled = (setup.pen >> 1) & 1;
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    light_pen.left_button.store(setup.pen & 1);
    light_pen.mouse_x.store(static_cast<uint32_t>(setup.mouse[0] << 8 | setup.mouse[1]));
    light_pen.mouse_y.store(static_cast<uint32_t>(setup.mouse[2] << 8 | setup.mouse[3]));
    // The modulo keeps any input byte inside the key matrix.
    for (uint8_t key : setup.keys)
        set_key(key % key_matrix_size, 1);
}

}  // namespace

MachineSetup read_machine_setup(const uint8_t* data, size_t size)
{
    // Zeroed first, so a short input leaves the remaining fields at 0.
    MachineSetup setup{};
    std::memcpy(&setup, data, size < machine_setup_size ? size : machine_setup_size);
    return setup;
}

const char* compare_code_streams(const uint8_t* data, size_t size)
{
    const MachineSetup setup = read_machine_setup(data, size);
    const uint8_t* image = size > machine_setup_size ? data + machine_setup_size : nullptr;
    size_t image_length = size > machine_setup_size ? size - machine_setup_size : 0;
    // The host goes first because it resets the emulator; the machine setup then writes over what
    // the reset left.
    set_up_host(setup);
    set_up_machine(setup, image, image_length);

    static auto before = std::make_unique<MachineCopy>();
    static auto through_bus = std::make_unique<MachineCopy>();
    static auto prefetched = std::make_unique<MachineCopy>();
    static auto run_loop = std::make_unique<MachineCopy>();
    save(*before);
    uint64_t prefetched_results = run_steps<cpu_step>();
    save(*prefetched);
    restore(*before);
    uint64_t run_loop_results = run_loop_steps();
    save(*run_loop);
    restore(*before);
    uint64_t bus_results = run_steps<cpu_step_through_bus>();
    save(*through_bus);

    // Static, so the returned text outlives the call; the next difference found overwrites it.
    static std::string what;
    const auto differs = [](const char* stream, const char* difference) {
        what = std::string(stream) + " and the bus leave a different " + difference;
        return what.c_str();
    };
    if (prefetched_results != bus_results)
        return differs("cpu_step", "sequence of step results");
    if (const char* difference = machine_difference(*prefetched, *through_bus))
        return differs("cpu_step", difference);
    if (run_loop_results != bus_results)
        return differs("cpu_run", "sequence of step results");
    if (const char* difference = machine_difference(*run_loop, *through_bus))
        return differs("cpu_run", difference);
    return nullptr;
}
