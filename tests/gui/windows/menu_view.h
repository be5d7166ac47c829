// A drop-down menu of mo5.exe as the screen shows it, for what Wine does not tell
// another process (its menus' states): where each item's text is, and whether a check
// mark or a radio bullet is drawn left of it.
#pragma once

#include <vector>

#include "picture.h"

struct MenuItemView {
    int top = 0;  // the rows of its text, in the menu's picture
    int bottom = 0;
    bool marked = false;
    // No dark pixel in its text: greyed. Only for an item that is not highlighted (the
    // highlight's text is light on dark).
    bool greyed = false;
};

// The items from top to bottom; separators are no items.
std::vector<MenuItemView> read_menu(const Picture& menu);
