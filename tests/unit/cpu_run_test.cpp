// The run loop against the single step: from the same machine, cpu_run and a loop of
// cpu_step must leave the same registers, memory, picture and sound, and stop at the
// same steps with the same results.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "cpu/stack.h"
#include "cpu_fixture.h"
#include "timing/shared_state.h"

namespace {

using namespace cpu_test;

struct Stop {
    int32_t step;
    StepResult result;
    bool operator==(const Stop&) const = default;
};

struct MachineImage {
    MachineMemory memory;
    CpuState registers;
    FrameBuffer picture;
    uint8_t sound;
};

void save(MachineImage& image)
{
    image.memory = machine;
    image.registers = cpu;
    image.picture = frame_buffer;
    image.sound = current_sound_level();
}

void restore(const MachineImage& image)
{
    machine = image.memory;
    bus_remap();
    cpu = image.registers;
    frame_buffer = image.picture;
    set_sound_level(image.sound);
}

// Where a run carries on after an invalid opcode, as a debugger would: the same place
// for both ways of running.
uint16_t restart_address(int32_t step) { return static_cast<uint16_t>(step * 40503u); }

// Steps 1..total in pieces of the given lengths, with an IRQ between pieces.
std::vector<Stop> run_by_single_steps(int32_t total, const std::vector<int32_t>& pieces)
{
    std::vector<Stop> stops;
    int32_t step = 0;
    for (int32_t length : pieces) {
        for (int32_t i = 0; i < length && step < total; ++i) {
            instruction_count = ++step;
            StepResult result = cpu_step();
            if (result != step_executed) {
                stops.push_back({step, result});
                cpu.PC.w = restart_address(step);
            }
        }
        raise_irq();
    }
    return stops;
}

std::vector<Stop> run_by_cpu_run(int32_t total, const std::vector<int32_t>& pieces)
{
    std::vector<Stop> stops;
    int32_t step = 0;
    for (int32_t length : pieces) {
        const int32_t last = std::min(total, step + length);
        while (step < last) {
            StepResult result = cpu_run(step + 1, last);
            step = instruction_count;
            if (result != step_executed) {
                stops.push_back({step, result});
                cpu.PC.w = restart_address(step);
            }
        }
        raise_irq();
    }
    return stops;
}

void expect_same_run(int32_t total, const std::vector<int32_t>& pieces)
{
    auto before = std::make_unique<MachineImage>();
    auto by_steps = std::make_unique<MachineImage>();
    save(*before);
    const std::vector<Stop> step_stops = run_by_single_steps(total, pieces);
    save(*by_steps);
    const Registers step_registers = registers();

    restore(*before);
    const std::vector<Stop> run_stops = run_by_cpu_run(total, pieces);
    EXPECT_EQ(instruction_count, total);
    EXPECT_EQ(registers(), step_registers);
    EXPECT_EQ(run_stops, step_stops);
    EXPECT_EQ(std::memcmp(&machine, &by_steps->memory, sizeof machine), 0) << "memory differs";
    EXPECT_EQ(std::memcmp(&frame_buffer, &by_steps->picture, sizeof frame_buffer), 0) << "picture differs";
    EXPECT_EQ(current_sound_level(), by_steps->sound);
}

std::vector<int32_t> random_pieces(std::mt19937& rng, int32_t total)
{
    std::vector<int32_t> pieces;
    for (int32_t sum = 0; sum < total;) {
        int32_t length = 1 + static_cast<int32_t>(rng() % 3000);
        pieces.push_back(length);
        sum += length;
    }
    return pieces;
}

}  // namespace

// Random memory runs into everything: I/O registers, bank and video window switches in
// the middle of a run, stores into video memory and into the code itself, invalid
// opcodes, words across page ends, code running off the end of a page.
TEST(CpuRun, MatchesSingleStepsOverRandomMemory)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        reset_machine();
        fill_memory_randomly(rng);
        Registers start = random_registers(rng);
        start.CC &= ~I;
        set_registers(start);
        expect_same_run(100000, random_pieces(rng, 100000));
    }
}

