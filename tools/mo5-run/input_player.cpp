/*
 * Feeds scripted events to the host input functions in list order; player.next keeps the place
 * between calls, so no event is applied twice.
 */
#include "input_player.h"

#include "host/host_input.h"

namespace {

void apply_event(const InputEvent& event)
{
    switch (event.kind) {
    case InputKind::key:
        host_key(static_cast<int>(event.code), event.down);
        break;
    case InputKind::mouse:
        host_mouse_move(event.x, event.y);
        break;
    case InputKind::button:
        host_left_button(event.down);
        break;
    case InputKind::joy:
        host_joystick_move(static_cast<int>(event.code), event.x, event.y);
        break;
    case InputKind::joybutton:
        host_joystick_button(static_cast<int>(event.code), event.down);
        break;
    }
}

}  // namespace

void apply_events_before_frame(InputPlayer& player, uint32_t frame)
{
    const std::vector<InputEvent>& events = *player.events;
    // Using <= also catches up on skipped frames: with events at 10, 10 and 20, a call for frame
    // 12 applies the first two.
    while (player.next < events.size() && events[player.next].frame <= frame)
        apply_event(events[player.next++]);
}
