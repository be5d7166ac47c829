// The main window's menu and its accelerators, made from the command table
// (base/menu_commands.h) after the resource's File command: the check marks and greyed
// items, kept on the menu while full screen has taken it off the window, and the
// translation of the Alt keys into commands in the message loop.
#include "host/win32/win32_shell.h"

#include "base/menu_commands.h"
#include "base/platform.h"
#include "host/events.h"
#include "host/win32/resource_ids.h"

namespace {

HMENU menu = nullptr;
HACCEL accelerators = nullptr;

UINT command_id(Command command) { return MO5_FIRST_COMMAND + static_cast<UINT>(command); }

// GTK's mnemonic mark '_' becomes '&'.
std::string mnemonic_text(const char* table_text)
{
    std::string text = table_text;
    for (char& c : text)
        if (c == '_')
            c = '&';
    return text;
}

// The accelerator follows a tab: the menu aligns it on the right.
std::string item_text(const MenuItem& item)
{
    std::string accelerator = accelerator_label(item.accelerator);
    return mnemonic_text(item.text) + (accelerator.empty() ? "" : "\t" + accelerator);
}

void append_item(HMENU popup, UINT type, UINT id, const std::string& text)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | (type == MFT_SEPARATOR ? 0 : MIIM_STRING);
    info.fType = type;
    info.wID = id;
    info.dwTypeData = const_cast<char*>(text.c_str());
    InsertMenuItemA(popup, static_cast<UINT>(GetMenuItemCount(popup)), TRUE, &info);
}

HMENU make_popup(const Menu& table)
{
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < table.item_count; ++i) {
        const MenuItem& item = table.items[i];
        if (item.separator_before)
            append_item(popup, MFT_SEPARATOR, 0, "");
        UINT type = MFT_STRING | (item.kind == MenuItemKind::radio ? MFT_RADIOCHECK : 0);
        append_item(popup, type, command_id(item.command), item_text(item));
    }
    return popup;
}

// Alt and the key; the main Enter and the keypad's are the one VK_RETURN.
HACCEL make_accelerators()
{
    ACCEL keys[command_count];
    int count = 0;
    for (const Menu& table : command_menus)
        for (int i = 0; i < table.item_count; ++i) {
            const MenuItem& item = table.items[i];
            if (item.accelerator == no_accelerator)
                continue;
            WORD key = item.accelerator == enter_accelerator ? VK_RETURN : static_cast<WORD>(item.accelerator);
            keys[count++] = ACCEL{FALT | FVIRTKEY, key, static_cast<WORD>(command_id(item.command))};
        }
    return CreateAcceleratorTableA(keys, count);
}

// Bit 30 of a key message: the key was already down, an automatic repeat.
bool repeated_key(const MSG& message) { return (static_cast<uint32_t>(message.lParam) & (1u << 30)) != 0; }

}  // namespace

void make_window_menu(HWND window)
{
    menu = GetMenu(window);
    if (menu == nullptr)
        return;  // the class's menu could not be loaded: the window has none
    for (const Menu& table : command_menus) {
        AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(make_popup(table)),
                    mnemonic_text(table.title).c_str());
    }
    DrawMenuBar(window);
    accelerators = make_accelerators();
}

HMENU window_menu() { return menu; }

// The window is gone: a menu it does not hold (full screen) is not destroyed with it.
void release_window_menu(HWND window)
{
    if (menu != nullptr && GetMenu(window) != menu)
        DestroyMenu(menu);
    menu = nullptr;
    if (accelerators != nullptr)
        DestroyAcceleratorTable(accelerators);
    accelerators = nullptr;
}

// A key held down repeats its key-down message: one press gives one command, so that
// holding Alt+P does not pause and resume in turn.
bool translate_accelerator(HWND window, MSG& message)
{
    if (window == nullptr || accelerators == nullptr)
        return false;
    bool key_down = message.message == WM_SYSKEYDOWN || message.message == WM_KEYDOWN;
    if (key_down && repeated_key(message))
        return false;
    return TranslateAcceleratorA(window, accelerators, &message) != 0;
}

// WM_COMMAND, from the menu or an accelerator; any other number does nothing (the
// system's own commands come as WM_SYSCOMMAND).
void route_menu_command(int id)
{
    if (id == MO5_FILE_COMMAND)
        on_file_command();
    else if (id >= MO5_FIRST_COMMAND && id < MO5_FIRST_COMMAND + command_count)
        on_command(static_cast<Command>(id - MO5_FIRST_COMMAND));
}

void platform_set_menu_check(Command command, bool checked)
{
    if (menu != nullptr)
        CheckMenuItem(menu, command_id(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// The items are all in the drop-downs: the bar itself needs no redrawing.
void platform_set_menu_enabled(Command command, bool enabled)
{
    if (menu != nullptr)
        EnableMenuItem(menu, command_id(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}
