// The processor and the bus on an arbitrary machine: memory image, colour plane, banks,
// selections, registers and host input all come from the input, and the frames run as
// the desktop's frame thread runs them (frame_tick, then a stop at the first fatal
// report). Before the frames, one frame's worth of steps runs twice from the same
// state, once through cpu_step (which fetches code in one load where it can) and once
// with every code byte read through the bus; the two must leave the same machine.
//
// Input: 14 register bytes as in an MR5 file, then the bank register, port A, the four
// data-direction registers, frames, pen and keys (see MachineSetup); the rest is laid
// from PC on over the 64 KB image and repeated over the colour plane and the banks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/settings.h"
#include "base/shared_state.h"
#include "cpu/cpu_state.h"
#include "cpu/step.h"
#include "fuzz_abort.h"
#include "host/emulator_reset.h"
#include "host/headless/headless_control.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"
#include "video/frame_buffer.h"

namespace {

struct MachineSetup {
    uint8_t registers[14];  // A B CC DP, then X Y U S PC low byte first
    uint8_t bank_register;
    uint8_t port_a;
    uint8_t ddr[4];      // system A, system B, game A, game B
    uint8_t frames;      // 1 + frames % 4
    uint8_t pen;         // bit 0 button, bit 1 light pen enabled
    uint8_t mouse[4];    // x, y in picture pixels, big-endian
    uint8_t keys[3];     // key_matrix entries held down (modulo 80)
};
constexpr size_t setup_size = sizeof(MachineSetup);
static_assert(setup_size == 29);

// Everything a step may change, for the comparison of the two code streams.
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

[[noreturn]] void differ(const char* what) { fuzz_abort("cpu_fuzz: the two code streams leave a different", what); }

void compare(const MachineCopy& a, const MachineCopy& b)
{
    if (!same_registers(a.registers, b.registers))
        differ("register file");
    if (std::memcmp(&a.memory, &b.memory, sizeof a.memory) != 0)
        differ("machine memory");
    if (std::memcmp(a.picture.pixels, b.picture.pixels, sizeof a.picture.pixels) != 0)
        differ("frame buffer");
    if (a.sound != b.sound)
        differ("sound level");
}

// cpu_step without its prefetch: the opcode and its operands through the bus.
StepResult step_through_bus()
{
    BusCode code{cpu.PC.w};
    uint8_t opcode = fetch_byte(code);
    StepOutcome outcome = page_1_handlers[opcode](code.pc);
    cpu.PC.w = static_cast<uint16_t>(outcome.pc);
    return outcome.result;
}

// A frame's worth of steps, counted as the frame runner counts them; the results are
// not acted on (the processor goes on past an invalid opcode), only folded together.
template <StepResult (*STEP)()>
uint64_t run_steps()
{
    uint64_t results = 0;
    for (int32_t count = 1; count <= frame_budget; ++count) {
        instruction_count = count;
        results = results * 31 + static_cast<uint64_t>(STEP());
    }
    return results;
}

void fill_repeating(uint8_t* destination, size_t size, const uint8_t* data, size_t length, size_t start)
{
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
    uint8_t memory[0x10000];
    for (uint32_t i = 0; i < 0x10000; ++i)
        memory[(pc + i) & 0xFFFF] = length ? image[i % length] : 0;
    std::memcpy(machine.ram, memory, ram_size);
    std::memcpy(machine.io_page, memory + io_base, io_page_size);
    std::memcpy(machine.internal_b000_area, memory + 0xB000, 4096);
    std::memcpy(machine.rom, memory + 0xC000, rom_size);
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
    machine.cart_bank = bank >= 4 ? static_cast<CartBank>(bank) : CartBank::internal;
    bus_remap();

    const uint8_t* r = setup.registers;
    cpu.D.w = static_cast<uint16_t>(r[0] << 8 | r[1]);
    cpu.CC = r[2];
    cpu.DP = r[3];
    cpu.X.w = static_cast<uint16_t>(r[4] | r[5] << 8);
    cpu.Y.w = static_cast<uint16_t>(r[6] | r[7] << 8);
    cpu.U.w = static_cast<uint16_t>(r[8] | r[9] << 8);
    cpu.S.w = static_cast<uint16_t>(r[10] | r[11] << 8);
    cpu.PC.w = pc;

    build_palette();
    for (int offset = 0; offset < displayed_video_bytes; ++offset)
        draw_video_byte(offset);
    paint_border((setup.port_a >> 1) & 0x0F);
}

void set_up_host(const MachineSetup& setup)
{
    headless_reset();
    apply_default_settings();
    reset_emulator();
    release_file_hold();  // the frames run, as after a load
    settings.light_pen_enabled = (setup.pen >> 1) & 1;
    instructions_per_sample = compute_instructions_per_sample(settings.speed_percent);
    light_pen.left_button.store(setup.pen & 1);
    light_pen.mouse_x.store(static_cast<uint32_t>(setup.mouse[0] << 8 | setup.mouse[1]));
    light_pen.mouse_y.store(static_cast<uint32_t>(setup.mouse[2] << 8 | setup.mouse[3]));
    for (uint8_t key : setup.keys)
        set_key(key % key_matrix_size, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MachineSetup setup{};
    std::memcpy(&setup, data, size < setup_size ? size : setup_size);
    const uint8_t* image = size > setup_size ? data + setup_size : nullptr;
    size_t image_length = size > setup_size ? size - setup_size : 0;

    set_up_host(setup);
    set_up_machine(setup, image, image_length);

    static auto before = std::make_unique<MachineCopy>();
    static auto prefetched = std::make_unique<MachineCopy>();
    static auto through_bus = std::make_unique<MachineCopy>();
    save(*before);
    uint64_t prefetched_results = run_steps<cpu_step>();
    save(*prefetched);
    restore(*before);
    uint64_t bus_results = run_steps<step_through_bus>();
    save(*through_bus);
    if (prefetched_results != bus_results)
        differ("sequence of step results");
    compare(*prefetched, *through_bus);

    int frames = 1 + setup.frames % 4;
    for (int frame = 0; frame < frames && !headless_fatal_reported(); ++frame)
        frame_tick();
    return 0;
}
