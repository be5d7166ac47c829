// The command lines of the desktop programs and the tools, parsed by getopt_long so
// that every program reads its options the same way: short options grouped or with
// attached values (-n5), long options with their value after '=' or as the next word
// (--frames=5, --frames 5), unambiguous prefixes of long names, options and operands
// in any order, and "--" ending the options.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct OptionSpec {
    const char* long_name;  // without the dashes; nullptr for a short-only option
    char short_name;        // 0 for a long-only option
    bool takes_value;
};

struct ParsedOption {
    int id;             // index of its OptionSpec
    std::string name;   // as written: "-n" or "--frames"
    std::string value;  // never empty for an option that takes one
};

// Splits argv[1..] into options, in command-line order, and operands. False with a
// one-line message in error for an unknown option, a missing or empty value, or a
// value given to an option that takes none.
bool parse_command_line(int argc, char** argv, const std::vector<OptionSpec>& option_specs,
                        std::vector<ParsedOption>& options, std::vector<std::string>& operands,
                        std::string& error);

// The one operand a program takes ("snapshot", "source"): "more than one WHAT given:
// 'SECOND'" for two or more; none gives an empty operand.
bool take_at_most_one_operand(const std::vector<std::string>& operands, const std::string& what,
                              std::string& operand, std::string& error);
// The same, and "no WHAT given" for none.
bool take_one_operand(const std::vector<std::string>& operands, const std::string& what, std::string& operand,
                      std::string& error);

// A tool's whole command line: each option in order to apply (false with a message in
// error stops the parse), then the one operand into operand, unless an option set help.
using ApplyOption = std::function<bool(const ParsedOption& option, std::string& error)>;
bool parse_tool_command_line(int argc, char** argv, const std::vector<OptionSpec>& option_specs,
                             const ApplyOption& apply, const bool& help, const std::string& what,
                             std::string& operand, std::string& error);

// Usage and file errors of a program: "PROGRAM: MESSAGE" on stderr; returns exit status 2.
int report_usage_error(const char* program, const std::string& message);
