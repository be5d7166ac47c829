// Identifiers of the program's resources (mo5.rc) and of its menu's commands.
#pragma once

#define MO5_MENU 100
#define MO5_FILE_COMMAND 101
// The commands after File (base/menu_commands.h): MO5_FIRST_COMMAND + the Command's
// number. Their menus are made at run time from the command table.
#define MO5_FIRST_COMMAND 110
#define MO5_ICON 500
