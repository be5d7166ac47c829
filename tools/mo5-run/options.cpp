#include "options.h"

#include <optional>

#include "numbers.h"

namespace {

constexpr uint32_t address_space = 0x10000;

bool parse_peek(const std::string& text, PeekRange& peek, std::string& error)
{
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
        std::optional<uint32_t> parsed = parse_c_number(length_text, address_space);
        if (!parsed || *parsed == 0) {
            error = "bad length '" + length_text + "' for --peek (expected 1..0x10000)";
            return false;
        }
        length = *parsed;
    }
    if (*address + length > address_space) {
        error = "--peek " + text + " runs past 0xFFFF";
        return false;
    }
    peek = {*address, length};
    return true;
}

// Options that take a value, and where the value goes.
bool apply_value_option(const std::string& name, const std::string& value, RunOptions& options,
                        std::string& error)
{
    if (name == "-n" || name == "--frames") {
        std::optional<uint32_t> frames = parse_c_number(value, UINT32_MAX);
        if (!frames) {
            error = "bad frame count '" + value + "' for " + name + " (expected 0..4294967295)";
            return false;
        }
        options.frames = *frames;
    } else if (name == "--input") {
        options.input_path = value;
    } else if (name == "--screenshot") {
        options.screenshot_path = value;
    } else if (name == "--wav") {
        options.wav_path = value;
    } else if (name == "--peek") {
        PeekRange peek;
        if (!parse_peek(value, peek, error))
            return false;
        options.peeks.push_back(peek);
    }
    return true;
}

bool takes_value(const std::string& name)
{
    return name == "-n" || name == "--frames" || name == "--input" || name == "--screenshot" ||
           name == "--wav" || name == "--peek";
}

bool apply_flag(const std::string& name, RunOptions& options)
{
    if (name == "--realtime")
        options.realtime = true;
    else if (name == "--state")
        options.state = true;
    else if (name == "--bench")
        options.bench = true;
    else if (name == "-h" || name == "--help")
        options.help = true;
    else
        return false;
    return true;
}

}  // namespace

bool parse_options(int argc, char** argv, RunOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // --name=value for the long options, the value as the next argument otherwise.
        std::string name = arg;
        std::optional<std::string> value;
        size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (takes_value(name)) {
            if (!value) {
                if (i + 1 >= argc) {
                    error = "option " + name + " needs a value";
                    return false;
                }
                value = argv[++i];
            }
            if (value->empty()) {
                error = "option " + name + " needs a value";
                return false;
            }
            if (!apply_value_option(name, *value, options, error))
                return false;
        } else if (value) {
            error = "option " + name + " takes no value";
            return false;
        } else if (!apply_flag(name, options)) {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (options.help)
        return true;
    if (positional.empty()) {
        error = "no snapshot given";
        return false;
    }
    if (positional.size() > 1) {
        error = "more than one snapshot given: '" + positional[1] + "'";
        return false;
    }
    options.snapshot_path = positional[0];
    if (!options.screenshot_path.empty() && options.screenshot_path == options.wav_path) {
        error = "--screenshot and --wav name the same file";
        return false;
    }
    return true;
}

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
           "  -h, --help            this text\n"
           "\n"
           "Numbers are in C notation: 0x5000 is hex, 020 octal, 20480 decimal.\n"
           "\n"
           "Input script: one event per line, applied just before the frame it names\n"
           "(frames count from 0); '#' starts a comment:\n"
           "  10 key 0x31 down      host scan code 0..0x1FF, down or up\n"
           "  20 mouse 100 120      window client pixels (672 x 432)\n"
           "  21 button down        left mouse button (light pen), down or up\n"
           "  30 joy 1 0 32767      joystick 1 or 2, x and y in 0..65535\n"
           "  31 joybutton 2 down   joystick 1 or 2 fire, down or up\n"
           "\n"
           "A message box prints \"CAPTION: TEXT\" on stderr; a fatal one ends the run after\n"
           "the current frame. Exit status: 0 success, 1 a fatal report ended the run,\n"
           "2 usage or file errors.\n";
}
