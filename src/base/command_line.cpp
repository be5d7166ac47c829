/*
 * Turns a table of OptionSpec into getopt_long's own tables, runs it over argv and gives back
 * parsed options, operands or a one-line error. An option's index in the table is its id
 * throughout: option_code maps it to the number getopt_long returns, and spec_of_code maps that
 * back. parse_tool_command_line builds on this, applying the options only once the whole line has
 * parsed, then checking the operand. getopt's state is global, so two parses must not run at the
 * same time.
 */
#include "base/command_line.h"

#include <getopt.h>

#include <cstdio>

namespace {

// getopt_long's code for a long-only option; above every char.
constexpr int first_long_only_code = 0x100;

// A short name doubles as the code, so -n and its long form return the same number. A long-only
// option with id 3 gets 0x103. The cast keeps a char above 127 from turning negative.
int option_code(const std::vector<OptionSpec>& option_specs, size_t id)
{
    return option_specs[id].short_name != 0 ? static_cast<unsigned char>(option_specs[id].short_name)
                                     : first_long_only_code + static_cast<int>(id);
}

// Gives -1 when no option has the code, which is how the caller tells an unknown character from a
// known option used wrongly.
int spec_of_code(const std::vector<OptionSpec>& option_specs, int code)
{
    for (size_t id = 0; id < option_specs.size(); ++id) {
        if (option_code(option_specs, id) == code)
            return static_cast<int>(id);
    }
    return -1;
}

// The option word getopt has just passed, without any "=value".
std::string written_name(char** argv, int code)
{
    // optind is the index of the next word, so the one before it is the word just read.
    std::string word = optind > 0 ? argv[optind - 1] : "";
    if (word.rfind("--", 0) == 0)
        return word.substr(0, word.find('='));
    // For a short option the word may be a group such as -vn, so the name is rebuilt from the code
    // alone.
    return std::string("-") + static_cast<char>(code);
}

// An unknown long option, or a prefix of several names, which getopt_long reports alike.
std::string unknown_long_option(const std::vector<OptionSpec>& option_specs, const std::string& word)
{
    size_t equals = word.find('=');
    // Drops the dashes and any value: in "--fr=5" the '=' is at 4, so two characters are taken,
    // "fr".
    std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    std::string candidates;
    for (const OptionSpec& entry : option_specs) {
        if (entry.long_name != nullptr && std::string(entry.long_name).rfind(name, 0) == 0)
            candidates += (candidates.empty() ? "--" : ", --") + std::string(entry.long_name);
    }
    // A comma appears only once a second candidate has been added. An empty name, as in "--=5", is
    // a prefix of every long name, so it is reported as unknown.
    if (!name.empty() && candidates.find(',') != std::string::npos)
        return "ambiguous option '" + word + "' (" + candidates + ")";
    return "unknown option '" + word + "'";
}

}  // namespace

// Appends to options and operands without clearing them, and on failure leaves the options read
// before the error in place. glibc may also reorder argv, moving operands behind the options.
bool parse_command_line(int argc, char** argv, const std::vector<OptionSpec>& option_specs,
                        std::vector<ParsedOption>& options, std::vector<std::string>& operands,
                        std::string& error)
{
    // A leading ':' makes a missing value return ':' instead of '?'.
    std::string short_options = ":";
    std::vector<option> long_options;
    for (size_t id = 0; id < option_specs.size(); ++id) {
        const OptionSpec& entry = option_specs[id];
        if (entry.short_name != 0) {
            short_options += entry.short_name;
            if (entry.takes_value)
                short_options += ':';
        }
        // The null flag pointer makes getopt_long return the option's code instead of storing it.
        // The entry borrows long_name, which must stay valid during the parse.
        if (entry.long_name != nullptr)
            long_options.push_back({entry.long_name, entry.takes_value ? required_argument : no_argument, nullptr,
                                    option_code(option_specs, id)});
    }
    // getopt_long finds the end of the table by this all-zero entry.
    long_options.push_back({nullptr, 0, nullptr, 0});

    opterr = 0;  // the messages are ours
    optind = 0;  // 0, not 1: glibc then starts afresh, also on a second parse
    for (;;) {
        // Set afresh for each option because getopt_long writes it only for long ones; -1
        // afterwards means a short option.
        int long_index = -1;
        int code = getopt_long(argc, argv, short_options.c_str(), long_options.data(), &long_index);
        if (code == -1)
            break;
        if (code == ':') {
            // BSD's getopt_long (mingw-w64's) answers ':' also for a value given to an
            // option that takes none.
            int id = spec_of_code(option_specs, optopt);
            bool refused = id >= 0 && !option_specs[id].takes_value;
            error = "option " + written_name(argv, optopt) + (refused ? " takes no value" : " needs a value");
            return false;
        }
        if (code == '?') {
            // optopt is 0 for an unknown long option (getopt has passed its word), the
            // option's own code for a long option given a value that it does not take,
            // and the character of an unknown short option.
            if (optopt == 0)
                error = unknown_long_option(option_specs, argv[optind - 1]);
            else if (spec_of_code(option_specs, optopt) >= 0)
                error = "option " + written_name(argv, optopt) + " takes no value";
            else
                error = "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
            return false;
        }
        int id = spec_of_code(option_specs, code);
        // A long option gets its full name from the table, so "--fr" is recorded as "--frames" if
        // that is the option it matched.
        std::string name = long_index >= 0 ? std::string("--") + long_options[long_index].name
                                           : std::string("-") + static_cast<char>(code);
        std::string value = option_specs[id].takes_value && optarg != nullptr ? optarg : "";
        // getopt_long accepts "--frames=" with an empty value; it is refused here, so code that
        // applies options need not test for one.
        if (option_specs[id].takes_value && value.empty()) {
            error = "option " + name + " needs a value";
            return false;
        }
        options.push_back({id, name, value});
    }
    // By now the options have been moved ahead of the operands, so everything from optind on is an
    // operand, including words after "--".
    for (int i = optind; i < argc; ++i)
        operands.push_back(argv[i]);
    return true;
}

bool take_at_most_one_operand(const std::vector<std::string>& operands, const std::string& what,
                              std::string& operand, std::string& error)
{
    if (operands.size() > 1) {
        error = "more than one " + what + " given: '" + operands[1] + "'";
        return false;
    }
    operand = operands.empty() ? std::string() : operands[0];
    return true;
}

bool take_one_operand(const std::vector<std::string>& operands, const std::string& what, std::string& operand,
                      std::string& error)
{
    if (operands.empty()) {
        error = "no " + what + " given";
        return false;
    }
    return take_at_most_one_operand(operands, what, operand, error);
}

// help is a reference because apply is expected to change it: it is read only after every option
// has been applied. When it is set, the operands go unchecked and operand is left as it was. A
// parse error still wins over a help option on the same line.
bool parse_tool_command_line(int argc, char** argv, const std::vector<OptionSpec>& option_specs,
                             const ApplyOption& apply, const bool& help, const std::string& what,
                             std::string& operand, std::string& error)
{
    std::vector<ParsedOption> parsed;
    std::vector<std::string> operands;
    if (!parse_command_line(argc, argv, option_specs, parsed, operands, error))
        return false;
    for (const ParsedOption& option : parsed) {
        if (!apply(option, error))
            return false;
    }
    return help || take_one_operand(operands, what, operand, error);
}

int report_usage_error(const char* program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return 2;
}
