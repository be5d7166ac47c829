/*
 * Turns the command line into RunOptions and rejects combinations that cannot work. The shared
 * parser matches arguments against option_specs and calls back into apply_option for each option,
 * which stores its value or reports a bad one. Checks that involve several options wait until the
 * whole line is read, so the order of options does not matter. The usage text at the end describes
 * the same options and has to be kept in step by hand.
 */
#include "options.h"

#include <optional>

#include "base/command_line.h"
#include "numbers.h"

namespace {

// One more than the highest address: the largest peek length, and the limit for address plus
// length.
constexpr uint32_t address_space = 0x10000;

// Reads ADDR or ADDR:LEN. For example 0x5000:16 gives address 0x5000 and length 16, and 0x5000
// alone gives length 1. The peek is written only when everything is valid.
bool parse_peek(const std::string& text, PeekRange& peek, std::string& error)
{
    // Without a colon find gives npos, and substr then takes the whole text as the address.
    size_t colon = text.find(':');
    std::string address_text = text.substr(0, colon);
    std::optional<uint32_t> address = parse_c_number(address_text, address_space - 1);
    if (!address) {
        error = "bad address '" + address_text + "' for --peek (expected 0..0xFFFF)";
        return false;
    }
    uint32_t length = 1;
    if (colon != std::string::npos) {
        std::string length_text = text.substr(colon + 1);
        // The limit is one higher than for the address, so 0:0x10000 can cover the full memory.
        // Zero is refused separately, because parse_c_number only bounds the top.
        std::optional<uint32_t> parsed = parse_c_number(length_text, address_space);
        if (!parsed || *parsed == 0) {
            error = "bad length '" + length_text + "' for --peek (expected 1..0x10000)";
            return false;
        }
        length = *parsed;
    }
    // 0xFFF0:16 adds up to 0x10000 and passes, 0xFFF0:17 is one too many. The largest possible sum
    // is 0x1FFFF, so the 32-bit addition cannot overflow.
    if (*address + length > address_space) {
        error = "--peek " + text + " runs past 0xFFFF";
        return false;
    }
    peek = {*address, length};
    return true;
}

// The table below has no ids of its own, so both lists must keep the same order: trace_option is
// 9, and entry 9, counted from 0, is "trace". Add or move an option in both places.
enum OptionId { frames_option, realtime_option, input_option, screenshot_option, wav_option, state_option,
                peek_option, bench_option, help_option, trace_option, trace_from_option, symbols_option,
                warn_option, debug_option };

// Each entry holds the long name, the short letter or 0 for none, and whether a value follows.
const std::vector<OptionSpec> option_specs = {
    {"frames", 'n', true},   {"realtime", 0, false},   {"input", 0, true},    {"screenshot", 0, true},
    {"wav", 0, true},        {"state", 0, false},      {"peek", 0, true},     {"bench", 0, false},
    {"help", 'h', false},    {"trace", 0, true},       {"trace-from", 0, true}, {"symbols", 0, true},
    {"warn", 0, false},      {"debug", 0, false},
};

// Stores one option. Only a frame count or a peek can fail here; paths are taken as they are and
// checked when the files are used. A repeated option overwrites the earlier value, except --peek,
// which adds to a list.
bool apply_option(const ParsedOption& option, RunOptions& options, std::string& error)
{
    const std::string& value = option.value;
    switch (option.id) {
    case frames_option: {
        // Zero is accepted and asks for no frames at all.
        std::optional<uint32_t> frames = parse_c_number(value, UINT32_MAX);
        if (!frames) {
            error = "bad frame count '" + value + "' for " + option.name + " (expected 0..4294967295)";
            return false;
        }
        options.frames = *frames;
        // Recorded separately because a given 50 looks the same as the default, and the debugger
        // takes a limit only from an explicit -n.
        options.frames_given = true;
        return true;
    }
    case realtime_option: options.realtime = true; return true;
    case input_option: options.input_path = value; return true;
    case screenshot_option: options.screenshot_path = value; return true;
    case wav_option: options.wav_path = value; return true;
    case state_option: options.state = true; return true;
    case peek_option: {
        PeekRange peek;
        if (!parse_peek(value, peek, error))
            return false;
        options.peeks.push_back(peek);
        return true;
    }
    case bench_option: options.bench = true; return true;
    case trace_option: options.trace_path = value; return true;
    // Kept as text: it may be a symbol, and the symbol file is not read until the command line has
    // been accepted.
    case trace_from_option: options.trace_from = value; return true;
    case symbols_option: options.symbols_path = value; return true;
    case warn_option: options.warn = true; return true;
    case debug_option: options.debug = true; return true;
    // Only help_option is left for this branch, so an id added to the enum without a case would
    // turn into a request for help.
    default: options.help = true; return true;
    }
}

}  // namespace

