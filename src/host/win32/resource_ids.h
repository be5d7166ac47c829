// Identifiers of the program's resources (mo5.rc): its menu and its commands, the
// accelerator table and the icon.
#pragma once

#define MO5_MENU 100
#define MO5_FILE_COMMAND 101
#define MO5_PAUSE_COMMAND 110
#define MO5_RESET_COMMAND 111
#define MO5_RESTART_COMMAND 112
#define MO5_SAVE_COMMAND 113
#define MO5_SPEED_100_COMMAND 120
#define MO5_SPEED_200_COMMAND 121
#define MO5_SPEED_400_COMMAND 122
#define MO5_SPEED_UNLIMITED_COMMAND 123
#define MO5_ZOOM_1_COMMAND 131
#define MO5_ZOOM_2_COMMAND 132
#define MO5_ZOOM_3_COMMAND 133
#define MO5_ZOOM_4_COMMAND 134
#define MO5_FULL_SCREEN_COMMAND 140
#define MO5_SMOOTH_COMMAND 141
#define MO5_SCREENSHOT_COMMAND 142
#define MO5_ACCELERATORS 200
#define MO5_ICON 500
