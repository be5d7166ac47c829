/*
 * Turns the command line of mo5-asm into AsmOptions and supplies the usage text. The shared
 * command-line parser hands each option to apply_option, which stores its text or flag, or
 * converts a number for a symbol or a snapshot register. Once the whole line is read, the output
 * path is derived from the source path if none was given, and only then are the source, output,
 * listing and symbol paths compared, because the derived name can clash too. Every failure returns
 * false with a message in error.
 */
#include "options.h"

#include "base/command_line.h"
#include "numbers.h"
#include "source_line.h"

namespace {

// The order has to match option_specs entry for entry: the specs carry no id, and apply_option
// compares option.id with these values. For instance cc_option is 11, and "cc" is the entry at
// index 11. Add a new option at the same place in both.
enum OptionId { output_option, bin_option, list_option, define_option, pc_option, s_option, u_option, x_option,
                y_option, a_option, b_option, cc_option, dp_option, help_option, symbols_option, include_option };

// Each entry gives the long name, the one-letter form (0 where there is none) and whether the
// option takes a value.
const std::vector<OptionSpec> option_specs = {
    {"output", 'o', true}, {"bin", 0, false}, {"list", 0, true}, {"define", 'D', true},
    {"pc", 0, true},       {"s", 0, true},    {"u", 0, true},    {"x", 0, true},
    {"y", 0, true},        {"a", 0, true},    {"b", 0, true},    {"cc", 0, true},
    {"dp", 0, true},       {"help", 'h', false}, {"symbols", 0, true}, {"include-dir", 'I', true},
};

// Converts the value of a register option. The limit in max also picks the range that the message
// quotes, so the two wordings cover just 0xFF and 0xFFFF. On failure value keeps what it held.
bool parse_register(const ParsedOption& option, uint32_t max, uint32_t& value, std::string& error)
{
    std::optional<uint32_t> parsed = parse_c_number(option.value, max);
    if (!parsed) {
        error = "bad value '" + option.value + "' for " + option.name + (max == 0xFF ? " (expected 0..0xFF)"
                                                                                      : " (expected 0..0xFFFF)");
        return false;
    }
    value = *parsed;
    return true;
}

// NAME=VALUE or NAME (then 1); VALUE in C notation, a leading '-' for a negative one.
bool parse_define(const std::string& text, std::vector<Define>& defines, std::string& error)
{
    // Without '=' find gives npos, and substr(0, npos) is then the whole text, so a bare NAME
    // needs no branch of its own. The first '=' splits: A=B=C is the name A with the value text
    // B=C, which goes to the number parser as it stands.
    size_t equals = text.find('=');
    std::string name = text.substr(0, equals);
    if (!is_valid_symbol(name)) {
        error = "bad symbol name '" + name + "' for -D";
        return false;
    }
    // Stands for a bare NAME only; after NAME= the empty text goes to parse_c_number instead of
    // falling back to 1.
    int64_t value = 1;
    if (equals != std::string::npos) {
        std::string value_text = text.substr(equals + 1);
        // The sign is taken off first because the magnitude is parsed as an unsigned number. That
        // lets a define run from -0xFFFFFFFF to 0xFFFFFFFF.
        bool negative = !value_text.empty() && value_text[0] == '-';
        std::optional<uint32_t> parsed = parse_c_number(negative ? value_text.substr(1) : value_text, UINT32_MAX);
        if (!parsed) {
            error = "bad value '" + value_text + "' for -D " + name;
            return false;
        }
        // The widening to 64 bits comes before the minus: negating the uint32_t 1 would wrap to
        // 4294967295 instead of giving -1.
        value = negative ? -static_cast<int64_t>(*parsed) : static_cast<int64_t>(*parsed);
    }
    // A repeated name is refused even when both values agree, so neither definition silently wins.
    for (const Define& define : defines) {
        if (define.name == name) {
            error = "-D " + name + " given twice";
            return false;
        }
    }
    defines.push_back({name, value});
    return true;
}

// Works in two steps: the first switch finishes the options that hold text, a flag or a define,
// and whatever falls through it is taken for a register with a numeric value.
bool apply_option(const ParsedOption& option, AsmOptions& options, std::string& error)
{
    SnapshotRegisters& r = options.registers;
    uint32_t value = 0;
    switch (option.id) {
    case output_option: options.output_path = option.value; return true;
    case bin_option: options.binary = true; return true;
    case list_option: options.listing_path = option.value; return true;
    case symbols_option: options.symbols_path = option.value; return true;
    case include_option: options.include_dirs.push_back(option.value); return true;
    case define_option: return parse_define(option.value, options.defines, error);
    case help_option: options.help = true; return true;
    default: break;
    }
    // The limit has to fit the width of the register, since the casts below cut off higher bits:
    // with the 16-bit limit, --a 0x1FF would end up as 0xFF.
    bool byte_register = option.id == a_option || option.id == b_option || option.id == cc_option ||
                         option.id == dp_option;
    if (!parse_register(option, byte_register ? 0xFF : 0xFFFF, value, error))
        return false;
    switch (option.id) {
    // The flag tells an explicit --pc 0 from the initial 0, which the value alone cannot.
    case pc_option: r.pc = static_cast<uint16_t>(value); options.pc_given = true; break;
    case s_option: r.s = static_cast<uint16_t>(value); break;
    case u_option: r.u = static_cast<uint16_t>(value); break;
    case x_option: r.x = static_cast<uint16_t>(value); break;
    case y_option: r.y = static_cast<uint16_t>(value); break;
    case a_option: r.a = static_cast<uint8_t>(value); break;
    case b_option: r.b = static_cast<uint8_t>(value); break;
    case cc_option: r.cc = static_cast<uint8_t>(value); break;
    // This is dp_option, but any id that the first switch does not return for and that has no case
    // here would also land in DP. A new option therefore needs its own case above.
    default: r.dp = static_cast<uint8_t>(value); break;
    }
    return true;
}

// Swaps the extension of the source for that of the output format, in the same directory:
// src/demo.s gives src/demo.mr5, or src/demo.bin with --bin.
std::string default_output(const std::string& source, bool binary)
{
    size_t slash = source.rfind('/');
    size_t dot = source.rfind('.');
    // A dot counts as the start of an extension only behind the first character of the file name.
    // In dir.d/prog the dot belongs to the directory, and in .s it opens the name, so both keep
    // their whole text and become dir.d/prog.mr5 and .s.mr5.
    size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    std::string stem = dot != std::string::npos && dot > name_start ? source.substr(0, dot) : source;
    return stem + (binary ? ".bin" : ".mr5");
}

}  // namespace

