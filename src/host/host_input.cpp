#include "host/host_input.h"

#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/presentation.h"
#include "machine/keyboard.h"
#include "video/frame_buffer.h"

namespace {
// Window thread only: the frame runner reads the matrix, never this.
bool held_keys[scan_code_count];
}  // namespace

void capture_joysticks()
{
    bool first = platform_capture_joystick(1);
    bool second = platform_capture_joystick(2);
    // One joystick is enough to stay quiet; a user without any can turn the warning off.
    if (!first && !second && settings.warn_missing_joystick != 0)
        report_warning(string_joystick_failed);
}

void host_key(int scan_code, bool down)
{
    scan_code &= 0x1FF;
    held_keys[scan_code] = down;
    key_event(scan_code, down ? 1 : 0);
}

bool host_key_held(int scan_code) { return held_keys[scan_code & 0x1FF]; }

void reset_host_input()
{
    for (bool& held : held_keys)
        held = false;
}

void host_release_held_keys()
{
    for (int scan_code = 0; scan_code < scan_code_count; ++scan_code)
        if (held_keys[scan_code])
            host_key(scan_code, false);
}

// Positions outside the picture (in full screen the black around it too) leave the
// last position inside. The light pen keeps it in picture pixels, so that the frame
// runner needs no zoom.
void host_mouse_move(uint32_t x, uint32_t y)
{
    PicturePlacement placement = picture_placement();
    uint32_t left = static_cast<uint32_t>(placement.left);
    uint32_t top = static_cast<uint32_t>(placement.top);
    uint32_t zoom_x = static_cast<uint32_t>(placement.zoom_x);
    uint32_t zoom_y = static_cast<uint32_t>(placement.zoom_y);
    if (x < left || y < top || x - left >= zoom_x * frame_width || y - top >= zoom_y * frame_height)
        return;
    light_pen.mouse_x.store((x - left) / zoom_x, std::memory_order_relaxed);
    light_pen.mouse_y.store((y - top) / zoom_y, std::memory_order_relaxed);
}

void host_left_button(bool down) { light_pen.left_button.store(down ? 1 : 0, std::memory_order_relaxed); }

// Every move rewrites all four directions, so a keypad key that set one of them is
// overruled by the next move.
void host_joystick_move(int joystick, uint32_t x, uint32_t y)
{
    if (joystick != 1 && joystick != 2)
        return;
    int up = joystick == 1 ? j1_up : j2_up;
    int left = joystick == 1 ? j1_left : j2_left;
    int down = joystick == 1 ? j1_down : j2_down;
    int right = joystick == 1 ? j1_right : j2_right;
    set_key(up, y <= joystick_low_threshold);
    set_key(left, x <= joystick_low_threshold);
    set_key(down, y > joystick_high_threshold);
    set_key(right, x > joystick_high_threshold);
}

// Every button of a joystick is its one fire button.
void host_joystick_button(int joystick, bool down)
{
    if (joystick == 1)
        set_key(j1_fire, down ? 1 : 0);
    else if (joystick == 2)
        set_key(j2_fire, down ? 1 : 0);
}
