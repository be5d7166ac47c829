/*
 * Finds the settings and pictures folders from the environment, the password database and the
 * desktop's user-dirs.dirs. Both public functions build on config_folder, which itself falls back
 * on home_folder; an empty string passes up through them as "not found". Nothing is cached, so
 * each call looks again.
 */
#ifndef _WIN32

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/text_file.h"
#include "host/user_folders.h"

namespace {

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    passwd entry;
    passwd* found = nullptr;
    char buffer[4096];
    // The call returns 0 with found left null when the user has no entry, hence both tests. pw_dir
    // points into buffer, so it is copied into the returned string before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

// XDG_CONFIG_HOME counts only as an absolute path.
std::string config_folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    std::string home = home_folder();
    return home.empty() ? "" : home + "/.config";
}

bool is_folder(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A line XDG_PICTURES_DIR="$HOME/Pictures" or ="/absolute/path", shell-quoted.
std::string pictures_entry(const std::string& text, const std::string& home)
{
    const std::string key = "XDG_PICTURES_DIR=\"";
    std::string found;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value;
        bool closed = false;
        for (size_t i = start + key.size(); i < line.size() && !closed; ++i) {
            // A backslash keeps the next character as it is, so \" does not end the value.
            if (line[i] == '\\' && i + 1 < line.size())
                value += line[++i];
            else if (line[i] == '"')
                closed = true;
            else
                value += line[i];
        }
        // A line without its closing quote is dropped, which also covers a last line cut short by
        // the caller's read limit.
        if (!closed)
            continue;
        // With home /home/user, $HOME/Images becomes /home/user/Images. $HOMEWORK/a is not
        // expanded, as a W follows the name, and then fails the absolute-path test below.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        if (!value.empty() && value[0] == '/')
            found = value;  // the last entry counts, as the shell reads it
    }
    return found;
}

}  // namespace

std::string settings_folder()
{
    std::string config = config_folder();
    return config.empty() ? "" : config + "/mo5";
}

std::string pictures_folder()
{
    std::string home = home_folder();
    std::string config = config_folder();
    std::string text;
    bool cut = false;
    if (!config.empty() && read_text_file(config + "/user-dirs.dirs", 65536, text, cut) == TextFileRead::read) {
        std::string pictures = pictures_entry(text, home);
        // An entry that is missing gives "", which is_folder refuses, so it ends at the home
        // folder just as a deleted folder does.
        if (is_folder(pictures))
            return pictures;
    }
    return home;
}

#endif