bool parse_asm_options(int argc, char** argv, AsmOptions& options, std::string& error)
{
    // Binds the options being filled to the callback, so the parser itself needs to know nothing
    // of AsmOptions.
    auto apply = [&options](const ParsedOption& option, std::string& message) {
        return apply_option(option, options, message);
    };
    if (!parse_tool_command_line(argc, argv, option_specs, apply, options.help, "source", options.source_path, error))
        return false;
    // Has to come before the path checks: with --help the source may be absent, and an output name
    // derived from an empty path would be a bare extension.
    if (options.help)
        return true;
    // The default is filled in before the comparisons so that it is checked like a given name: a
    // source called prog.mr5 without -o derives prog.mr5 again and is refused below.
    if (options.output_path.empty())
        options.output_path = default_output(options.source_path, options.binary);
    if (options.output_path == options.source_path) {
        error = "the output " + options.output_path + " would replace the source";
        return false;
    }
    // An empty path means that no listing was asked for. Source and output are known to differ
    // here, so the message can name just one of them.
    if (!options.listing_path.empty() &&
        (options.listing_path == options.output_path || options.listing_path == options.source_path)) {
        error = "--list names the " + std::string(options.listing_path == options.source_path ? "source" : "output") +
                " file";
        return false;
    }
    // Checked last, against all three other paths. The listing path may be empty, but it cannot
    // match then, as symbols is not empty.
    const std::string& symbols = options.symbols_path;
    if (!symbols.empty() &&
        (symbols == options.output_path || symbols == options.source_path || symbols == options.listing_path)) {
        error = "--symbols names the " + std::string(symbols == options.source_path   ? "source"
                                                     : symbols == options.output_path ? "output"
                                                                                      : "listing") +
                " file";
        return false;
    }
    return true;
}

