// Identifiers of the program's resources (mo5.rc) and of its one menu command.
#pragma once

#define MO5_MENU 100
#define MO5_FILE_COMMAND 101
#define MO5_ICON 500
