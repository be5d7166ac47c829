// The folders where the desktop keeps a user's own files. "" when none can be found.
#pragma once

#include <string>

// The program's settings folder: $XDG_CONFIG_HOME/mo5, else ~/.config/mo5 (Linux);
// %APPDATA%\mo5 (Windows). It may not exist yet.
std::string settings_folder();

// The user's pictures: the XDG pictures folder (XDG_PICTURES_DIR in user-dirs.dirs of
// the configuration folder) when it exists, else the home folder (Linux); the Pictures
// known folder, else %USERPROFILE%\Pictures, else %USERPROFILE% (Windows).
std::string pictures_folder();
