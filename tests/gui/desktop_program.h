// The fixture of the GTK program's GUI tests (gui_program.h): its dialogs and their
// texts are read from the accessibility bus.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "accessibility.h"
#include "gui_program.h"

struct Dialog {
    XWindowId window = 0;
    std::string caption;          // the X window's name
    AccessibleWindow accessible;  // its role, texts and buttons
};

class DesktopProgram : public GuiProgram {
protected:
    void SetUp() override;

    // Starts the program with these arguments. The environment has no working audio
    // driver unless env names one (SDL_AUDIODRIVER=...), and GTK's settings and recent
    // files stay in the test's own directory.
    void start_program(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {});
    // Waits for the main window, titled by string 2000; main_window and main_rect then
    // say where it is. False (with the test failed) when it does not come.
    bool wait_for_main_window();
    // Waits for a window of the program other than the main window, once the
    // accessibility bus shows its contents.
    bool wait_for_dialog(Dialog& dialog, std::chrono::milliseconds timeout = 15s);
    using GuiProgram::dismiss_with_key;
    using GuiProgram::wait_until_gone;
    bool wait_until_gone(const Dialog& dialog, std::chrono::milliseconds timeout = 10s);
    // Focus on the dialog, then the key; waits until the dialog has gone.
    bool dismiss_with_key(const Dialog& dialog, int evdev_code);
    using GuiProgram::expect_message_box;
    void expect_message_box(const Dialog& box, const std::string& caption, const std::string& text);
    // start_past_warnings with an environment, and the warnings it brings.
    bool start_past_warnings(const std::vector<std::string>& args, const std::vector<std::string>& env,
                             const std::vector<std::string>& warnings = {audio_open_failed, joystick_failed});
    bool start_past_warnings(const std::vector<std::string>& args) override { return start_past_warnings(args, {}); }

    // The picture area under the menu bar.
    ScreenRect picture_rect() override;
    bool wait_for_message_box(MessageBoxView& box, std::chrono::milliseconds timeout = 15s) override;
    // Alt+F: the menu's mnemonic, which the machine never sees.
    bool open_file_dialog(XWindowId& dialog, std::string& name) override;
    void describe_program_at_failure() override;
    ScreenRect picture_area_rect(bool full_screen) override;
    bool answer_save_dialog(const std::string& path, bool replace) override;
    std::string settings_file() override;
    std::string pictures_folder() override;

    ScreenRect main_rect;
};
