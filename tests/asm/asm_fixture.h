// Runs the assembler in-process on source text: the text is written to a file of a
// fresh directory (INCLUDE reads files), then loaded, assembled and laid out.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "assembler.h"
#include "image.h"
#include "mr5_fixture.h"
#include "program.h"

struct AsmRun {
    bool ok = false;
    std::string errors;  // one "FILE:LINE: MESSAGE" per line, FILE without its directory
    Program program;
    Assembly assembly;
    AssembledImage image;
};

inline std::string without_directory(std::string text, const std::string& directory)
{
    for (size_t at; (at = text.find(directory)) != std::string::npos;)
        text.erase(at, directory.size());
    return text;
}

inline AsmRun assemble_files(const std::vector<std::pair<std::string, std::string>>& files,
                             const std::vector<Define>& defines = {})
{
    TempDir dir;
    for (const auto& [name, text] : files)
        dir.write(name, std::vector<uint8_t>(text.begin(), text.end()));
    AsmRun run;
    std::vector<AsmError> errors;
    run.ok = load_program(dir.file(files[0].first), run.program, errors) &&
             assemble(run.program, defines, run.assembly, errors) &&
             lay_out_image(run.program, run.assembly, run.image, errors);
    for (const AsmError& error : errors)
        run.errors += without_directory(format_error(run.program, error), dir.path.string() + "/") + "\n";
    return run;
}

inline AsmRun assemble_text(const std::string& text, const std::vector<Define>& defines = {})
{
    return assemble_files({{"test.s", text}}, defines);
}

// "86 12": the bytes that the source assembled, in source order.
inline std::string hex_bytes(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", b);
        if (!text.empty())
            text += ' ';
        text += digits;
    }
    return text;
}

// The bytes of one line assembled at 0x3000, or its error messages.
inline std::string assemble_line(const std::string& line)
{
    AsmRun run = assemble_text("        ORG $3000\n        " + line + "\n");
    return run.ok ? hex_bytes(run.assembly.bytes) : run.errors;
}
