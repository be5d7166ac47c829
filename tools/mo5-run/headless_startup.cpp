#include "headless_startup.h"

#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "host/events.h"
#include "host/headless/headless_control.h"
#include "host/presentation.h"
#include "timing/frame_runner.h"

void start_headless_machine()
{
    headless_reset();
    headless_set_print_messages(true);
    // The desktop program enters its own directory first; a command-line tool keeps the
    // caller's, so relative paths mean what the user meant.
    apply_default_settings();
    platform_create_main_window(client_width(), client_height(), load_string(string_title, text_buffer_size));
    on_create();
}

bool load_snapshot_through_file_command(const std::string& path)
{
    headless_clear_dialog_queue();
    headless_queue_dialog_path(path);
    on_file_command();
    return !emulation_busy();
}
