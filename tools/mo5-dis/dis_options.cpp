/*
 * Turns argv into a DisOptions and holds the help text. The shared parser goes through the
 * arguments by the option table and calls back into apply_option, which stores one option at a
 * time. Checks that concern two options wait until the whole line is read, because --org may stand
 * before --bin. Limits that depend on the input file are not checked here but in main, once the
 * file is loaded.
 */
#include "dis_options.h"

#include <vector>

#include "base/command_line.h"
#include "numbers.h"

namespace {

// The values follow the order of the rows in option_specs, which carry no id of their own. A new
// option goes at the same place in both, or apply_option acts on the wrong one.
enum OptionId { bin_option, org_option, from_option, to_option, labels_option, symbols_option, help_option };

// Long name, short letter (0 for none), and whether a value follows.
const std::vector<OptionSpec> option_specs = {
    {"bin", 0, false},    {"org", 0, true},      {"from", 0, true}, {"to", 0, true},
    {"labels", 0, false}, {"symbols", 0, true},  {"help", 'h', false},
};

// A failed parse also leaves the optional empty, so address never keeps an earlier value beside an
// error. 0xFFFF is accepted, 0x10000 is not.
bool parse_address(const ParsedOption& option, std::optional<uint32_t>& address, std::string& error)
{
    address = parse_c_or_dollar_number(option.value, 0xFFFF);
    if (!address)
        error = "bad address '" + option.value + "' for " + option.name + " (expected 0..0xFFFF)";
    return address.has_value();
}

bool apply_option(const ParsedOption& option, DisOptions& options, std::string& error)
{
    switch (option.id) {
    case bin_option: options.binary = true; return true;
    case org_option: return parse_address(option, options.org, error);
    case from_option: return parse_address(option, options.from, error);
    case to_option: return parse_address(option, options.to, error);
    case labels_option: options.labels = true; return true;
    case symbols_option: options.symbols_path = option.value; return true;
    default: options.help = true; return true;
    }
}

}  // namespace

bool parse_dis_options(int argc, char** argv, DisOptions& options, std::string& error)
{
    // Binds the options being filled, so that the parser needs to know only the option and where
    // to put a message.
    auto apply = [&options](const ParsedOption& option, std::string& message) {
        return apply_option(option, options, message);
    };
    if (!parse_tool_command_line(argc, argv, option_specs, apply, options.help, "input file", options.input_path,
                                 error))
        return false;
    // Before the checks below, so that help is shown even with a combination they would refuse,
    // such as --help --org 0.
    if (options.help)
        return true;
    // Tests whether --org was given, not its value: --org 0 without --bin is refused too.
    if (options.org && !options.binary) {
        error = "--org is for a raw binary (--bin): a snapshot holds its addresses";
        return false;
    }
    // Only when both are given; a single one is compared with the file's default range in main.
    // Equal addresses are a valid range of one byte.
    if (options.from && options.to && *options.from > *options.to) {
        error = "--from is above --to";
        return false;
    }
    return true;
}

std::string dis_usage_text()
{
    // The defaults described here are worked out by load_image in main.cpp, and the 16 is its
    // zero_run_end: change them together.
    return "usage: mo5-dis [options] FILE\n"
           "Disassembles 6809 code of an MO5 snapshot or a raw binary into Motorola source\n"
           "that mo5-asm assembles back to the same bytes.\n"
           "\n"
           "  --bin                 FILE is a raw binary, not an MR5 snapshot\n"
           "  --org ADDR            with --bin: the address of its first byte (default 0)\n"
           "  --from ADDR           the first address (default: a snapshot's PC register,\n"
           "                        a binary's first byte)\n"
           "  --to ADDR             the last address (default: a binary's last byte; in a\n"
           "                        snapshot the byte before the first 16 zero bytes in a\n"
           "                        row after --from, or 0xFFFF)\n"
           "  --labels              name the targets of branches and jumps (L_C010) and\n"
           "                        the handlers of the vectors (reset, irq, firq, nmi, swi,\n"
           "                        swi2, swi3)\n"
           "  --symbols FILE        names from a listing (mo5-asm --list) or a symbol file\n"
           "                        (mo5-asm --symbols), shown in place of their addresses\n"
           "  -h, --help            this text\n"
           "\n"
           "Addresses in C notation (0xC000, 49152) or as $C000.\n"
           "\n"
           "Each instruction is a line with its address and bytes in a comment. Bytes that\n"
           "start no instruction are FCB lines, among them the few forms that the processor\n"
           "runs but the assembler has no text for (a 5-bit offset of 0, an indexed postbyte\n"
           "or register pair outside the datasheet's forms), named in the comment. When the\n"
           "range ends at 0xFFFF and holds 0xFFF2, the vectors are FDB lines.\n"
           "\n"
           "Exit status: 0 success, 2 usage or file errors.\n";
}