// Every opcode with every byte after it, each from registers of its own, run with the
// step after it by the run loop and by the single step: each postbyte form of the
// indexed opcodes, each EXG, TFR and stacking postbyte, each byte of the prefixed pages.
// The code sits at the start of RAM, so that a jump backwards leaves for the colour
// plane, which does not follow. Memory carries over from case to case, so a wrong
// store still shows in the memory at the end.
TEST(CpuRun, MatchesSingleStepsOnEveryOpcodeAndNextByte)
{
    struct Case {
        Registers registers;
        uint8_t tail[3];
    };
    std::mt19937 rng(9);
    std::vector<Case> cases(0x10000);
    for (Case& c : cases) {
        c.registers = random_registers(rng, 0x2000);
        for (uint8_t& b : c.tail)
            b = static_cast<uint8_t>(rng());
    }
    reset_machine();
    fill_memory_randomly(rng);
    auto before = std::make_unique<MachineImage>();
    auto by_steps = std::make_unique<MachineImage>();
    save(*before);

    struct Outcome {
        Registers registers;
        StepResult result;
        int32_t step;
    };
    auto run_every_case = [&cases](auto run_one) {
        std::vector<Outcome> outcomes;
        for (unsigned k = 0; k < cases.size(); ++k) {
            const Case& c = cases[k];
            poke(0x2000, {static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k), c.tail[0], c.tail[1], c.tail[2]});
            set_registers(c.registers);
            StepResult result = run_one();
            outcomes.push_back({registers(), result, instruction_count});
        }
        return outcomes;
    };
    const std::vector<Outcome> step_outcomes = run_every_case([] {
        instruction_count = 1;
        StepResult result = cpu_step();
        if (result != step_executed)
            return result;
        instruction_count = 2;
        return cpu_step();
    });
    save(*by_steps);
    restore(*before);
    const std::vector<Outcome> run_outcomes = run_every_case([] { return cpu_run(1, 2); });

    for (unsigned k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(run_outcomes[k].registers, step_outcomes[k].registers) << std::hex << "bytes " << k;
        EXPECT_EQ(run_outcomes[k].result, step_outcomes[k].result) << std::hex << "bytes " << k;
        EXPECT_EQ(run_outcomes[k].step, step_outcomes[k].step) << std::hex << "bytes " << k;
    }
    EXPECT_EQ(std::memcmp(&machine, &by_steps->memory, sizeof machine), 0) << "memory differs";
    EXPECT_EQ(std::memcmp(&frame_buffer, &by_steps->picture, sizeof frame_buffer), 0) << "picture differs";
    EXPECT_EQ(current_sound_level(), by_steps->sound);
}

// A program in RAM, so that long runs stay in the run loop: loops, calls, the stacks,
// the direct page and reads of 0xA7E7, whose timing bit depends on the step number.
TEST(CpuRun, MatchesSingleStepsOnAProgram)
{
    reset_machine();
    const std::initializer_list<uint8_t> program = {
        0x86, 0x60,        // 6000 LDA #$60
        0x1F, 0x8B,        // 6002 TFR A,DP
        0x8E, 0x30, 0x00,  // 6004 LDX #$3000
        0xCE, 0x40, 0x00,  // 6007 LDU #$4000
        0x10, 0x8E, 0x00, 0x00,  // 600A LDY #0
        0xB6, 0xA7, 0xE7,  // 600E loop: LDA $A7E7
        0xA7, 0x80,        // 6011 STA ,X+
        0x8D, 0x0D,        // 6013 BSR sub
        0x31, 0x21,        // 6015 LEAY 1,Y
        0x36, 0x16,        // 6017 PSHU X,B,A
        0x37, 0x16,        // 6019 PULU A,B,X
        0x8C, 0x38, 0x00,  // 601B CMPX #$3800
        0x26, 0xEE,        // 601E BNE loop
        0x20, 0xE2,        // 6020 BRA $6004
        0x34, 0x06,        // 6022 sub: PSHS B,A
        0xDC, 0x80,        // 6024 LDD <$80
        0xC3, 0x00, 0x03,  // 6026 ADDD #3
        0xDD, 0x80,        // 6029 STD <$80
        0x3D,              // 602B MUL
        0x35, 0x86,        // 602C PULS A,B,PC
    };
    poke(0x6000, program);
    cpu.PC.w = 0x6000;
    cpu.S.w = 0x6F00;
    cpu.CC = I;  // the IRQs between pieces stay masked
    // The last piece is longer than the longest chain, which then ends and starts again.
    expect_same_run(120000, {442, 442, 5746, 1, 1, 13368, 100000});
    EXPECT_TRUE(cpu.PC.w >= 0x6000 && cpu.PC.w < 0x602E) << std::hex << cpu.PC.w;
}

// A run of one step at a time still runs each step once.
TEST(CpuRun, RunsOneStepWhenFirstIsLast)
{
    reset_machine();
    poke(0x6000, {0x4C, 0x4C, 0x4C});  // INCA x3
    cpu.PC.w = 0x6000;
    EXPECT_EQ(cpu_run(7, 7), step_executed);
    EXPECT_EQ(instruction_count, 7);
    EXPECT_EQ(cpu.D.hi, 1);
    EXPECT_EQ(cpu.PC.w, 0x6001);
}

// The step number seen by an I/O read in the middle of a run: 0xA7E7 has bit 7 set
// from step 2400 of the frame on. Each read is pushed, so the stack keeps them all;
// a leading NOP puts the reads on the other steps.
TEST(CpuRun, IoReadsSeeTheirOwnStepNumber)
{
    for (int nops : {0, 1}) {
        SCOPED_TRACE(testing::Message() << nops << " leading NOP");
        reset_machine();
        uint16_t address = 0x2000;
        for (int i = 0; i < nops; ++i)
            poke(address++, 0x12);
        constexpr int reads = 1500;
        for (int i = 0; i < reads; ++i) {
            poke(address, {0xB6, 0xA7, 0xE7, 0x34, 0x02});  // LDA $A7E7; PSHS A
            address = static_cast<uint16_t>(address + 5);
        }
        cpu.PC.w = 0x2000;
        cpu.S.w = 0x6F00;
        ASSERT_EQ(cpu_run(1, nops + 2 * reads), step_executed);
        for (int i = 0; i < reads; ++i) {
            const int32_t step = nops + 1 + 2 * i;
            EXPECT_EQ(machine.ram[0x6F00 - 1 - i] & 0x80, step >= 2400 ? 0x80 : 0x00) << "read at step " << step;
        }
    }
}
