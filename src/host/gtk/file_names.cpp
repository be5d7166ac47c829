/*
 * Adds the extension to a bare file name, looking for a dot only after the last slash: "/a.b/game"
 * with "mr5" gives "/a.b/game.mr5".
 */
#include "host/gtk/file_names.h"

#include <sys/stat.h>

std::string with_default_extension(const std::string& path, const std::string& extension)
{
    size_t name_start = path.rfind('/');
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    if (name_start == path.size() || path.find('.', name_start) != std::string::npos)
        return path;
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return path;
    return path + "." + extension;
}
