// The fixture of the Windows program's GUI tests: mo5.exe under Wine on the shared X
// session. Input and pictures go through the X server, as for the Linux program; what
// X cannot tell (a window's class, its menu, a message box's text) is read by
// mo5-win-inspect, a Windows program that asks the same Wine server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "wait_until.h"
#include "x_client.h"

constexpr int picture_width = 672;
constexpr int picture_height = 432;

// Evdev codes of the keys the tests press.
constexpr int evdev_return = 28;
constexpr int evdev_escape = 1;
constexpr int evdev_left_alt = 56;
constexpr int evdev_f4 = 62;
constexpr int evdev_q = 16;
constexpr int evdev_a = 30;

// A file of the Linux file system as a Windows program under Wine names it: drive Z:
// is the root.
inline std::string windows_path(const std::string& path)
{
    std::string converted = "Z:" + path;
    for (char& c : converted)
        if (c == '/')
            c = '\\';
    return converted;
}

// A top-level window as mo5-win-inspect prints it.
struct WindowView {
    struct Child {
        std::string class_name;
        int id = 0;
        std::string text;
        std::vector<std::string> items;  // a combo box's entries
        int selected = -1;
    };
    std::string title;
    ScreenRect client;
    unsigned long style = 0;
    unsigned long ex_style = 0;
    std::vector<Child> children;
    int loaded_icons = 0;  // icon controls that show an icon

    // The texts of the visible children of a class (case as Windows gives it).
    std::vector<std::string> texts_of(const std::string& class_name) const;
    const Child* child_with_id(int id) const;
};

// mo5.exe of the Windows build, as the Linux file system names it.
std::string program_path();

// What the program file holds, as mo5-win-inspect prints it: "menu 100 item 101 ..."
// and "icon 500 32x32 4" lines.
std::vector<std::string> program_resources();

// A window of the program that X shows, with what Windows says of it.
struct ShownWindow {
    XWindowId x_window = 0;
    WindowView view;
};

class WindowsProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // mo5.exe with these arguments. Unless sound is asked for, Wine has no audio driver,
    // so opening the device fails; there are no joysticks either way.
    void start_program(const std::vector<std::string>& args = {}, bool sound = false);
    // Waits for the main window (class "MO5"); main_window and main_view then hold it.
    bool wait_for_main_window();
    // Waits for a top-level window titled caption.
    bool wait_for_window(const std::string& caption, ShownWindow& shown, std::chrono::milliseconds timeout = 15s);
    bool wait_until_gone(const ShownWindow& shown, std::chrono::milliseconds timeout = 10s);
    // Focus on the window, then the key; waits until the window has gone.
    bool dismiss_with_key(const ShownWindow& shown, int evdev_code);
    // A message box: its caption, its one text and its one button.
    void expect_message_box(const ShownWindow& box, const std::string& caption, const std::string& text);
    // The two warnings of a start without sound device and joysticks, each dismissed
    // with Return; then the main window is looked at again, now that it is complete.
    void dismiss_startup_warnings();
    bool refresh_main_window();
    // Press or release, with the main window focused.
    void press_key_in_main_window(int evdev_code, bool down);
    // Alt+F4 in the main window: the system's close.
    void close_with_alt_f4();

    // What the client area shows now.
    Picture picture();
    bool wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                          std::chrono::milliseconds timeout = 15s);
    // mo5-run's screenshot of the snapshot after some frames, scaled as the window shows it.
    Picture expected_picture(const std::string& snapshot, int frames);
    std::string keep(const Picture& picture, const std::string& name);
    std::string artefact(const std::string& name) const;

    bool wait_for_exit(std::chrono::milliseconds timeout);

    ChildProcess program;
    ShownWindow main_window;
    std::string expected_title;

    bool inspect(const std::string& by, const std::string& name, WindowView& view);

private:
    std::string artefact_dir;
    bool skipped = false;
};
