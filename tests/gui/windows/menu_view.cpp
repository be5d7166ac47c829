#include "menu_view.h"

namespace {

// Wine's menus: a frame of 3 pixels, the column of the marks, the texts from x = 20;
// a separator's line stops a pixel short of the frame on the right.
constexpr int frame = 3;
constexpr int text_right_margin = 5;
constexpr int mark_right = 18;
constexpr int text_left = 20;
// A text's underlined mnemonic lies a row below its letters.
constexpr int text_row_gap = 2;
constexpr uint32_t dark_channel = 0x60;

// A row of text: not one colour across the text column (a separator's line is one).
bool inked_row(const Picture& menu, int y)
{
    for (int x = text_left; x < menu.width - text_right_margin; ++x)
        if (menu.at(x, y) != menu.at(text_left, y))
            return true;
    return false;
}

// Pixels of the mark column that differ from the row's background at the frame.
int mark_pixels(const Picture& menu, int top, int bottom)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = frame; x < mark_right; ++x)
            count += menu.at(x, y) != menu.at(frame, y) ? 1 : 0;
    return count;
}

bool has_dark_text(const Picture& menu, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = text_left; x < menu.width - text_right_margin; ++x) {
            uint32_t rgb = menu.at(x, y);
            if ((rgb >> 16) < dark_channel && ((rgb >> 8) & 0xFF) < dark_channel && (rgb & 0xFF) < dark_channel)
                return true;
        }
    return false;
}

}  // namespace

std::vector<MenuItemView> read_menu(const Picture& menu)
{
    std::vector<MenuItemView> items;
    int last_inked = -100;
    for (int y = frame; y < menu.height - frame; ++y) {
        if (!inked_row(menu, y))
            continue;
        if (y - last_inked > text_row_gap)
            items.push_back(MenuItemView{y, y});
        items.back().bottom = y;
        last_inked = y;
    }
    for (MenuItemView& item : items) {
        item.marked = mark_pixels(menu, item.top - 2, item.bottom + 2) >= 4;
        item.greyed = !has_dark_text(menu, item.top, item.bottom);
    }
    return items;
}
