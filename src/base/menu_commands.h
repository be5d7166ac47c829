// The commands of the desktop programs' menu bar after File, as both desktop platforms
// show them: two menus, each item's text with its mnemonic, its kind and the key that
// chooses it with Alt held. The host logic carries them out (host/commands.h); the
// platform builds its menus from this table and calls on_command.
#pragma once

#include <string>

enum class Command {
    pause,
    reset,
    restart_snapshot,
    save_snapshot,
    speed_100,
    speed_200,
    speed_400,
    speed_unlimited,
    zoom_1,
    zoom_2,
    zoom_3,
    zoom_4,
    full_screen,
    smooth_picture,
    screenshot,
};
constexpr int command_count = 15;

// A check item shows a tick when its state is on; the radio items that follow one
// another in a menu form one group, of which the host keeps exactly one checked.
enum class MenuItemKind { plain, check, radio };

// The key with Alt held, as the character printed on it on a US keyboard ('P', '1'),
// or enter_accelerator for Enter (the main one and the keypad's); no_accelerator for none.
constexpr char enter_accelerator = '\r';
constexpr char no_accelerator = 0;

struct MenuItem {
    Command command;
    const char* text;  // the mnemonic letter after '_' (GTK's form; '&' on Windows)
    MenuItemKind kind;
    char accelerator;
    bool separator_before;
};

struct Menu {
    const char* title;  // with its mnemonic, as the items' texts
    const MenuItem* items;
    int item_count;
};

constexpr int command_menu_count = 2;
extern const Menu command_menus[command_menu_count];

// The item of the command in command_menus.
const MenuItem& menu_item(Command command);
// The command chosen by Alt + key (a character as in MenuItem::accelerator, a letter in
// either case); false when the key chooses none.
bool command_for_accelerator(char key, Command& command);
// "Alt+P", "Alt+1", "Alt+Enter"; "" for no_accelerator.
std::string accelerator_label(char key);
