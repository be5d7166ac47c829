/*
 * Carries one GUI test from joining the X session to reading what the program left behind. SetUp
 * joins the session, connects to the X server and empties a directory named after the test. The
 * platform's fixture starts the program, and the helpers here then work on the shared program and
 * main_window: they send keys through the X server and poll windows or pictures until a condition
 * holds or a time limit passes. Pictures that explain a failure go to the test's directory, and
 * TearDown stops the program before reading its standard error.
 */
#include "gui_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/string_table.h"
#include "gui_session.h"
#include "run_mo5.h"
#include "xdotool.h"

// The build names the session and the artefacts' directory; the environment may name
// others (the Windows build's tests run the driver of another build tree).
#ifndef MO5_GUI_SESSION_FILE
#define MO5_GUI_SESSION_FILE ""
#endif
#ifndef MO5_GUI_ARTEFACTS
#define MO5_GUI_ARTEFACTS ""
#endif

namespace {

// A variable that is set but empty counts as unset, so the built-in value stands.
std::string setting(const char* name, const char* built_in)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : built_in;
}

constexpr int pointer_parking_x = 1010;
constexpr int pointer_parking_y = 20;

std::string test_name()
{
    // GoogleTest gives null here outside a running test, so this must not be called earlier than
    // SetUp.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would make nested directories:
    // "Zoom/Loading.Shows/2" becomes "Zoom_Loading.Shows_2".
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

}  // namespace

void GuiProgram::SetUp()
{
    std::string message;
    SessionState session = join_gui_session(setting("MO5_GUI_SESSION_FILE", MO5_GUI_SESSION_FILE), message);
    if (session == SessionState::unavailable) {
        // GoogleTest runs TearDown even after a skip; the flag makes it return before it uses a
        // program or directory that was never set up.
        skipped = true;
        GTEST_SKIP() << message;
    }
    ASSERT_EQ(session, SessionState::ready) << message;
    ASSERT_TRUE(x_connect(message)) << message;
    // Away from where the windows open, so that no test starts with the pointer over
    // a window that an earlier one left it on.
    x_move_pointer(pointer_parking_x, pointer_parking_y);
    artefact_dir = setting("MO5_GUI_ARTEFACTS", MO5_GUI_ARTEFACTS) + "/" + test_name();
    // Emptied first, so that pictures of an earlier run are not taken for this one's.
    std::filesystem::remove_all(artefact_dir);
    std::filesystem::create_directories(artefact_dir);
    const char* title = string_table_entry(string_title);
    // A std::string must not be built from a null pointer, so a missing entry becomes an empty
    // title.
    expected_title = title != nullptr ? title : "";
}

void GuiProgram::TearDown()
{
    if (skipped)
        return;
    // The screen and the program's own description are taken before stop_child, while its windows
    // can still be there.
    if (HasFailure()) {
        std::string saved = keep(x_capture_screen(), "screen-at-failure");
        std::printf("The screen at the failure: %s\n", saved.c_str());
        if (program.pid > 0)
            describe_program_at_failure();
    }
    // Noted before the program is stopped, for the wording of the race report below.
    bool was_running = program.pid > 0 && !program.exited;
    stop_child(program);
    std::string err = program_stderr();
    if (HasFailure() && !err.empty())
        std::printf("The program's standard error (%s):\n%s\n", artefact("stderr.txt").c_str(), err.c_str());
    // A sanitizer build reports a race on standard error and carries on.
    std::string::size_type report = err.find("ThreadSanitizer");
    if (report != std::string::npos) {
        // Backs up to the start of the line that holds the word, or to the start of the text when
        // that is the first line, and quotes at most 4000 characters. The failure is added even
        // when the test's body passed.
        std::string::size_type line = err.rfind('\n', report);
        ADD_FAILURE() << "ThreadSanitizer reported, " << (was_running ? "while the program ran" : "before it ended")
                      << " (all of it in " << artefact("stderr.txt") << "):\n"
                      << err.substr(line == std::string::npos ? 0 : line + 1, 4000);
    }
}

std::string GuiProgram::artefact(const std::string& name) const { return artefact_dir + "/" + name; }

std::string GuiProgram::keep(const Picture& picture, const std::string& name)
{
    std::string path = artefact(name + ".png");
    std::string error;
    // The result goes into failure messages, so a failed save is told in the text instead of
    // failing the test again.
    if (!save_png(path, picture, error))
        return "(not saved: " + error + ")";
    return path;
}

std::string GuiProgram::program_stderr() const { return read_whole_file(artefact("stderr.txt")); }

std::string GuiProgram::exit_note()
{
    // A wait of 0 ms asks for the present state without holding up the message.
    return wait_child(program, 0ms) ? " (the program exited with " + std::to_string(program.exit_code) + ")" : "";
}

bool GuiProgram::wait_until_gone(XWindowId window, const std::string& name, std::chrono::milliseconds timeout)
{
    ScreenRect rect;
    // A window counts as gone once the X server no longer gives its rectangle; the rectangle
    // itself is not used.
    bool gone = wait_until([&] { return !x_window_rect(window, rect); }, timeout);
    EXPECT_TRUE(gone) << "the window \"" << name << "\" is still there";
    return gone;
}

bool GuiProgram::dismiss_with_key(XWindowId window, const std::string& name, int evdev_code)
{
    EXPECT_TRUE(focus_window(window)) << "cannot give the window \"" << name << "\" the focus";
    x_key(evdev_code, true);
    x_key(evdev_code, false);
    return wait_until_gone(window, name);
}

