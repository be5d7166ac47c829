#include "host/view_commands.h"

#include <memory>
#include <vector>

#include "base/platform.h"
#include "base/reports.h"
#include "base/settings.h"
#include "host/frame_hand_over.h"
#include "host/machine_commands.h"
#include "host/machine_run.h"
#include "host/presentation.h"
#include "host/remembered_settings.h"
#include "host/screenshot.h"
#include "host/timers.h"
#include "host/window_title.h"
#include "machine/video_memory.h"
#include "video/frame_buffer.h"
#include "video/screen_memory.h"

namespace {
bool in_full_screen = false;
}  // namespace

void set_zoom(int zoom)
{
    remember_zoom(zoom);
    platform_set_picture_area_size(client_width(), client_height());
    repaint_picture();
}

void toggle_full_screen()
{
    in_full_screen = !in_full_screen;
    // The placement first: the platform may report the new area before it returns.
    set_full_screen_picture(in_full_screen);
    platform_set_full_screen(in_full_screen);
}

bool full_screen() { return in_full_screen; }

void toggle_smooth_picture()
{
    remember_smooth_picture(settings.smooth_picture == 0);
    reset_frame_hand_over();
    start_timers();
}

void take_screenshot()
{
    // A whole frame: taken between two frames, which the hold keeps apart, and drawn
    // from the memory (with the smooth picture there is no frame buffer drawn).
    auto screen = std::make_unique<ScreenMemory>();
    hold_machine();
    copy_screen_memory(*screen);
    release_machine();
    std::vector<uint32_t> pixels(frame_pixels);
    draw_screen_memory(pixels.data(), nullptr, *screen);
    std::string path, reason;
    if (save_screenshot(pixels.data(), path, reason)) {
        std::string folder, name;
        split_path(path, folder, name);
        show_title_note(name);
        return;
    }
    std::string text = "Cannot save the screenshot" + (path.empty() ? std::string() : " " + path) + ": " + reason;
    report_warning_text(text);
}

void reset_view_commands() { in_full_screen = false; }
