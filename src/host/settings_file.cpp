/*
 * Translates settings to and from "name=value" lines through one table used in both directions, so
 * a new option needs one new entry there. Loading splits the text into lines, finds the entry for
 * each name and lets it read the value; refused lines are collected with their numbers and printed
 * at the end. Saving writes the whole file anew from the table, so comments and unknown lines a
 * user added are not kept.
 */
#include "host/settings_file.h"

#include <cstdio>

#include "base/safe_file_write.h"
#include "host/text_file.h"
#include "host/user_folders.h"

namespace {

// A settings file is a few lines: anything longer is not one of ours.
constexpr size_t longest_file = 64 * 1024;

// A read function returns false without touching the settings when it refuses a value, so a bad
// line leaves the default or an earlier line's value standing. What write produces for a valid
// setting must be text that read accepts.
struct SettingName {
    const char* name;
    const char* values;  // as the reason for a bad value names them
    bool (*read)(std::string_view value, Settings& into);
    std::string (*write)(const Settings& from);
};

bool read_flag(std::string_view value, int32_t& flag)
{
    if (value != "0" && value != "1")
        return false;
    flag = value == "1";
    return true;
}

const SettingName setting_names[] = {
    {"zoom", "1, 2, 3 or 4",
     [](std::string_view value, Settings& into) {
         // The length is tested first, so value[0] exists and "12" is refused. One digit sets both
         // directions: '3' - '0' gives 3 for zoom_x and zoom_y.
         if (value.size() != 1 || value[0] < '1' || value[0] > '4')
             return false;
         into.zoom_x = into.zoom_y = value[0] - '0';
         return true;
     },
     [](const Settings& from) { return std::to_string(from.zoom_x); }},
    {"smooth_picture", "0 or 1",
     [](std::string_view value, Settings& into) { return read_flag(value, into.smooth_picture); },
     [](const Settings& from) { return std::to_string(from.smooth_picture); }},
    {"speed", "100, 200, 400 or unlimited",
     [](std::string_view value, Settings& into) {
         // speed_percent keeps what it held before, since the word names no percentage.
         if (value == "unlimited") {
             into.unlimited_speed = 1;
             return true;
         }
         if (value != "100" && value != "200" && value != "400")
             return false;
         into.unlimited_speed = 0;
         // The three texts let through differ in their first digit, so it alone decides: "200"
         // starts with '2' and gives 200.
         into.speed_percent = value[0] == '1' ? 100 : value[0] == '2' ? 200 : 400;
         return true;
     },
     [](const Settings& from) {
         return from.unlimited_speed ? std::string("unlimited") : std::to_string(from.speed_percent);
     }},
    {"warn_missing_joystick", "0 or 1",
     [](std::string_view value, Settings& into) { return read_flag(value, into.warn_missing_joystick); },
     [](const Settings& from) { return std::to_string(from.warn_missing_joystick); }},
};

std::string_view trimmed(std::string_view text)
{
    // '\r' counts as blank so that lines ending in "\r\n" read the same. The result is a view into
    // the caller's text and lives no longer than that text.
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Quoted for a message on a terminal: no control bytes, no endless line.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < 40; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and
        // turn into '?', spoiling UTF-8 text.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return out + (text.size() > 40 ? "...\"" : "\"");
}

// Empty when the line was read (or is no setting at all), else why not.
std::string read_line(std::string_view line, Settings& into)
{
    line = trimmed(line);
    // A comment must have its line to itself: in "zoom=2 # big" the value is "2 # big", which is
    // refused.
    if (line.empty() || line[0] == '#' || line[0] == ';' || (line.front() == '[' && line.back() == ']'))
        return "";
    // The first "=" divides the line; further ones belong to the value.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "no \"=\" between a name and a value";
    std::string_view name = trimmed(line.substr(0, equals));
    std::string_view value = trimmed(line.substr(equals + 1));
    for (const SettingName& setting : setting_names) {
        if (name != setting.name)
            continue;
        if (setting.read(value, into))
            return "";
        return std::string(setting.name) + " must be " + setting.values + ", not " + quoted(value);
    }
    return "unknown setting " + quoted(name);
}

}  // namespace

void parse_settings_text(std::string_view text, Settings& into, std::vector<SettingsLineProblem>& problems)
{
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a newline end is npos and substr takes all that is left, so an unfinished last
        // line is read too. Blank lines are counted as well, which keeps the numbers in step with
        // a text editor's.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        std::string reason = read_line(line, into);
        if (!reason.empty())
            problems.push_back({number, reason});
    }
}

std::string settings_text(const Settings& from)
{
    std::string text = "# mo5 settings, written by the program when an option changes\n";
    for (const SettingName& setting : setting_names)
        text += std::string(setting.name) + "=" + setting.write(from) + "\n";
    return text;
}

std::string settings_file_path()
{
    std::string folder = settings_folder();
    if (folder.empty())
        return "";
#ifdef _WIN32
    return folder + "\\settings.ini";
#else
    return folder + "/settings.ini";
#endif
}

void load_settings_file(const std::string& path, Settings& into)
{
    if (path.empty())
        return;
    std::string text;
    bool cut = false;
    switch (read_text_file(path, longest_file, text, cut)) {
    case TextFileRead::missing:
        return;
    case TextFileRead::unreadable:
        std::fprintf(stderr, "mo5: settings file %s: cannot be read; the defaults apply\n", path.c_str());
        return;
    case TextFileRead::read:
        break;
    }
    if (cut) {
        // The lines within the limit still apply; the one it cuts does not.
        std::fprintf(stderr, "mo5: settings file %s: longer than 64 KiB; the rest is not read\n", path.c_str());
        // "zoom=2\nspee" is cut back to "zoom=2\n"; text without a newline becomes empty.
        text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    std::vector<SettingsLineProblem> problems;
    parse_settings_text(text, into, problems);
    for (const SettingsLineProblem& problem : problems)
        std::fprintf(stderr, "mo5: settings file %s, line %d: %s; the line is skipped\n", path.c_str(), problem.line,
                     problem.reason.c_str());
}

bool save_settings_file(const std::string& path, const Settings& from, std::string& reason)
{
    if (path.empty()) {
        reason = "no settings folder (no home folder is known)";
        return false;
    }
#ifdef _WIN32
    size_t slash = path.find_last_of("/\\");
#else
    size_t slash = path.rfind('/');
#endif
    // A separator at position 0 means the file sits in the root, where there is no folder to
    // create.
    if (slash != std::string::npos && slash > 0 && !create_folders(path.substr(0, slash), reason))
        return false;
    std::string text = settings_text(from);
    return write_file_safely(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), reason);
}
