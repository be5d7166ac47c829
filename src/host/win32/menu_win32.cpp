// The main window's menu and its accelerators: the check marks, kept on the menu while
// full screen has taken it off the window, and the translation of the Alt keys into
// commands in the message loop.
#include "host/win32/win32_shell.h"

#include "host/events.h"
#include "host/win32/resource_ids.h"

namespace {

HMENU menu = nullptr;
HACCEL accelerators = nullptr;

// Bit 30 of a key message: the key was already down, an automatic repeat.
bool repeated_key(const MSG& message) { return (static_cast<uint32_t>(message.lParam) & (1u << 30)) != 0; }

}  // namespace

void take_window_menu(HWND window)
{
    menu = GetMenu(window);
    accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(MO5_ACCELERATORS));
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

void check_menu_item(int command, bool checked)
{
    if (menu != nullptr)
        CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// A choice outside the group (a speed given on the command line that no item names)
// leaves every item of the group unmarked.
void check_menu_radio_item(int first, int last, int chosen)
{
    if (menu == nullptr)
        return;
    if (chosen >= first && chosen <= last) {
        CheckMenuRadioItem(menu, static_cast<UINT>(first), static_cast<UINT>(last), static_cast<UINT>(chosen),
                           MF_BYCOMMAND);
        return;
    }
    for (int command = first; command <= last; ++command)
        check_menu_item(command, false);
}

// WM_COMMAND, from the menu or an accelerator: the command of that item; any other
// number does nothing.
void route_menu_command(int command)
{
    switch (command) {
    case MO5_FILE_COMMAND:
        on_file_command();
        break;
    default:
        break;
    }
}
