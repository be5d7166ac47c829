// The command line of mo5-dis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DisOptions {
    bool binary = false;  // a raw binary, not an MR5 snapshot
    std::optional<uint32_t> org, from, to;
    bool labels = false;
    std::string symbols_path;
    bool help = false;
    std::string input_path;
};

// Fills options from argv[1..]; false with a one-line message in error when the
// command line is wrong. With --help the rest of the line is not required.
bool parse_dis_options(int argc, char** argv, DisOptions& options, std::string& error);

std::string dis_usage_text();