void GuiProgram::expect_message_box(const MessageBoxView& box, const std::string& caption, const std::string& text)
{
    EXPECT_EQ(box.caption, caption);
    // Whole lists are compared, so a second text or an extra button fails as well.
    EXPECT_EQ(box.texts, std::vector<std::string>{text});
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(box.shows_icon) << "the box \"" << caption << "\" shows an icon";
}

bool GuiProgram::dismiss_startup_warnings(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        MessageBoxView warning;
        if (!wait_for_message_box(warning)) {
            ADD_FAILURE() << "expected the warning \"" << text << "\"";
            return false;
        }
        expect_message_box(warning, warning_caption, text);
        // The box must be gone before the next wait, which could otherwise find the same one
        // again. A wrong text fails the test but still lets the box be dismissed.
        if (!dismiss_with_key(warning.window, warning.caption, evdev_return))
            return false;
    }
    return true;
}

void GuiProgram::expect_fatal_report_ending_the_program(const std::string& text)
{
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure.
    MessageBoxView fatal;
    ASSERT_TRUE(wait_for_message_box(fatal));
    expect_message_box(fatal, fatal_caption, text);
    ASSERT_TRUE(dismiss_with_key(fatal.window, fatal.caption, evdev_return));
    ASSERT_TRUE(wait_for_exit(15s)) << "the program did not end after the fatal box";
    EXPECT_EQ(program.exit_code, 0);
}

void GuiProgram::press_key_in_main_window(int evdev_code, bool down)
{
    if (x_input_focus() != main_window) {
        EXPECT_TRUE(focus_window(main_window)) << "cannot give the main window the focus";
    }
    x_key(evdev_code, down);
}

bool GuiProgram::wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                                  std::chrono::milliseconds timeout)
{
    return wait_until(
        [&] {
            // Stored before it is judged, so that after a timeout the caller holds the last
            // picture that was refused.
            seen = picture();
            return condition(seen);
        },
        timeout, 30ms);
}

Picture GuiProgram::expected_picture(const std::string& snapshot, int frames, int zoom)
{
    std::string png = artefact("mo5-run.png");
    RunResult run = run_mo5({"-n", std::to_string(frames), "--screenshot", png, snapshot});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Picture screenshot;
    EXPECT_TRUE(load_png(png, screenshot)) << png;
    // With zoom 2, a screenshot of 336 x 216 becomes 672 x 432.
    return scaled_up(screenshot, zoom);
}

bool GuiProgram::expect_picture(const Picture& expected)
{
    Picture seen;
    bool same = wait_for_picture([&](const Picture& p) { return differing_pixels(p, expected) == 0; }, seen);
    int x = 0, y = 0;
    // Compared once more, as the polling above keeps neither the count nor the first differing
    // place.
    int differing = differing_pixels(seen, expected, &x, &y);
    EXPECT_TRUE(same) << differing << " pixels differ from mo5-run's screenshot, the first at " << x << "," << y
                      << ": window " << keep(seen, "window") << ", expected " << keep(expected, "expected");
    return same;
}

bool GuiProgram::wait_for_title(const std::string& title, std::chrono::milliseconds timeout)
{
    std::string shown;
    bool came = wait_until(
        [&] {
            shown = x_window_name(main_window);
            return shown == title;
        },
        timeout, 30ms);
    EXPECT_TRUE(came) << "the title is \"" << shown << "\", not \"" << title << "\"" << exit_note();
    return came;
}

bool GuiProgram::wait_until_still(Picture& still, bool full_screen)
{
    still = area_picture(full_screen);
    auto unchanged_since = std::chrono::steady_clock::now();
    bool settled = wait_until(
        [&] {
            Picture now = area_picture(full_screen);
            if (differing_pixels(now, still) > 0) {
                // Each change restarts the second: if the last one is seen at 0.4 s, the picture
                // counts as settled at about 1.4 s.
                still = now;
                unchanged_since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - unchanged_since >= 1s;
        },
        10s, 50ms);
    EXPECT_TRUE(settled) << "the picture keeps changing: " << keep(still, "not-still");
    if (!settled)
        return false;
    Picture changed;
    // Here the timeout is the good outcome, so a passing call takes at least two seconds in all.
    // It catches a picture that changes more slowly than once a second.
    bool moved = wait_until(
        [&] {
            changed = area_picture(full_screen);
            return differing_pixels(changed, still) > 0;
        },
        1s, 30ms);
    EXPECT_FALSE(moved) << "the picture changed again: " << keep(still, "still") << ", then " << keep(changed, "changed");
    return !moved;
}

void GuiProgram::press_accelerator(int evdev_code)
{
    // Only Alt's press checks the focus; the other keys follow directly, so the focus is not moved
    // while Alt is down. Alt is released last, so the letter goes down and up under it.
    press_key_in_main_window(evdev_left_alt, true);
    x_key(evdev_code, true);
    x_key(evdev_code, false);
    x_key(evdev_left_alt, false);
}

bool GuiProgram::wait_for_exit(std::chrono::milliseconds timeout) { return wait_child(program, timeout); }

ScreenRect GuiProgram::picture_area_rect(bool)
{
    // Fails only when called, so a fixture need override just what its tests use.
    ADD_FAILURE() << "this platform's fixture does not tell where the picture area is";
    return {};
}

bool GuiProgram::answer_save_dialog(const std::string&, bool)
{
    ADD_FAILURE() << "this platform's fixture does not answer the save dialog";
    return false;
}

std::string GuiProgram::settings_file()
{
    ADD_FAILURE() << "this platform's fixture does not tell where the settings file is";
    // Still a path in the test's directory, so a caller that carries on after the failure stays
    // inside it.
    return artefact("no-settings-file");
}

std::string GuiProgram::pictures_folder()
{
    ADD_FAILURE() << "this platform's fixture does not tell where the screenshots go";
    return artefact("no-pictures-folder");
}
