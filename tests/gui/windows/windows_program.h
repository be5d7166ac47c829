// The fixture of mo5.exe's GUI tests (../gui_program.h): the program under Wine on the
// shared X session. Input and pictures go through the X server, as for the Linux
// program; what X cannot tell (a window's class, a message box's texts, the dialog's
// lists) is read by mo5-win-query, a Windows program that asks the same Wine server.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "gui_program.h"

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

// A top-level window as mo5-win-query prints it.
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

// What the program file holds, as mo5-win-query prints it: "menu 100 item 101 ..."
// and "icon 500 32x32 4" lines.
std::vector<std::string> program_resources();

// Control IDs of the open-file dialog.
constexpr int dialog_file_types = 0x470;  // cmb1
constexpr int dialog_folders = 0x471;     // cmb2: the folder shown, and those above it
constexpr int dialog_file_name = 0x47C;   // cmb13: the name box, with an edit of the same ID
const std::string save_dialog_title = "Save snapshot";

class WindowsProgram : public GuiProgram {
protected:
    void SetUp() override;

    std::string program_file_name(const std::string& path) const override { return windows_path(path); }
    bool start_past_warnings(const std::vector<std::string>& args) override;
    // The client area, which the picture fills.
    ScreenRect picture_rect() override { return main_view.client; }
    bool wait_for_message_box(MessageBoxView& box, std::chrono::milliseconds timeout = 15s) override;
    // A click on "&File" in the menu bar: Alt+F is no command here (the window's
    // messages are not translated into characters).
    bool open_file_dialog(XWindowId& dialog, std::string& name) override;
    // The client area, read again: main_view and picture() follow it from then on.
    ScreenRect picture_area_rect(bool full_screen) override;
    // The name (as the program names files: program_file_name) entered as set-text
    // enters it, then Return.
    bool answer_save_dialog(const std::string& path, bool replace) override;
    // %APPDATA%\mo5\settings.ini in the prefix, removed before each test.
    std::string settings_file() override;
    // The test's own folder, where the prefix's Pictures folder leads during the test.
    std::string pictures_folder() override;
    // The window's keys are not turned into characters, so Alt and a letter open no menu:
    // F10 makes the menu bar active, and the system's menu loop takes the letter.
    void open_menu(int evdev_code) override;

    // The program (executable: mo5.exe of the build unless the test puts a copy
    // elsewhere) with these arguments. Unless sound is asked for, Wine has no audio
    // driver, so opening the device fails; there are no joysticks either way. With
    // sound, ALSA plays into HOME/.asoundrc's device.
    void start_program(const std::vector<std::string>& args = {}, bool sound = false);
    // Waits for the main window (class "MO5"); main_window and main_view then hold it.
    bool wait_for_main_window();
    // Waits for the program's top-level window titled caption, as Windows shows it.
    bool wait_for_window(const std::string& caption, XWindowId& window, WindowView& view,
                         std::chrono::milliseconds timeout = 15s);
    // The main window looked at again, now that it is complete (after the warnings).
    bool refresh_main_window();
    // Alt+F4 in the main window: the system's close.
    void close_with_alt_f4();
    // The main window has one size only, which the user cannot change.
    void expect_fixed_size();
    // The file the program's HOME holds, for the sound device's configuration.
    std::string home_file(const std::string& name) const;

    bool inspect(const std::string& by, const std::string& name, WindowView& view);
    // Posts a message to the main window, as the system would post it.
    bool post_to_main_window(unsigned message, unsigned long long wparam, unsigned long long lparam);
    // The folder that the open-file dialog titled name shows; empty when it shows none.
    std::string dialog_folder(const std::string& name);
    // Gives the edit control of that ID in the window titled caption its text, as if typed.
    bool set_control_text(const std::string& caption, int id, const std::string& text);
    // True when the main window's thread handles a message within a second.
    bool main_window_answers();
    // The files of the modules the program has loaded.
    std::vector<std::string> program_modules();

    WindowView main_view;
    std::string executable;

private:
    ScreenRect area_outer;  // the window's X rectangle when the client area was read
    std::string user_folder() const;
    std::string settings_folder() const;
};
