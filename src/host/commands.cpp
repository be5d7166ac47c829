#include "host/commands.h"

#include "base/platform.h"
#include "base/settings.h"
#include "host/machine_commands.h"
#include "host/machine_run.h"
#include "host/view_commands.h"

namespace {

struct Choice {
    Command command;
    int value;  // the speed in percent (0: unlimited) or the zoom
};
constexpr Choice speeds[] = {{Command::speed_100, 100}, {Command::speed_200, 200}, {Command::speed_400, 400},
                             {Command::speed_unlimited, 0}};
constexpr Choice zooms[] = {{Command::zoom_1, 1}, {Command::zoom_2, 2}, {Command::zoom_3, 3}, {Command::zoom_4, 4}};

int current_speed() { return settings.unlimited_speed != 0 ? 0 : settings.speed_percent; }

template <size_t count>
void show_choice(const Choice (&choices)[count], int current)
{
    for (const Choice& choice : choices)
        platform_set_menu_check(choice.command, choice.value == current);
}

template <size_t count>
const Choice* find_choice(const Choice (&choices)[count], Command command)
{
    for (const Choice& choice : choices)
        if (choice.command == command)
            return &choice;
    return nullptr;
}

void carry_out(Command command)
{
    if (const Choice* speed = find_choice(speeds, command)) {
        set_speed(speed->value == 0 ? settings.speed_percent : speed->value, speed->value == 0);
        return;
    }
    if (const Choice* zoom = find_choice(zooms, command)) {
        set_zoom(zoom->value);
        return;
    }
    switch (command) {
    case Command::pause: toggle_pause(); break;
    case Command::reset: reset_machine_line(); break;
    case Command::save_snapshot: save_snapshot_command(); break;
    case Command::full_screen: toggle_full_screen(); break;
    case Command::smooth_picture: toggle_smooth_picture(); break;
    case Command::screenshot: take_screenshot(); break;
    default: break;  // the choices above
    }
}

}  // namespace

// The items' states are shown again after every command, also one ignored: a check
// item that the platform ticked when it was chosen shows the state as it is.
void run_command(Command command)
{
    if (command == Command::restart_snapshot) {
        restart_snapshot();  // the File command's load, a command of its own
    } else if (begin_machine_command()) {
        carry_out(command);
        end_machine_command();
    }
    show_command_states();
}

void show_command_states()
{
    show_machine_state();
    show_choice(speeds, current_speed());
    show_choice(zooms, settings.zoom_x);
    platform_set_menu_check(Command::full_screen, full_screen());
    platform_set_menu_check(Command::smooth_picture, settings.smooth_picture != 0);
}
