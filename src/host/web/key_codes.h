// Host scan codes of the physical keys, from the names a browser gives them.
#pragma once

// KeyboardEvent.code names the key's position on a US keyboard ("KeyQ" is the key
// right of Tab, whatever the layout prints on it): the set-1 make code with the
// extended-key flag as bit 8, as the desktop programs use, or -1 for a key that has none.
int scan_code_from_key_code(const char* code);
