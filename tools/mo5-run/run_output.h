// The lines mo5-run prints; their formats are fixed because scripts read them.
#pragma once

#include <cstdint>
#include <string>

// A=12 B=34 CC=50 DP=00 X=1234 Y=0000 U=0000 S=9F00 PC=C000
std::string format_state();
// The same without the line end, for the trace and the debugger.
std::string register_text();
// Lines of up to 16 bytes: "2000: 01 02 03 ...", one line per 16 addresses.
std::string format_peek(uint32_t address, uint32_t length);
// instructions=5746000 seconds=0.0213 instructions_per_second=269765258 frames_per_second=46948
std::string format_bench(uint64_t instructions, double seconds, uint64_t frames);