// Parses first, then checks the options against each other, stopping at the first conflict with
// its message.
bool parse_options(int argc, char** argv, RunOptions& options, std::string& error)
{
    // Adapts apply_option to the callback the parser expects by binding options, so each value
    // lands directly in the caller's struct.
    auto apply = [&options](const ParsedOption& option, std::string& message) {
        return apply_option(option, options, message);
    };
    if (!parse_tool_command_line(argc, argv, option_specs, apply, options.help, "snapshot", options.snapshot_path,
                                 error))
        return false;
    // Help wins over the conflicts below, so the text is available even with an otherwise wrong
    // line.
    if (options.help)
        return true;
    // Two outputs on one path would replace each other. The test for an empty path is needed
    // because two absent options also compare equal.
    if (!options.screenshot_path.empty() && options.screenshot_path == options.wav_path) {
        error = "--screenshot and --wav name the same file";
        return false;
    }
    if (!options.trace_path.empty() &&
        (options.trace_path == options.screenshot_path || options.trace_path == options.wav_path)) {
        // Screenshot and sound paths are known to differ here, so the trace matches just one of
        // them and the message can name it.
        error = std::string("--trace and ") + (options.trace_path == options.wav_path ? "--wav" : "--screenshot") +
                " name the same file";
        return false;
    }
    if (!options.trace_from.empty() && options.trace_path.empty()) {
        error = "--trace-from needs --trace";
        return false;
    }
    // Time spent waiting for commands would make a speed or real-time pacing meaningless. If both
    // options are given, the message names --bench.
    if (options.debug && (options.bench || options.realtime)) {
        error = std::string("--debug runs under commands; ") + (options.bench ? "--bench" : "--realtime") +
                " does not go with it";
        return false;
    }
    return true;
}

// The default of 50 frames is repeated from RunOptions and the exit statuses from main; a change
// there needs one here.
std::string usage_text()
{
    return "usage: mo5-run [options] SNAPSHOT.mr5\n"
           "Runs an MO5 snapshot without a display.\n"
           "\n"
           "  -n, --frames N        frames to run (default 50, one emulated second)\n"
           "  --realtime            pace frames like the desktop program (default: as fast as possible)\n"
           "  --input FILE          input script (below)\n"
           "  --screenshot FILE     the 336 x 216 picture at the end, as PNG\n"
           "  --wav FILE            every sample the frame runner stored, in order, as WAV\n"
           "                        (22050 Hz, 8-bit, mono)\n"
           "  --state               print the registers at the end:\n"
           "                        A=xx B=xx CC=xx DP=xx X=xxxx Y=xxxx U=xxxx S=xxxx PC=xxxx\n"
           "  --peek ADDR[:LEN]     print LEN bytes (default 1) at ADDR as the processor sees\n"
           "                        them, without side effects; repeatable\n"
           "  --bench               print instructions executed, seconds, instructions per\n"
           "                        second and frames per second\n"
           "  --trace FILE          one line per instruction executed: frame, instruction\n"
           "                        number in the frame, PC, bytes, the instruction, the\n"
           "                        registers after it; trap services and IRQ entries as\n"
           "                        lines of their own\n"
           "  --trace-from ADDR     start the trace when PC first reaches ADDR\n"
           "  --warn                hints, once each, where a program is probably wrong: a\n"
           "                        store to a port while its control register selects the\n"
           "                        data-direction register, a store to read-only I/O,\n"
           "                        execution of the colour plane or the I/O page\n"
           "  --symbols FILE        names from a listing (mo5-asm --list) or a symbol file\n"
           "                        (mo5-asm --symbols): in the trace, the debugger and ADDR\n"
           "  --debug               run under the debugger's commands, read from standard\n"
           "                        input (below); -n then ends the run after N frames\n"
           "  -h, --help            this text\n"
           "\n"
           "Numbers are in C notation: 0x5000 is hex, 020 octal, 20480 decimal; ADDR also\n"
           "as $5000, or a name of --symbols.\n"
           "\n"
           "Input script: one event per line, applied just before the frame it names\n"
           "(frames count from 0); '#' starts a comment:\n"
           "  10 key 0x31 down      host scan code 0..0x1FF, down or up\n"
           "  20 mouse 100 120      window client pixels (672 x 432)\n"
           "  21 button down        left mouse button (light pen), down or up\n"
           "  30 joy 1 0 32767      joystick 1 or 2, x and y in 0..65535\n"
           "  31 joybutton 2 down   joystick 1 or 2 fire, down or up\n"
           "\n"
           "Debugger commands (--debug): every stop prints why, the registers as --state\n"
           "prints them and the instruction at PC; --input events still come by frame.\n"
           "  break ADDR, watch ADDR[-ADDR] (stops after a store there), delete N,\n"
           "  continue, step [N], next (over JSR, BSR, LBSR), frame (to its end),\n"
           "  regs, set REG=VALUE, mem ADDR [LEN], poke ADDR VALUE, dis [ADDR] [N],\n"
           "  screenshot FILE, help, quit. The debugger always gives the --warn hints.\n"
           "\n"
           "A message box prints \"CAPTION: TEXT\" on stderr; a fatal one ends the run after\n"
           "the current frame. Exit status: 0 success, 1 a fatal report ended the run,\n"
           "2 usage or file errors.\n";
}
