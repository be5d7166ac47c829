// What the page does not have of the desktop programs: no menus after File, no title
// of its own, no save dialog, a canvas of one size and no full screen.
#include "base/platform.h"

void platform_set_menu_check(Command, bool) {}
void platform_set_menu_enabled(Command, bool) {}
void platform_set_title(const std::string&) {}
void platform_set_picture_area_size(int, int) {}
void platform_set_full_screen(bool) {}

std::optional<std::string> platform_save_file_dialog(const std::string&, const std::string&)
{
    return std::nullopt;
}
