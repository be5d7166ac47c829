// File names as the open-file dialog gives them back.
#pragma once

#include <string>

// A typed name whose last part has no extension and that names no existing file gets
// the default extension, as the Windows dialog does: "game" becomes "game.mr5".
std::string with_default_extension(const std::string& path, const std::string& extension);
