/*
 * Drives the desktop program from outside: windows, keys and focus go through X, the contents of
 * dialogs come from the accessibility bus. start_program launches it with its settings under the
 * test's artefact folder; wait_for_main_window should follow, as it fills main_window and
 * main_rect, which the dialog search and the picture rectangles rely on. The waits for windows
 * poll, and also end when the program exits, so after them the code checks that a window was
 * really found.
 */
#include "desktop_program.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "xdotool.h"

namespace {

// A name no SDL audio driver has: opening the device fails.
const std::string failing_audio_driver = "SDL_AUDIODRIVER=mo5-test-no-such-driver";

// Widgets with neither a name nor a text are left out, which keeps layout containers from filling
// the failure report.
std::string describe(const std::vector<AccessibleWindow>& windows)
{
    std::ostringstream text;
    for (const AccessibleWindow& window : windows) {
        text << "  " << window.role << " \"" << window.name << "\"\n";
        for (const AccessibleWidget& widget : window.widgets)
            if (!widget.name.empty() || !widget.text.empty())
                text << "    " << widget.role << " \"" << widget.name << "\"" << (widget.text.empty() ? "" : " text \"")
                     << widget.text << (widget.text.empty() ? "" : "\"") << "\n";
    }
    return text.str();
}

// A message box is a dialog of labels and push buttons.
MessageBoxView message_box_of(const Dialog& dialog)
{
    // names_of leaves out widgets without a name, so the last field is true only for an icon that
    // has one.
    return {dialog.window, dialog.caption, dialog.accessible.names_of("label"),
            dialog.accessible.names_of("push button"), !dialog.accessible.names_of("icon").empty()};
}

}  // namespace

void DesktopProgram::SetUp()
{
    GuiProgram::SetUp();
    // A skip or a fatal failure in the base class returns only from its own SetUp, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string message;
    ASSERT_TRUE(a11y_connect(message)) << message;
}

void DesktopProgram::describe_program_at_failure()
{
    std::printf("The program's windows on the accessibility bus:\n%s", describe(a11y_windows_of(program.pid)).c_str());
}

