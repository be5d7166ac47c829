// The command line of mo5-run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PeekRange {
    uint32_t address;
    uint32_t length;  // 1..0x10000, never past 0xFFFF
};

struct RunOptions {
    uint32_t frames = 50;  // one emulated second
    bool frames_given = false;
    bool realtime = false;
    bool state = false;
    bool bench = false;
    bool help = false;
    std::string input_path;
    std::string screenshot_path;
    std::string wav_path;
    std::vector<PeekRange> peeks;
    std::string trace_path;
    std::string trace_from;  // an address or a symbol name, resolved once the symbols are read
    std::string symbols_path;
    bool warn = false;
    bool debug = false;
    std::string snapshot_path;
};

// Fills options from argv[1..]; false with a one-line message in error when the
// command line is wrong. With --help the rest of the line is not required.
bool parse_options(int argc, char** argv, RunOptions& options, std::string& error);

std::string usage_text();
