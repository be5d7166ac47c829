// The commands of the menus after File (base/menu_commands.h), from their items or
// their accelerators, and the items' states.
#pragma once

#include "base/menu_commands.h"

// Carries out the command; ignored while another command works on the machine (a
// dialog is open, or a wait for a frame lets events through).
void run_command(Command command);
// The items' states as the settings say, once the window exists.
void show_command_states();
