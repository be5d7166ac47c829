// Host scan codes of the physical keys, from the hardware keycodes GDK reports.
#pragma once

// The set-1 make code with the extended-key flag as bit 8, or -1 for a key that has
// none. GDK's hardware keycode is the Linux evdev code + 8 on X11, Xvfb, XWayland and
// Wayland alike, so the code names the key's position whatever the host's layout.
int scan_code_from_keycode(unsigned keycode);
