// SDL for sound and joysticks only: no video, and no signal handlers, so that Ctrl+C
// and the other signals keep their usual effect.
#include <SDL.h>

#include "host/gtk/gtk_shell.h"

bool start_sdl_subsystem(unsigned flags)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without an SDL window there is no focus to lose: joystick events always count.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    return SDL_InitSubSystem(flags) == 0;
}

void stop_sdl() { SDL_Quit(); }
