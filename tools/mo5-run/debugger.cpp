/*
 * Turns typed command lines into actions on the emulated machine. Each line is split into words
 * and dispatched; the commands that run the machine describe a goal, which one shared loop pursues
 * by advancing the session step by step until the goal or a stop is reached. That loop returns its
 * reason as text, which is printed with the position, the registers and the next instruction.
 * Breakpoints and watchpoints live in one list beside the session, for the length of one
 * run_debugger call, while the processor state is the global cpu that commands read and change
 * directly.
 */
#include "debugger.h"

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/cpu_state.h"
#include "debug_values.h"
#include "instruction_text.h"
#include "line_input.h"
#include "run_output.h"
#include "screenshot.h"
#include "stepping_session.h"

namespace {

// Set by the signal handler and polled between steps, which is why it is a volatile sig_atomic_t.
// run_until clears it on entry, so an interrupt raised before a run does not stop that run.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) { interrupted = 1; }

constexpr const char* prompt = "(mo5) ";
constexpr int default_dis_count = 8;
constexpr uint32_t default_mem_length = 16;

// Breakpoints and watchpoints share one number sequence, so delete needs only the number. Both
// ends of a watched range are inclusive; a one-byte watch has first equal to last.
struct StopPoint {
    int number;
    bool watch;
    uint16_t first, last;  // a breakpoint: first only
};

struct Debugger {
    const DebuggerSettings& settings;
    FILE* out;
    SteppingSession session;
    MachineWarnings warnings;
    std::vector<StopPoint> points;
    // Only ever counts up: a deleted number is not given out again.
    int next_number = 1;
};

void say(Debugger& d, const std::string& text) { std::fprintf(d.out, "%s\n", text.c_str()); }

// "[frame 3, 120 instructions run]": where the machine stands in its frames.
std::string position(const Debugger& d)
{
    // The instruction count belongs to an open frame; between frames the position is shown as 0
    // instructions.
    int32_t run = d.session.frame.open ? d.session.frame.count : 0;
    return "[frame " + std::to_string(d.session.frame_number) + ", " + std::to_string(run) +
           (run == 1 ? " instruction run]" : " instructions run]");
}

std::string named(const Debugger& d, uint16_t address)
{
    const std::string* name = name_of(d.settings.names, address);
    return hex_text(address, 4) + (name != nullptr ? " (" + *name + ")" : "");
}

// "C010  8D 0E          BSR     wait_frame", after a "name:" line where the address
// has a name.
void print_instruction(Debugger& d, const DecodedInstruction& instruction)
{
    if (const std::string* name = name_of(d.settings.names, instruction.address))
        say(d, *name + ":");
    std::fprintf(d.out, "%04X  %-14s %s\n", instruction.address, instruction_bytes(instruction).c_str(),
                 instruction_line(instruction, d.settings.names).c_str());
}

void print_stop(Debugger& d, const std::string& reason)
{
    say(d, reason + " " + position(d));
    say(d, register_text());
    print_instruction(d, instruction_at_pc());
}

// Searches in the order the points were set, so of two breakpoints at one address the older one is
// reported.
const StopPoint* breakpoint_at(const Debugger& d, uint16_t address)
{
    for (const StopPoint& point : d.points) {
        if (!point.watch && point.first == address)
            return &point;
    }
    return nullptr;
}

// Finds the oldest watchpoint that the store touches and puts the first watched byte it hit into
// address, which is left alone when nothing is hit.
const StopPoint* watch_hit(const Debugger& d, const WriteRange& writes, uint16_t& address)
{
    for (const StopPoint& point : d.points) {
        WriteRange watched{point.first, static_cast<uint16_t>(point.last - point.first + 1)};
        if (!point.watch || !ranges_meet(writes, watched))
            continue;
        // A store that begins inside the watch hits at its own start; one that begins before it
        // hits at the first watched byte. With a watch on 0x2000-0x2003, a word stored at 0x2001
        // reports 0x2001, and one stored at 0x1FFF reports 0x2000.
        address = range_holds(watched, writes.start) ? writes.start : point.first;
        return &point;
    }
    return nullptr;
}

std::string watch_name(const StopPoint& point)
{
    std::string range = hex_text(point.first, 4);
    if (point.last != point.first) {
        range += '-';
        range += hex_text(point.last, 4);
    }
    return "watchpoint " + std::to_string(point.number) + " (" + range + ")";
}

// Squeezes the column padding of a listing line to single spaces, so that it reads well inside a
// sentence; each pass drops one space of the first pair found.
std::string compact(std::string text)
{
    while (text.find("  ") != std::string::npos)
        text.erase(text.find("  "), 1);
    return text;
}

// What ends a run besides the stops: a number of instructions, the return from a call, the end of
// a frame, or nothing at all for free.
enum class Goal { count, over, frame, free };

// count is read only for Goal::count, return_pc and return_s only for Goal::over.
struct RunGoal {
    Goal goal = Goal::free;
    uint64_t count = 0;
    uint16_t return_pc = 0, return_s = 0;
};

// True only between frames, so a frame that has begun is run to its end before the limit applies.
bool run_is_over(const Debugger& d)
{
    return d.settings.frame_limit && !d.session.frame.open && d.session.frame_number >= *d.settings.frame_limit;
}

// Runs to the goal or the first stop on the way; the reason of the stop.
std::string run_until(Debugger& d, const RunGoal& goal)
{
    interrupted = 0;
    uint64_t done = 0;
    // The first pass skips the breakpoint test; otherwise continue from a breakpoint would stop
    // again at once at the same address without running anything.
    for (bool first = true;; first = false) {
        // Tested on the first pass too: once the limit is reached, every further run command comes
        // back here without advancing.
        if (run_is_over(d))
            return "end of the run (" + std::to_string(*d.settings.frame_limit) + " frames, -n)";
        // When the next step is the end of a frame instead, an IRQ entry may still move PC, so
        // stopping on the present PC would be too early.
        if (!first && next_is_instruction(d.session)) {
            if (const StopPoint* point = breakpoint_at(d, cpu.PC.w))
                return "breakpoint " + std::to_string(point->number) + " at " + named(d, point->first);
            // The stack test tells the real return from one inside a recursion. With S at 0x9FF0
            // before the call, a nested pass through the same call returns here with S at 0x9FEE
            // or lower and is ignored. Using >= also accepts a routine that drops arguments from
            // the stack.
            if (goal.goal == Goal::over && cpu.PC.w == goal.return_pc && cpu.S.w >= goal.return_s)
                return "returned from the call";
        }
        if (interrupted)
            return "interrupted";
        AdvanceResult step = advance(d.session);
        uint16_t address = 0;
        // Looked at after the step, so the store has already happened and PC has moved on; the
        // message therefore takes the address from the step. It comes before the goal tests, so a
        // watch hit on the last instruction of a step N is reported as the watch.
        if (const StopPoint* point = watch_hit(d, step.writes, address)) {
            std::string by = step.what == Advance::frame_end ? "the IRQ entry"
                                                              : compact(instruction_line(step.instruction, nullptr)) +
                                                                    " at " + hex_text(step.instruction.address, 4);
            return watch_name(*point) + ": " + by + " stored into " + hex_text(address, 4);
        }
        if (d.session.wav_failed)
            return "the WAV file cannot be written";
        if (d.settings.trace != nullptr && d.settings.trace->failed)
            return "the trace cannot be written";
        // The end of a frame is a step of its own but not an instruction: it is not counted, so
        // step 3 across a frame boundary still runs three instructions.
        if (step.what == Advance::frame_end) {
            if (goal.goal == Goal::frame)
                return "end of frame " + std::to_string(step.frame) + (step.irq_entered ? ", IRQ entered" : "");
            continue;
        }
        if (d.session.frame.fatal)
            return "fatal: " + step_result_text(step.result) + " at " + hex_text(step.instruction.address, 4);
        // done is raised only for Goal::count, as the left side is tested first.
        if (goal.goal == Goal::count && ++done == goal.count)
            return "stepped";
    }
}

// Compares mnemonics rather than opcodes, so each addressing mode of JSR counts. Bytes without a
// table entry, and SWI, are no calls: next runs them as a single step.
bool is_call(const DecodedInstruction& instruction)
{
    if (instruction.entry == nullptr)
        return false;
    std::string mnemonic = instruction.entry->mnemonic;
    return mnemonic == "JSR" || mnemonic == "BSR" || mnemonic == "LBSR";
}

// Prints the error itself, whether the word is missing or unreadable, so callers only have to give
// up on an empty result. words[0] must be the command name, as the message quotes it.
std::optional<uint32_t> value_argument(Debugger& d, const std::vector<std::string>& words, size_t index,
                                       uint32_t max, const char* what)
{
    std::string error;
    if (index >= words.size()) {
        say(d, "error: " + words[0] + " needs " + what);
        return std::nullopt;
    }
    std::optional<uint32_t> value = parse_debug_value(words[index], max, d.settings.names, error);
    if (!value)
        say(d, "error: " + error);
    return value;
}

void add_watch(Debugger& d, const std::vector<std::string>& words)
{
    if (words.size() < 2) {
        say(d, "error: watch needs ADDR or ADDR-ADDR");
        return;
    }
    std::string range = words[1];
    // The search starts at the second character, so the text before the dash is never empty.
    size_t dash = range.find('-', 1);
    // Laid out like a command line so that value_argument can read both ends: 0x2000-0x20FF
    // becomes watch, 0x2000, 0x20FF. Without a dash the whole word is the first end.
    std::vector<std::string> ends = {"watch", range.substr(0, dash)};
    if (dash != std::string::npos)
        ends.push_back(range.substr(dash + 1));
    std::optional<uint32_t> first = value_argument(d, ends, 1, 0xFFFF, "an address");
    // Without a dash the end is the start, which watches a single byte.
    std::optional<uint32_t> last = dash == std::string::npos ? first : value_argument(d, ends, 2, 0xFFFF, "an end");
    if (!first || !last)
        return;
    if (*last < *first) {
        say(d, "error: the range ends before it starts");
        return;
    }
    StopPoint point{d.next_number++, true, static_cast<uint16_t>(*first), static_cast<uint16_t>(*last)};
    d.points.push_back(point);
    say(d, watch_name(point) + " set");
}

void delete_point(Debugger& d, const std::vector<std::string>& words)
{
    // The maximum is the largest 32-bit int, so the cast in the comparison below loses nothing.
    std::optional<uint32_t> number = value_argument(d, words, 1, 0x7FFFFFFF, "a number");
    if (!number)
        return;
    for (auto it = d.points.begin(); it != d.points.end(); ++it) {
        if (it->number == static_cast<int>(*number)) {
            say(d, std::string(it->watch ? "watchpoint " : "breakpoint ") + std::to_string(it->number) + " deleted");
            // Erasing invalidates the iterator, so the loop must be left right here; numbers are
            // unique, so there is no second match to look for.
            d.points.erase(it);
            return;
        }
    }
    say(d, "error: no breakpoint or watchpoint " + std::to_string(*number));
}

void show_memory(Debugger& d, const std::vector<std::string>& words)
{
    std::optional<uint32_t> address = value_argument(d, words, 1, 0xFFFF, "an address");
    if (!address)
        return;
    std::optional<uint32_t> length = default_mem_length;
    if (words.size() > 2)
        length = value_argument(d, words, 2, 0x10000, "a length");
    if (!length)
        return;
    // Clips the dump at the top of the address space: 16 bytes from 0xFFF8 become 0x10000 - 0xFFF8
    // = 8. A length of 0 shows one byte.
    uint32_t shown = std::min(*length, 0x10000 - *address);
    std::fputs(format_peek(*address, shown == 0 ? 1 : shown).c_str(), d.out);
}

// Lists instructions one after another, each starting where the previous one ended. The decoder
// reads only at PC, so PC is borrowed for every decode.
void disassemble(Debugger& d, const std::vector<std::string>& words)
{
    std::optional<uint32_t> address = cpu.PC.w;
    if (words.size() > 1)
        address = value_argument(d, words, 1, 0xFFFF, "an address");
    std::optional<uint32_t> count = default_dis_count;
    if (words.size() > 2)
        count = value_argument(d, words, 2, 0xFFFF, "a count");
    if (!address || !count)
        return;
    uint16_t pc = cpu.PC.w;
    for (uint32_t i = 0; i < *count; ++i) {
        // The cast wraps the listing from 0xFFFF to 0x0000. PC is put back before anything is
        // printed, so the borrowed value is never seen outside the decode.
        cpu.PC.w = static_cast<uint16_t>(*address);
        DecodedInstruction instruction = instruction_at_pc();
        cpu.PC.w = pc;
        print_instruction(d, instruction);
        *address += instruction.length;
    }
    cpu.PC.w = pc;
}

const char* const help_text =
    "break ADDR          stop before the instruction at ADDR\n"
    "watch ADDR[-ADDR]   stop after an instruction that stores into the range\n"
    "delete N            remove breakpoint or watchpoint N\n"
    "continue            run until a breakpoint, a watchpoint, a fatal report or Ctrl+C\n"
    "step [N]            run N instructions (1)\n"
    "next                run one instruction; a JSR, BSR or LBSR with all it calls\n"
    "frame               run to the end of the frame, its IRQ entry included\n"
    "regs                the registers\n"
    "set REG=VALUE       change A, B, D, DP, CC, X, Y, U, S or PC\n"
    "mem ADDR [LEN]      LEN bytes (16) as the processor sees them\n"
    "poke ADDR VALUE     store a byte (read-only memory too; I/O registers act)\n"
    "dis [ADDR] [N]      N instructions (8) from ADDR (PC)\n"
    "screenshot FILE     the picture now, as PNG\n"
    "quit                end (so does the end of the input)\n"
    "Numbers in C notation (0x2000) or as $2000; with --symbols, names too.\n";

// One command; false for quit.
bool run_command(Debugger& d, const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.empty())
        return true;
    const std::string& command = words[0];
    // Matches the full name or the one-letter form. set, poke, dis and screenshot are compared in
    // full instead, since s means step and d means delete.
    auto is = [&command](const char* full, const char* brief) { return command == full || command == brief; };
    if (is("quit", "q"))
        return false;
    if (is("break", "b")) {
        if (std::optional<uint32_t> address = value_argument(d, words, 1, 0xFFFF, "an address")) {
            d.points.push_back({d.next_number++, false, static_cast<uint16_t>(*address), 0});
            say(d, "breakpoint " + std::to_string(d.points.back().number) + " at " +
                       named(d, static_cast<uint16_t>(*address)));
        }
    } else if (is("watch", "w")) {
        add_watch(d, words);
    } else if (is("delete", "d")) {
        delete_point(d, words);
    } else if (is("continue", "c")) {
        print_stop(d, run_until(d, {Goal::free}));
    } else if (is("step", "s")) {
        std::optional<uint32_t> count = 1;
        if (words.size() > 1)
            count = value_argument(d, words, 1, 0xFFFFFFFF, "a count");
        // A count of 0 is dropped without a stop report. The loop raises its counter before
        // comparing, so the first comparison is with 1 and a goal of 0 would not be met.
        if (count && *count > 0)
            print_stop(d, run_until(d, {Goal::count, *count}));
    } else if (is("next", "n")) {
        DecodedInstruction here = instruction_at_pc();
        // The return address and S are taken before the call runs: a two-byte BSR at 0xC010 is
        // over when PC is 0xC012 with S back at its present value or above.
        if (is_call(here))
            print_stop(d, run_until(d, {Goal::over, 0, static_cast<uint16_t>(here.address + here.length), cpu.S.w}));
        else
            print_stop(d, run_until(d, {Goal::count, 1}));
    } else if (is("frame", "f")) {
        print_stop(d, run_until(d, {Goal::frame}));
    } else if (is("regs", "r")) {
        say(d, register_text());
    } else if (command == "set") {
        std::string assignment;
        // Joins the words without spaces, so "set A = 5" is read as A=5.
        for (size_t i = 1; i < words.size(); ++i)
            assignment += words[i];
        std::string error;
        say(d, set_register(assignment, d.settings.names, error) ? register_text() : "error: " + error);
    } else if (is("mem", "m")) {
        show_memory(d, words);
    } else if (command == "poke") {
        std::optional<uint32_t> address = value_argument(d, words, 1, 0xFFFF, "an address");
        // The value is parsed only after a good address, so a bad line gives one error rather than
        // two.
        std::optional<uint32_t> value = address ? value_argument(d, words, 2, 0xFF, "a value") : std::nullopt;
        if (address && value) {
            poke_byte(static_cast<uint16_t>(*address), static_cast<uint8_t>(*value));
            // Shows what the address reads as after the store, which need not be the value typed
            // when it is an I/O register.
            std::fputs(format_peek(*address, 1).c_str(), d.out);
        }
    } else if (command == "dis") {
        disassemble(d, words);
    } else if (command == "screenshot") {
        std::string error;
        if (words.size() < 2)
            say(d, "error: screenshot needs a file name");
        else
            say(d, write_screenshot_file(words[1], error) ? "screenshot " + words[1] : "error: " + error);
    } else if (is("help", "h")) {
        std::fputs(help_text, d.out);
    } else {
        say(d, "error: unknown command '" + command + "' (help lists them)");
    }
    return true;
}

}  // namespace

