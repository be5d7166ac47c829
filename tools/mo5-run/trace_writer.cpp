/*
 * Formats trace lines and sends them through write_line, which notes a failed write in the
 * TraceWriter and prints nothing afterwards. trace_before has to run ahead of the step so that the
 * instruction at start_at is itself traced; the other two run after the event and print the
 * registers as they stand then.
 */
#include "trace_writer.h"

#include "cpu/cpu_state.h"
#include "instruction_text.h"
#include "machine_view.h"
#include "run_output.h"

namespace {

// Five bytes of two digits with four spaces between them fill 14 columns; longer text is not cut,
// it only pushes the registers to the right.
constexpr int bytes_width = 14;
constexpr int text_width = 28;

void write_line(TraceWriter& trace, uint32_t frame, int32_t count, const char* address, const std::string& bytes,
                const std::string& text)
{
    if (trace.failed)
        return;
    if (std::fprintf(trace.file, "%6u %6d  %-4s  %-*s %-*s %s\n", frame, count, address, bytes_width, bytes.c_str(),
                     text_width, text.c_str(), register_text().c_str()) < 0)
        trace.failed = true;
}

int16_t peek_signed_word(uint16_t address)
{
    // High byte first, as the 6809 stores words; the cast makes $FF $FF read as -1.
    return static_cast<int16_t>(peek_byte(address) << 8 | peek_byte(static_cast<uint16_t>(address + 1)));
}

}  // namespace

// Reads CC, S and memory as they are now, so it must be called before another instruction runs.
std::string step_result_text(int result)
{
    switch (result) {
    case 0x41:
    case 0x42:
    case 0x45: return "trap " + hex_text(static_cast<uint32_t>(result), 2) + ": ignored";
    case 0x51: return std::string("trap $51: light-pen button, C=") + ((cpu.CC & CC_C) ? "1" : "0");
    case 0x52: {
        // The words the service wrote, as the program will read them.
        int x = peek_signed_word(static_cast<uint16_t>(cpu.S.w + 6));
        int y = peek_signed_word(static_cast<uint16_t>(cpu.S.w + 8));
        if (x < 0)
            return "trap $52: light-pen position, off the screen";
        return "trap $52: light-pen position x=" + std::to_string(x) + " y=" + std::to_string(y);
    }
    case 0x1010:
    // The high byte is the prefix: 0x1010 >> 8 is 0x10.
    case 0x1111: return "invalid opcode after the prefix " + hex_text(static_cast<uint32_t>(result >> 8), 2);
    default: return "invalid opcode " + hex_text(static_cast<uint32_t>(result), 2);
    }
}

void trace_before(TraceWriter& trace)
{
    // Once set, started stays set, so the trace goes on after PC leaves start_at.
    if (!trace.started && (!trace.start_at || cpu.PC.w == *trace.start_at))
        trace.started = true;
}

void trace_instruction(TraceWriter& trace, uint32_t frame, int32_t count, const DecodedInstruction& instruction,
                       int result)
{
    if (!trace.started)
        return;
    std::string text = result == 0 ? instruction_line(instruction, trace.names) : step_result_text(result);
    DecodedInstruction shown = instruction;
    if (result == 0x1010 || result == 0x1111)
        shown.length = 2;  // the prefix and the byte it refused
    else if (result != 0)
        shown.length = 1;  // the trap or invalid opcode itself
    // The + 1 skips the "$" that hex_text puts in front, giving C000 for $C000; the temporary
    // string lives until write_line returns.
    write_line(trace, frame, count, hex_text(instruction.address, 4).c_str() + 1, instruction_bytes(shown), text);
}

void trace_irq(TraceWriter& trace, uint32_t frame, int32_t count)
{
    // PC already holds the handler's address here, because the frame's end has raised the IRQ.
    if (trace.started)
        write_line(trace, frame, count, "----", "", "IRQ entered: handler " + hex_text(cpu.PC.w, 4));
}
