// What every GUI test does with the desktop program under test, on either platform:
// the shared X session, one run of the program, its picture and its input through the
// X server, and what it showed kept in the build directory when a test fails. The
// platform's fixture says how its program starts, where its picture is and how its
// message boxes read: DesktopProgram (desktop_program.h) for the GTK program,
// WindowsProgram (windows/windows_program.h) for mo5.exe under Wine. The tests of
// shared/ run against either, as ProgramUnderTest, on the programs of programs/
// (gui_programs.h).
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
constexpr int evdev_f = 33;
constexpr int evdev_f4 = 62;
constexpr int evdev_q = 16;
constexpr int evdev_a = 30;
// The accelerators' keys, with Alt.
constexpr int evdev_p = 25;
constexpr int evdev_r = 19;
constexpr int evdev_l = 38;
constexpr int evdev_s = 31;
constexpr int evdev_c = 46;
constexpr int evdev_1 = 2;  // 2, 3, 4: evdev_1 + 1, + 2, + 3

// The exact captions and texts of the program's message boxes.
const std::string warning_caption = " Tarvik - Warning";
const std::string fatal_caption = " Tarvik - Fatal error";
const std::string audio_open_failed = "Audio device open failed";
const std::string joystick_failed = "Can't initialize joystick";
const std::string invalid_opcode = "Invalid 6809 operation code";

// A message box of the program, as the platform's fixture reads it.
struct MessageBoxView {
    XWindowId window = 0;
    std::string caption;
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    bool shows_icon = false;
};

class GuiProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- the platform's part -------------------------------------------------------
    // A file of this file system as the program names it on its command line.
    virtual std::string program_file_name(const std::string& path) const { return path; }
    // Starts the program with these arguments and takes it past start-up: the main
    // window, then the warnings of a machine with neither a working sound device nor a
    // joystick. False (with the test failed) when something else happens.
    virtual bool start_past_warnings(const std::vector<std::string>& args) = 0;
    // The picture's place on the screen.
    virtual ScreenRect picture_rect() = 0;
    // Waits for a message box of the program.
    virtual bool wait_for_message_box(MessageBoxView& box, std::chrono::milliseconds timeout = 15s) = 0;
    // Gives the File command as a user would and waits for the open-file dialog:
    // its window and its title in dialog and name.
    virtual bool open_file_dialog(XWindowId& dialog, std::string& name) = 0;
    // More of the program at a failure, after the screen (e.g. its windows' contents).
    virtual void describe_program_at_failure() {}
    // The picture area as the window has it now, read from the X server: under the menu
    // bar in the window (its size follows the zoom), the whole window in full screen.
    // The default fails the test: the platform's fixture must say.
    virtual ScreenRect picture_area_rect(bool full_screen);
    // With the save dialog opening (after Alt+S): waits for it, enters the whole path as
    // the file's name and accepts; when replace is true, waits for the question whether
    // to replace the existing file and accepts it too. False (with the test failed) when
    // a dialog does not come. The default fails the test.
    virtual bool answer_save_dialog(const std::string& path, bool replace);
    // The settings file the program reads at its start (it need not exist), and the
    // folder its screenshots go to, both the test's own. The defaults fail the test.
    virtual std::string settings_file();
    virtual std::string pictures_folder();
    // Opens the menu after File with this mnemonic (an evdev code) from the keyboard, as
    // a user would: Alt and its letter by default; the item's letter then chooses.
    virtual void open_menu(int evdev_code) { press_accelerator(evdev_code); }

    // --- shared ----------------------------------------------------------------------
    // A message box: the caption as its title, the text, one OK button and no icon.
    void expect_message_box(const MessageBoxView& box, const std::string& caption, const std::string& text);
    // A fatal box with this text comes; dismissed with Return, the program then ends
    // with code 0.
    void expect_fatal_report_ending_the_program(const std::string& text);
    // The warnings of start-up, in this order, each dismissed with Return.
    bool dismiss_startup_warnings(const std::vector<std::string>& texts);
    // Focus on the window, then the key; waits until the window has gone.
    bool dismiss_with_key(XWindowId window, const std::string& name, int evdev_code);
    bool wait_until_gone(XWindowId window, const std::string& name, std::chrono::milliseconds timeout = 10s);
    // Press or release, with the main window focused.
    void press_key_in_main_window(int evdev_code, bool down);
    // The key pressed and released with Alt held, in the main window: a command's
    // accelerator.
    void press_accelerator(int evdev_code);

    Picture picture() { return x_capture(picture_rect()); }
    // Polls the picture until the condition holds; seen is the last picture taken.
    bool wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                          std::chrono::milliseconds timeout = 15s);
    // mo5-run's screenshot of the snapshot after that many frames, each pixel as the
    // zoom x zoom block the window shows.
    Picture expected_picture(const std::string& snapshot, int frames, int zoom = 2);
    // Waits until the main window's title is the text; false (with the test failed)
    // when it does not come.
    bool wait_for_title(const std::string& title, std::chrono::milliseconds timeout = 10s);
    // Waits until the picture area holds still for a second, then checks that it holds
    // for another; the still picture in still. False (with the test failed) otherwise.
    bool wait_until_still(Picture& still, bool full_screen = false);
    // What the picture area shows now, wherever it is.
    Picture area_picture(bool full_screen = false) { return x_capture(picture_area_rect(full_screen)); }
    // Waits until the window shows the picture, pixel for pixel; false (with the test
    // failed) when it does not.
    bool expect_picture(const Picture& expected);

    // Keeps a picture as NAME.png in the test's directory, for the one who reads a failure.
    std::string keep(const Picture& picture, const std::string& name);
    std::string artefact(const std::string& name) const;

    bool wait_for_exit(std::chrono::milliseconds timeout);
    std::string program_stderr() const;
    // " (the program exited with N)" once it has, for a failure's message.
    std::string exit_note();

    ChildProcess program;
    XWindowId main_window = 0;
    std::string expected_title;  // string 2000

private:
    std::string artefact_dir;
    bool skipped = false;
};