DebuggerResult run_debugger(const DebuggerSettings& settings, FILE* out)
{
    Debugger d{settings, out, {}, {}, {}};
    d.session.input = settings.input;
    d.session.wav = settings.wav;
    d.session.trace = settings.trace;
    d.session.warnings = &d.warnings;
    // Captures d by reference, and the session holds a pointer to d.warnings, so d must stay in
    // place for as long as the session runs.
    d.session.warn = [&d](const std::string& hint) { say(d, "warning: " + hint); };
    std::signal(SIGINT, on_interrupt);
    print_stop(d, "loaded");
    while (std::optional<std::string> line = read_command_line(prompt, out)) {
        if (!run_command(d, *line))
            break;
        // Flushed after each command, so that a program reading the output through a pipe gets the
        // whole answer before it sends the next line.
        std::fflush(out);
    }
    std::fflush(out);
    DebuggerResult result;
    result.frames_run = d.session.frames_run;
    result.instructions = d.session.instructions;
    // Quit can come in the middle of a frame, so the flag of the current frame is asked as well as
    // the session's.
    result.fatal = d.session.fatal || d.session.frame.fatal;
    result.wav_failed = d.session.wav_failed;
    result.trace_failed = settings.trace != nullptr && settings.trace->failed;
    return result;
}
