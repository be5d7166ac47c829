// cpu_step, the run loop and a step with every code byte read through the bus leave the
// same machine: the cpu fuzz target's comparison (code_streams.h), on its seeds and on
// programs that start where the processor must read its code through the bus.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "code_streams.h"

namespace {

std::vector<uint8_t> read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CpuCodeStreams, AgreeOnTheFuzzSeeds)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MO5_CPU_SEEDS_DIR)) {
        std::vector<uint8_t> input = read_file(entry.path());
        if (const char* what = compare_code_streams(input.data(), input.size()))
            ADD_FAILURE() << entry.path().filename().string() << ": " << what;
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seed in " MO5_CPU_SEEDS_DIR;
}

// A program of random bytes from PC on, repeated over the whole image, under random
// registers and I/O set-up; bank-switching reads on when asked.
std::vector<uint8_t> generated_program(std::mt19937& rng, uint16_t pc, bool switching_reads)
{
    std::vector<uint8_t> input(machine_setup_size + 61 + rng() % 200);
    for (uint8_t& byte : input)
        byte = static_cast<uint8_t>(rng());
    MachineSetup setup = read_machine_setup(input.data(), input.size());
    setup.registers[12] = static_cast<uint8_t>(pc);
    setup.registers[13] = static_cast<uint8_t>(pc >> 8);
    setup.bank_register = static_cast<uint8_t>(switching_reads ? setup.bank_register | 0x10 : setup.bank_register & ~0x10);
    std::memcpy(input.data(), &setup, machine_setup_size);
    return input;
}

// The starts: each of the last eight bytes of a page of every kind (video plane, RAM,
// RAM before the I/O page, the I/O page before the cartridge window, the window before
// the ROM, the ROM before the monitor, the monitor before the wrap to 0x0000), and the
// window's first page through to the bytes whose reads switch the bank.
std::vector<uint16_t> program_starts()
{
    std::vector<uint16_t> starts;
    for (uint16_t page_end : {0x0FFF, 0x1FFF, 0x5FFF, 0x9FFF, 0xAFFF, 0xBFFF, 0xCFFF, 0xEFFF, 0xFFFF})
        for (int back = 0; back < 8; ++back)
            starts.push_back(static_cast<uint16_t>(page_end - back));
    for (uint16_t pc : {0xA7C0, 0xB000, 0xB7FF, 0xBFF0, 0xBFF4})
        starts.push_back(pc);
    return starts;
}

TEST(CpuCodeStreams, AgreeOnProgramsWhereTheBusDeliversTheCode)
{
    std::mt19937 rng(0x6809);
    for (int round = 0; round < 2; ++round) {
        for (uint16_t pc : program_starts()) {
            for (bool switching_reads : {false, true}) {
                std::vector<uint8_t> input = generated_program(rng, pc, switching_reads);
                if (const char* what = compare_code_streams(input.data(), input.size()))
                    ADD_FAILURE() << "program " << round << " at 0x" << std::hex << pc
                                  << (switching_reads ? ", switching reads" : "")
                                  << ": " << what;
            }
        }
    }
}

}  // namespace
