/*
 * Brings the program up step by step and then stays in the event loop. The settings are loaded
 * before the window is created because its size is computed from their zoom. A failed window step
 * reports and returns before any later step runs.
 */
#include "host/program_entry.h"

#include "base/platform.h"
#include "base/reports.h"
#include "host/events.h"
#include "host/module_directory.h"
#include "host/presentation.h"
#include "host/remembered_settings.h"

int run_program(const std::string& snapshot_path, const DesktopOptions& options)
{
    enter_module_directory();
    load_remembered_settings(options);
    if (!platform_register_window_class()) {
        report_fatal(string_window_registration_failed);
        return 0;
    }
    if (!platform_create_main_window(client_width(), client_height(),
                                     load_string(string_title, text_buffer_size))) {
        report_fatal(string_window_creation_failed);
        return 0;
    }
    on_create();
    if (options.full_screen)
        on_command(Command::full_screen);
    if (!snapshot_path.empty())
        on_open_file(snapshot_path);
    platform_run_event_loop();
    return 0;
}
