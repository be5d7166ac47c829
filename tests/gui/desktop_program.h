// The fixture of every GUI test: one run of the desktop program on the shared X
// session, with what it showed kept in the build directory when a test fails.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "accessibility.h"
#include "mr5_fixture.h"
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
constexpr int evdev_q = 16;
constexpr int evdev_a = 30;

// The exact captions and texts of the program's message boxes.
const std::string warning_caption = " Tarvik - Warning";
const std::string fatal_caption = " Tarvik - Fatal error";
const std::string audio_open_failed = "Audio device open failed";
const std::string joystick_failed = "Can't initialize joystick";
const std::string invalid_opcode = "Invalid 6809 operation code";

struct Dialog {
    XWindowId window = 0;
    std::string caption;          // the X window's name
    AccessibleWindow accessible;  // its role, texts and buttons
};

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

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
    bool wait_until_gone(const Dialog& dialog, std::chrono::milliseconds timeout = 10s);
    // Focus on the dialog, then the key; waits until the dialog has gone.
    bool dismiss_with_key(const Dialog& dialog, int evdev_code);
    // The warnings of start-up, in this order, each dismissed with Return.
    bool dismiss_startup_warnings(const std::vector<std::string>& texts);
    // Starts the program and takes it past start-up: the main window, then the warnings
    // of a machine with neither a working sound device nor a joystick.
    bool start_past_warnings(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                             const std::vector<std::string>& warnings = {audio_open_failed, joystick_failed});
    // Press and release, with the main window focused.
    void press_key_in_main_window(int evdev_code, bool down);

    // What the picture area under the menu bar shows now.
    Picture picture();
    // Polls the picture until the condition holds; seen is the last picture taken.
    bool wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                          std::chrono::milliseconds timeout = 15s);
    // Keeps a picture as NAME.png in the test's directory, for the one who reads a failure.
    std::string keep(const Picture& picture, const std::string& name);
    std::string artefact(const std::string& name) const;
    // Writes the snapshot in the test's directory, where it stays for a rerun by hand.
    std::string keep_snapshot(const Mr5Image& image, const std::string& name);

    bool wait_for_exit(std::chrono::milliseconds timeout);
    std::string program_stderr() const;

    ChildProcess program;
    XWindowId main_window = 0;
    ScreenRect main_rect;
    std::string expected_title;

private:
    std::string artefact_dir;
    bool skipped = false;
};
