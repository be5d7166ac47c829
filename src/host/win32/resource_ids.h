// Identifiers of the program's resources (mo5.rc): its menu and its commands, the
// accelerator table and the icon.
#pragma once

#define MO5_MENU 100
#define MO5_FILE_COMMAND 101
// The commands after File, in the order of base/menu_commands.h's Command: each one's
// number is MO5_FIRST_COMMAND + its place there.
#define MO5_FIRST_COMMAND 110
#define MO5_PAUSE_COMMAND 110
#define MO5_RESET_COMMAND 111
#define MO5_RESTART_COMMAND 112
#define MO5_SAVE_COMMAND 113
#define MO5_SPEED_100_COMMAND 114
#define MO5_SPEED_200_COMMAND 115
#define MO5_SPEED_400_COMMAND 116
#define MO5_SPEED_UNLIMITED_COMMAND 117
#define MO5_ZOOM_1_COMMAND 118
#define MO5_ZOOM_2_COMMAND 119
#define MO5_ZOOM_3_COMMAND 120
#define MO5_ZOOM_4_COMMAND 121
#define MO5_FULL_SCREEN_COMMAND 122
#define MO5_SMOOTH_COMMAND 123
#define MO5_SCREENSHOT_COMMAND 124
#define MO5_ACCELERATORS 200
#define MO5_ICON 500