void DesktopProgram::start_program(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<std::string> argv = {MO5_PROGRAM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // Configuration, data and cache all go below this folder, so a run neither reads nor changes
    // the user's own settings.
    std::string settings = artefact("home");
    // The screenshots' folder, named where the XDG user folders are read.
    std::filesystem::create_directories(pictures_folder());
    // The folder must exist first, because ofstream does not create one. The temporary stream
    // closes at the end of its statement, so the file is complete before the program starts.
    std::filesystem::create_directories(settings + "/config");
    std::ofstream(settings + "/config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures_folder() << "\"\n";
    std::vector<std::string> full_env = {
        failing_audio_driver,
        "GSETTINGS_BACKEND=memory",
        "NO_AT_BRIDGE=0",
        "XDG_CONFIG_HOME=" + settings + "/config",
        "XDG_DATA_HOME=" + settings + "/data",
        "XDG_CACHE_HOME=" + settings + "/cache",
    };
    // The test's entries come last and therefore win: an SDL_AUDIODRIVER given in env replaces the
    // failing driver above.
    full_env.insert(full_env.end(), env.begin(), env.end());
    program = start_child(argv, full_env, artefact("stdout.txt"), artefact("stderr.txt"));
    // A failed ASSERT returns only from this function, which is why start_past_warnings looks at
    // the pid again.
    ASSERT_GT(program.pid, 0) << "cannot start " << MO5_PROGRAM_PATH;
}

bool DesktopProgram::wait_for_main_window()
{
    // A window with the right title whose rectangle cannot be read does not count, and the search
    // goes on until both are there.
    bool found = wait_until(
        [&] {
            for (XWindowId window : visible_windows_of(program.pid))
                if (x_window_name(window) == expected_title && x_window_rect(window, main_rect)) {
                    main_window = window;
                    return true;
                }
            // Polls the program once without waiting. If it has ended, the wait stops now and not
            // after 15 s, and the check of main_window below turns that into a failure.
            return wait_child(program, 0ms);
        },
        15s, 50ms);
    found = found && main_window != 0;
    EXPECT_TRUE(found) << "no window titled \"" << expected_title << "\""
                       << (program.exited ? " (the program exited with " + std::to_string(program.exit_code) + ")"
                                          : "");
    return found;
}

// Pairs an X window with its accessible counterpart by title, since the two sides share no
// identifier here. The dialog passed in should be a fresh one: its window field must be zero at
// the start for the check after the wait to notice that nothing was found.
bool DesktopProgram::wait_for_dialog(Dialog& dialog, std::chrono::milliseconds timeout)
{
    bool found = wait_until(
        [&] {
            if (wait_child(program, 0ms))
                return true;
            for (XWindowId window : visible_windows_of(program.pid)) {
                if (window == main_window)
                    continue;
                std::string caption = x_window_name(window);
                // A dialog can be on the screen before the bus has its contents, so one without
                // widgets is not accepted yet. Frames are excluded because they are ordinary
                // windows.
                for (const AccessibleWindow& accessible : a11y_windows_of(program.pid))
                    if (accessible.name == caption && accessible.role != "frame" && !accessible.widgets.empty()) {
                        dialog = {window, caption, accessible};
                        return true;
                    }
            }
            return false;
        },
        timeout, 50ms);
    found = found && dialog.window != 0;
    EXPECT_TRUE(found) << "no dialog came"
                       << (program.exited ? " (the program exited with " + std::to_string(program.exit_code) + ")"
                                          : "");
    return found;
}

bool DesktopProgram::wait_until_gone(const Dialog& dialog, std::chrono::milliseconds timeout)
{
    return GuiProgram::wait_until_gone(dialog.window, dialog.caption, timeout);
}

bool DesktopProgram::dismiss_with_key(const Dialog& dialog, int evdev_code)
{
    return GuiProgram::dismiss_with_key(dialog.window, dialog.caption, evdev_code);
}

bool DesktopProgram::start_past_warnings(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                         const std::vector<std::string>& warnings)
{
    start_program(args, env);
    // The order matters: the warnings can be told from the main window only once that has been
    // found, and a failed step stops those after it.
    return program.pid > 0 && wait_for_main_window() && dismiss_startup_warnings(warnings);
}

ScreenRect DesktopProgram::picture_rect()
{
    // The picture is at the bottom of the window, below the menu bar, so its top is counted up
    // from the lower edge. The rectangle is the one stored by wait_for_main_window; if the window
    // may have moved or changed size, picture_area_rect asks X again.
    return {main_rect.x, main_rect.y + main_rect.height - picture_height, picture_width, picture_height};
}

bool DesktopProgram::wait_for_message_box(MessageBoxView& box, std::chrono::milliseconds timeout)
{
    Dialog dialog;
    if (!wait_for_dialog(dialog, timeout))
        return false;
    box = message_box_of(dialog);
    return true;
}

void DesktopProgram::expect_message_box(const Dialog& box, const std::string& caption, const std::string& text)
{
    GuiProgram::expect_message_box(message_box_of(box), caption, text);
}

bool DesktopProgram::open_file_dialog(XWindowId& dialog, std::string& name)
{
    // The shortcut is meant for the main window, so that gets the focus first. Alt is pressed
    // before F and released after it, so that the two arrive as one combination.
    EXPECT_TRUE(focus_window(main_window)) << "cannot give the main window the focus";
    x_key(evdev_left_alt, true);
    x_key(evdev_f, true);
    x_key(evdev_f, false);
    x_key(evdev_left_alt, false);
    Dialog chooser;
    if (!wait_for_dialog(chooser))
        return false;
    // Another role is recorded as a failure, but the window is still handed back and the test can
    // go on to close it.
    EXPECT_EQ(chooser.accessible.role, "file chooser");
    dialog = chooser.window;
    name = chooser.caption;
    return true;
}

// The window is as wide as its picture area, whose height follows from the width; the
// menu bar is above it. In full screen the area is the whole window.
ScreenRect DesktopProgram::picture_area_rect(bool full_screen)
{
    ScreenRect window;
    if (!x_window_rect(main_window, window)) {
        ADD_FAILURE() << "the main window is gone";
        return {};
    }
    if (full_screen)
        return window;
    // The multiplication comes first, since 216 / 336 alone is 0 in integers. A window 672 wide
    // and 460 high at y 100 gives a height of 432 and a top edge at 100 + 460 - 432 = 128.
    int height = window.width * 216 / 336;
    return {window.x, window.y + window.height - height, window.width, height};
}

// The name field has the offered name, partly selected: all of it is replaced.
bool DesktopProgram::answer_save_dialog(const std::string& path, bool replace)
{
    Dialog chooser;
    if (!wait_for_dialog(chooser))
        return false;
    EXPECT_EQ(chooser.caption, "Save snapshot");
    EXPECT_TRUE(focus_window(chooser.window));
    constexpr int evdev_left_ctrl = 29;
    // Ctrl+A selects the whole name, so the typed path replaces it and is not added to a part of
    // it.
    x_key(evdev_left_ctrl, true);
    x_key(evdev_a, true);
    x_key(evdev_a, false);
    x_key(evdev_left_ctrl, false);
    x_type_text(path);
    // Return must wait until the field holds the complete path; pressed sooner, it could save
    // under a name that is only partly typed.
    bool shows_path = wait_until(
        [&] {
            for (const AccessibleWindow& window : a11y_windows_of(program.pid))
                for (const AccessibleWidget& widget : window.widgets)
                    if (widget.role == "text" && widget.text == path)
                        return true;
            return false;
        },
        10s, 50ms);
    EXPECT_TRUE(shows_path) << "the save dialog's name field does not show " << path;
    if (!shows_path)
        return false;
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    if (replace) {
        // The question comes over the chooser, a dialog with a Replace button and no
        // title; the chooser's completion pop-up is a window of the program too, which
        // takes no focus.
        auto question_shown = [&] {
            for (const AccessibleWindow& accessible : a11y_windows_of(program.pid))
                if (accessible.find("push button", "Replace") != nullptr)
                    return true;
            return false;
        };
        // Found in two steps: the bus tells that the question is there, and the window that
        // accepts the focus tells which one it is. That also gives it the focus for the Return key
        // that follows.
        XWindowId question = 0;
        bool asked = wait_until(
            [&] {
                if (!question_shown())
                    return false;
                for (XWindowId window : visible_windows_of(program.pid))
                    if (window != main_window && window != chooser.window && focus_window(window))
                        question = window;
                return question != 0;
            },
            10s, 50ms);
        EXPECT_TRUE(asked) << "no question whether to replace " << path;
        if (!asked || !dismiss_with_key(question, "replace?", evdev_return))
            return false;
    }
    // The answer counts as taken only when the chooser has closed; one that stays open makes this
    // return false.
    return wait_until_gone(chooser);
}

// Has to agree with XDG_CONFIG_HOME as set in start_program.
std::string DesktopProgram::settings_file() { return artefact("home") + "/config/mo5/settings.ini"; }

// start_program creates this folder and names it in user-dirs.dirs, so both places follow a change
// made here.
std::string DesktopProgram::pictures_folder() { return artefact("home") + "/pictures"; }
