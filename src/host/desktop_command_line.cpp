/*
 * Turns argv into a run, a request for the usage text or a refusal with its message. One table
 * feeds both the parser and the usage text; the parsed options are applied in turn to one record,
 * and a snapshot operand is checked by opening it. The first failure ends the reading, and its
 * refusal carries none of the options applied so far.
 */
#include "host/desktop_command_line.h"

#include <vector>

#include "base/command_line.h"
#include "snapshot/snapshot_file.h"

namespace {

// One row per option, in the order of the usage text: what the parser reads of it and its
// line of the usage text. A new option is a row here, its id below (the row's index)
// and its case in apply_option.
struct DesktopOption {
    OptionSpec parsed_as;
    const char* usage_line;
};

enum DesktopOptionId { help_option, zoom_option, full_screen_option, speed_option, smooth_option };

const DesktopOption desktop_options[] = {
    {{"help", 'h', false}, "  -h, --help                      this text"},
    {{"zoom", 0, true}, "      --zoom N                    the picture N times its size: 1, 2, 3 or 4"},
    {{"full-screen", 0, false}, "      --full-screen               start in full screen (Alt+Enter leaves it)"},
    {{"speed", 0, true}, "      --speed PERCENT|unlimited   100, 200, 400 or unlimited"},
    {{"smooth", 0, false}, "      --smooth                    each finished frame shown once, whole"},
};

// Copied in table order, so that a position in this list is also a DesktopOptionId.
std::vector<OptionSpec> parser_options()
{
    std::vector<OptionSpec> parser_options;
    for (const DesktopOption& option : desktop_options)
        parser_options.push_back(option.parsed_as);
    return parser_options;
}

// False with the message for a value the option does not take.
bool apply_option(const ParsedOption& option, DesktopCommandLine& command_line, std::string& error)
{
    DesktopOptions& options = command_line.options;
    const std::string& value = option.value;
    switch (option.id) {
    case help_option: command_line.action = DesktopAction::show_usage; break;
    case zoom_option:
        // The length is tested too, so "12" is refused although it starts with a valid digit; "3"
        // gives '3' - '0' = 3.
        if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
            error = "bad zoom '" + value + "' for " + option.name + " (expected 1, 2, 3 or 4)";
            return false;
        }
        options.zoom = value[0] - '0';
        break;
    case full_screen_option: options.full_screen = true; break;
    case speed_option:
        if (value == "unlimited") {
            options.unlimited_speed = true;
            // Clears the percentage of a --speed applied earlier, as the branch below clears the
            // unlimited flag: the last one applied wins.
            options.speed_percent = 0;
        } else if (value == "100" || value == "200" || value == "400") {
            options.unlimited_speed = false;
            // The value is one of three by now, so its first digit tells them apart.
            options.speed_percent = value[0] == '1' ? 100 : value[0] == '2' ? 200 : 400;
        } else {
            error = "bad speed '" + value + "' for " + option.name + " (expected 100, 200, 400 or unlimited)";
            return false;
        }
        break;
    case smooth_option: options.smooth_picture = true; break;
    }
    return true;
}

DesktopCommandLine refused(const std::string& message, bool with_usage)
{
    DesktopCommandLine command_line;
    command_line.action = DesktopAction::refuse;
    // Callers pass the message without the program's name.
    command_line.message = "mo5: " + message;
    command_line.with_usage = with_usage;
    return command_line;
}

// The same open as the loader's, so that what passes here loads.
bool can_open_snapshot(const std::string& path, std::string& reason)
{
    SnapshotFile file = open_snapshot(path);
    bool opened = snapshot_file_opened(file);
    // Copied out before the close, which is made whether or not the open succeeded.
    reason = file.failure;
    close_snapshot(file);
    return opened;
}

}  // namespace

DesktopCommandLine read_desktop_command_line(int argc, char** argv)
{
    std::vector<ParsedOption> options;
    std::vector<std::string> operands;
    std::string error;
    if (!parse_command_line(argc, argv, parser_options(), options, operands, error))
        return refused(error, true);
    DesktopCommandLine command_line;
    for (const ParsedOption& option : options)
        if (!apply_option(option, command_line, error))
            return refused(error, true);
#ifdef _WIN32
    // Looked for before the operands are counted, so "/?" is not taken for a snapshot's path.
    for (const std::string& operand : operands)
        if (operand == "/?")
            command_line.action = DesktopAction::show_usage;
#endif
    // Usage wins over the operand checks below, so --help with a missing snapshot still shows the
    // text; a bad option value has already been refused, even after --help.
    if (command_line.action == DesktopAction::show_usage)
        return command_line;
    if (!take_at_most_one_operand(operands, "snapshot", command_line.snapshot_path, error))
        return refused(error, true);
    std::string reason;
    // Tests the operands as well as the file, so that no operand means no open. The usage text is
    // left out, since the file is at fault and not the syntax.
    if (!operands.empty() && !can_open_snapshot(command_line.snapshot_path, reason))
        return refused("cannot open " + command_line.snapshot_path + ": " + reason, false);
    return command_line;
}

std::string desktop_usage_text()
{
    std::string text = "usage: mo5 [options] [SNAPSHOT.mr5]\n"
                       "Runs an MO5 restored from the snapshot, or waits for one chosen with File.\n"
                       "\n";
    for (const DesktopOption& option : desktop_options)
        text += std::string(option.usage_line) + "\n";
    return text;
}
