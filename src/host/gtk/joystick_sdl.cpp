// Joysticks 1 and 2: SDL's devices 0 and 1, polled on the window thread. A position
// goes to the host input only when an axis has moved by the change threshold.
#include <SDL.h>
#include <cstdint>
#include <cstdlib>

#include "base/platform.h"
#include "host/events.h"
#include "host/gtk/gtk_shell.h"

namespace {

// In units of the 0..65535 position: from a reported 32768, 32777 is held back and 32778 is sent.
constexpr int change_threshold = 10;
constexpr guint poll_period_ms = 10;

struct CapturedJoystick {
    SDL_Joystick* device;
    // SDL's events name a joystick by this instance id, not by the index it was opened with.
    SDL_JoystickID id;
    uint32_t x, y;                   // the position now
    uint32_t reported_x, reported_y;  // the last one sent
};
CapturedJoystick captured[2];
guint poll_source = 0;

// Shifts the signed axis to start at 0: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t position(Sint16 axis) { return static_cast<uint32_t>(axis + 32768); }

// Gives -1 for a joystick that was not captured, whose events are then dropped.
int joystick_of(SDL_JoystickID id)
{
    for (int index = 0; index < 2; ++index)
        if (captured[index].device != nullptr && captured[index].id == id)
            return index;
    return -1;
}

void move_axis(int index, Uint8 axis, Sint16 value)
{
    CapturedJoystick& joystick = captured[index];
    if (axis == 0)
        joystick.x = position(value);
    else if (axis == 1)
        joystick.y = position(value);
    else
        return;
    // Measured from the last position sent, not the last one seen, so slow movement adds up: three
    // steps of 4 are sent at 12. The casts keep a move to a smaller value from wrapping around as
    // unsigned.
    int dx = std::abs(static_cast<int>(joystick.x) - static_cast<int>(joystick.reported_x));
    int dy = std::abs(static_cast<int>(joystick.y) - static_cast<int>(joystick.reported_y));
    if (dx < change_threshold && dy < change_threshold)
        return;
    joystick.reported_x = joystick.x;
    joystick.reported_y = joystick.y;
    on_joystick_move(index + 1, joystick.x, joystick.y);
}

gboolean poll_joysticks(gpointer)
{
    SDL_Event event;
    // Empties the queue at each poll; events of other kinds are taken out and discarded.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_JOYAXISMOTION:
            if (int index = joystick_of(event.jaxis.which); index >= 0)
                move_axis(index, event.jaxis.axis, event.jaxis.value);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (int index = joystick_of(event.jbutton.which); index >= 0)
                on_joystick_button(index + 1, event.type == SDL_JOYBUTTONDOWN);
            break;
        default:
            break;
        }
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

// The capture is never released: it ends with the process.
bool platform_capture_joystick(int joystick)
{
    if (joystick != 1 && joystick != 2)
        return false;
    if (!start_sdl_subsystem(SDL_INIT_JOYSTICK) || SDL_NumJoysticks() < joystick)
        return false;
    SDL_Joystick* device = SDL_JoystickOpen(joystick - 1);
    if (device == nullptr)
        return false;
    CapturedJoystick& entry = captured[joystick - 1];
    entry.device = device;
    entry.id = SDL_JoystickInstanceID(device);
    // The position at capture counts as already sent, so the first report needs a move of 10 from
    // it.
    entry.x = entry.reported_x = position(SDL_JoystickGetAxis(device, 0));
    entry.y = entry.reported_y = position(SDL_JoystickGetAxis(device, 1));
    // One timer polls for both joysticks.
    if (poll_source == 0)
        poll_source = g_timeout_add(poll_period_ms, poll_joysticks, nullptr);
    return true;
}
