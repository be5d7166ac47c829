#include "host/host_input.h"

#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/presentation.h"
#include "machine/keyboard.h"

namespace {
// Window thread only: the frame runner reads the matrix, never this.
bool held_keys[scan_code_count];
}  // namespace

void capture_joysticks()
{
    bool first = platform_capture_joystick(1);
    bool second = platform_capture_joystick(2);
    if (!first && !second)
        report_warning(string_joystick_failed);  // one joystick is enough to stay quiet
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

namespace {
uint32_t zoom(int32_t factor) { return factor < 1 ? 1u : static_cast<uint32_t>(factor); }
}  // namespace

// Positions outside the picture never reach the window as motion: the last position
// inside stays. The light pen keeps it in picture pixels, so that the frame runner
// needs no zoom.
void host_mouse_move(uint32_t x, uint32_t y)
{
    if (x >= static_cast<uint32_t>(client_width()) || y >= static_cast<uint32_t>(client_height()))
        return;
    light_pen.mouse_x.store(x / zoom(settings.zoom_x), std::memory_order_relaxed);
    light_pen.mouse_y.store(y / zoom(settings.zoom_y), std::memory_order_relaxed);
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
