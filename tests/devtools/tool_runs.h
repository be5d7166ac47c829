// The tools for program writers run as their users run them: the built binaries, on
// sources and scripts written into a fresh directory.
#pragma once

#include <string>
#include <vector>

#include "run_mo5.h"
#include "test_machine.h"

inline RunResult run_asm(const std::vector<std::string>& args) { return run_executable(MO5_ASM_PATH, args); }
inline RunResult run_dis(const std::vector<std::string>& args) { return run_executable(MO5_DIS_PATH, args); }

inline std::vector<uint8_t> read_bytes(const std::string& path)
{
    std::string text = read_text_file(path);
    return {text.begin(), text.end()};
}

// Assembles NAME.s from the text into NAME.mr5, with NAME.sym beside it; the path of
// the snapshot, or "" with the failure recorded.
inline std::string assemble_program(const TempDir& dir, const std::string& name, const std::string& source)
{
    std::string path = write_text(dir, name + ".s", source);
    RunResult run = run_asm({"--symbols", dir.file(name + ".sym"), path});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.exit_code == 0 ? dir.file(name + ".mr5") : "";
}

// The lines of a text with every run of blanks as one space, for tables of lines.
inline std::vector<std::string> squeezed_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != ' ' || (!line.empty() && line.back() != ' ')) {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    for (std::string& each : lines) {
        while (!each.empty() && each.back() == ' ')
            each.pop_back();
    }
    return lines;
}
