/*
 * Holds the constant item tables of the two menus and answers lookups in them by command or by
 * accelerator. Both lookups share one linear search, which hands back a pointer into the static
 * tables, so the result stays valid for the whole run.
 */
#include "base/menu_commands.h"

namespace {

constexpr MenuItem machine_items[] = {
    {Command::pause, "_Pause", MenuItemKind::check, 'P', false},
    {Command::reset, "_Reset", MenuItemKind::plain, 'R', false},
    {Command::restart_snapshot, "Res_tart snapshot", MenuItemKind::plain, 'L', false},
    {Command::save_snapshot, "_Save snapshot...", MenuItemKind::plain, 'S', false},
    {Command::speed_100, "Speed _100 %", MenuItemKind::radio, no_accelerator, true},
    {Command::speed_200, "Speed _200 %", MenuItemKind::radio, no_accelerator, false},
    {Command::speed_400, "Speed _400 %", MenuItemKind::radio, no_accelerator, false},
    {Command::speed_unlimited, "Speed _unlimited", MenuItemKind::radio, no_accelerator, false},
};

constexpr MenuItem view_items[] = {
    {Command::zoom_1, "Zoom x_1", MenuItemKind::radio, '1', false},
    {Command::zoom_2, "Zoom x_2", MenuItemKind::radio, '2', false},
    {Command::zoom_3, "Zoom x_3", MenuItemKind::radio, '3', false},
    {Command::zoom_4, "Zoom x_4", MenuItemKind::radio, '4', false},
    {Command::full_screen, "_Full screen", MenuItemKind::check, enter_accelerator, true},
    {Command::smooth_picture, "S_mooth picture", MenuItemKind::check, no_accelerator, false},
    {Command::screenshot, "S_creenshot", MenuItemKind::plain, 'C', true},
};

// Visits the menus in order and stops at the first match, so of two items with the same
// accelerator only the earlier could be chosen.
template <typename Visit>
const MenuItem* find_item(Visit matches)
{
    for (const Menu& menu : command_menus)
        for (int i = 0; i < menu.item_count; ++i)
            if (matches(menu.items[i]))
                return &menu.items[i];
    return nullptr;
}

// Works on ASCII letters alone, whatever the locale: 'p' becomes 'P', while '1' and '\r' pass
// unchanged.
char upper(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

}  // namespace

// The item counts follow the array sizes, so a new item needs no change here, but a third menu
// needs command_menu_count raised.
const Menu command_menus[command_menu_count] = {
    {"_Machine", machine_items, static_cast<int>(sizeof machine_items / sizeof machine_items[0])},
    {"_View", view_items, static_cast<int>(sizeof view_items / sizeof view_items[0])},
};

const MenuItem& menu_item(Command command)
{
    // Every command has its item: the table is the list of the commands.
    return *find_item([command](const MenuItem& item) { return item.command == command; });
}

bool command_for_accelerator(char key, Command& command)
{
    // Items without a key store no_accelerator too, so without this test the search would choose
    // the first of them, speed_100.
    if (key == no_accelerator)
        return false;
    const MenuItem* item = find_item([key](const MenuItem& item) { return item.accelerator == upper(key); });
    if (item == nullptr)
        return false;
    command = item->command;
    return true;
}

std::string accelerator_label(char key)
{
    if (key == no_accelerator)
        return "";
    if (key == enter_accelerator)
        return "Alt+Enter";
    // The std::string operand makes + append; a bare literal plus a char would be pointer
    // arithmetic.
    return std::string("Alt+") + upper(key);
}