// The defaults quoted here are set elsewhere: the 0x50 of CC in SnapshotRegisters, the 1 of -D in
// parse_define, the extensions in default_output. A change there has to be repeated in this text.
std::string asm_usage_text()
{
    // Adjacent literals join into one string, so each line of the text has to bring its own
    // newline.
    return "usage: mo5-asm [options] SOURCE.s\n"
           "Assembles 6809 source (Motorola syntax) into an MO5 snapshot or a raw binary.\n"
           "\n"
           "  -o, --output FILE     output file (default: SOURCE with .mr5, or .bin with --bin)\n"
           "  --bin                 raw bytes from the lowest to the highest address assembled,\n"
           "                        gaps as 0x00 (the 64 KB image only)\n"
           "  --list FILE           listing: address, bytes, source line\n"
           "  --symbols FILE        every label, EQU and SET name with its value, as EQU lines\n"
           "                        (mo5-run --symbols and mo5-dis --symbols read it)\n"
           "  -I, --include-dir DIR where INCLUDE looks for a file that is not beside the\n"
           "                        including one; repeatable, searched in order\n"
           "  -D, --define NAME[=VALUE]\n"
           "                        define a symbol before the first line (default 1); repeatable\n"
           "  --pc ADDR             PC of the snapshot (default: END's operand, else the first\n"
           "                        address assembled)\n"
           "  --s ADDR, --u ADDR, --x ADDR, --y ADDR\n"
           "                        S, U, X, Y of the snapshot (default 0)\n"
           "  --a VALUE, --b VALUE, --dp VALUE\n"
           "                        A, B, DP of the snapshot (default 0)\n"
           "  --cc VALUE            CC of the snapshot (default 0x50: I and F set)\n"
           "  -h, --help            this text\n"
           "\n"
           "Numbers on the command line are in C notation: 0x5000 is hex, 020 octal, 20480\n"
           "decimal (-D also takes a leading '-').\n"
           "\n"
           "Source: [label[:]] mnemonic [operand] [comment]; a label starts in the first\n"
           "column; '*' or ';' starts a comment line, ';' a comment anywhere. Every 6809\n"
           "instruction and addressing mode: #imm, direct, extended, n,R  ,R  A,R B,R D,R\n"
           "  ,R+ ,R++ ,-R ,--R  n,PCR  n,PC  [...]  [address]; '<' forces the direct page or\n"
           "an 8-bit offset, '>' extended or a 16-bit offset; otherwise the shortest form that\n"
           "holds the value is chosen. Expressions: + - * / % & | ^ << >> ~ ( ), * for the\n"
           "current address, $hex 0xhex %binary 'c decimal. Symbols are case-sensitive,\n"
           "mnemonics, directives and registers are not.\n"
           "\n"
           "Directives:\n"
           "  ORG ADDR              set the location counter of the current section\n"
           "  NAME EQU VALUE        define NAME once;  NAME SET VALUE: again and again\n"
           "  FCB V,...  FDB V,...  bytes, big-endian words\n"
           "  FCC /TEXT/            the characters of TEXT (any delimiter, \"TEXT\" too)\n"
           "  RMB COUNT             reserve COUNT bytes (nothing assembled there)\n"
           "  FILL VALUE,COUNT      COUNT bytes of VALUE\n"
           "  SETDP PAGE            the page that the direct mode reaches (default 0)\n"
           "  INCLUDE \"FILE\"        the lines of FILE: beside this file, else in the -I\n"
           "                        directories, else in mo5-asm's own directory or its\n"
           "                        ../share/mo5 once installed, which hold mo5.inc (the\n"
           "                        MO5's registers as EQUs)\n"
           "  END [START]           the end of the source; START is the snapshot's PC\n"
           "  SECTION NAME          where the following bytes go, each section with its\n"
           "                        own location counter:\n"
           "    MAIN                the 64 KB image at its addresses (the default; a snapshot\n"
           "                        does not carry 0xB000-0xBFFF of it)\n"
           "    COLOUR              the colour plane, at 0x0000-0x1FFF\n"
           "    BANK4 ... BANK7     extra cartridge bank 4 to 7, at 0xB000-0xEFFF\n"
           "The snapshot holds the extra banks up to the highest one filled; the byte at\n"
           "0xA7CB announces their number in bits 5-7: when the source does not assemble\n"
           "that byte it is set to that number times 32 (0xA7CB = n << 5).\n"
           "\n"
           "Errors print FILE:LINE: MESSAGE on stderr and leave no output file. Exit status:\n"
           "0 success, 1 errors in the source, 2 usage or file errors.\n";
}
