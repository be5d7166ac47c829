#include "desktop_program.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "base/string_table.h"
#include "gui_session.h"
#include "xdotool.h"

namespace {

constexpr int pointer_parking_x = 1010;
constexpr int pointer_parking_y = 20;

// A name no SDL audio driver has: opening the device fails.
const std::string failing_audio_driver = "SDL_AUDIODRIVER=mo5-test-no-such-driver";

std::string test_name()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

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

}  // namespace

void DesktopProgram::SetUp()
{
    std::string message;
    SessionState session = join_gui_session(MO5_GUI_SESSION_FILE, message);
    if (session == SessionState::unavailable) {
        skipped = true;
        GTEST_SKIP() << message;
    }
    ASSERT_EQ(session, SessionState::ready) << message;
    ASSERT_TRUE(x_connect(message)) << message;
    ASSERT_TRUE(a11y_connect(message)) << message;
    // Away from where the windows open, so that no test starts with the pointer over
    // a window that an earlier one left it on.
    x_move_pointer(pointer_parking_x, pointer_parking_y);
    artefact_dir = std::string(MO5_GUI_ARTEFACTS) + "/" + test_name();
    std::filesystem::remove_all(artefact_dir);
    std::filesystem::create_directories(artefact_dir);
    const char* title = string_table_entry(string_title);
    expected_title = title != nullptr ? title : "";
}

void DesktopProgram::TearDown()
{
    if (skipped)
        return;
    if (HasFailure()) {
        std::string saved = keep(x_capture_screen(), "screen-at-failure");
        std::printf("The screen at the failure: %s\n", saved.c_str());
        if (program.pid > 0)
            std::printf("The program's windows on the accessibility bus:\n%s",
                        describe(a11y_windows_of(program.pid)).c_str());
    }
    bool was_running = program.pid > 0 && !program.exited;
    stop_child(program);
    std::string err = program_stderr();
    if (HasFailure() && !err.empty())
        std::printf("The program's standard error (%s):\n%s\n", artefact("stderr.txt").c_str(), err.c_str());
    // A sanitizer build reports a race on standard error and carries on.
    std::string::size_type report = err.find("ThreadSanitizer");
    if (report != std::string::npos) {
        std::string::size_type line = err.rfind('\n', report);
        ADD_FAILURE() << "ThreadSanitizer reported, " << (was_running ? "while the program ran" : "before it ended")
                      << " (all of it in " << artefact("stderr.txt") << "):\n"
                      << err.substr(line == std::string::npos ? 0 : line + 1, 4000);
    }
}

std::string DesktopProgram::artefact(const std::string& name) const { return artefact_dir + "/" + name; }

std::string DesktopProgram::keep(const Picture& picture, const std::string& name)
{
    std::string path = artefact(name + ".png");
    std::string error;
    if (!save_png(path, picture, error))
        return "(not saved: " + error + ")";
    return path;
}

std::string DesktopProgram::keep_snapshot(const Mr5Image& image, const std::string& name)
{
    std::string path = artefact(name);
    std::vector<uint8_t> bytes = mr5_bytes(image);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    EXPECT_TRUE(written) << "cannot write " << path;
    return path;
}

std::string DesktopProgram::program_stderr() const { return read_whole_file(artefact("stderr.txt")); }

void DesktopProgram::start_program(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<std::string> argv = {MO5_PROGRAM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string settings = artefact("home");
    std::vector<std::string> full_env = {
        failing_audio_driver,
        "GSETTINGS_BACKEND=memory",
        "NO_AT_BRIDGE=0",
        "XDG_CONFIG_HOME=" + settings + "/config",
        "XDG_DATA_HOME=" + settings + "/data",
        "XDG_CACHE_HOME=" + settings + "/cache",
    };
    full_env.insert(full_env.end(), env.begin(), env.end());
    program = start_child(argv, full_env, artefact("stdout.txt"), artefact("stderr.txt"));
    ASSERT_GT(program.pid, 0) << "cannot start " << MO5_PROGRAM_PATH;
}

bool DesktopProgram::wait_for_main_window()
{
    bool found = wait_until(
        [&] {
            for (XWindowId window : visible_windows_of(program.pid))
                if (x_window_name(window) == expected_title && x_window_rect(window, main_rect)) {
                    main_window = window;
                    return true;
                }
            return wait_child(program, 0ms);
        },
        15s, 50ms);
    found = found && main_window != 0;
    EXPECT_TRUE(found) << "no window titled \"" << expected_title << "\""
                       << (program.exited ? " (the program exited with " + std::to_string(program.exit_code) + ")"
                                          : "");
    return found;
}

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
    ScreenRect rect;
    bool gone = wait_until([&] { return !x_window_rect(dialog.window, rect); }, timeout);
    EXPECT_TRUE(gone) << "the dialog \"" << dialog.caption << "\" is still there";
    return gone;
}

bool DesktopProgram::dismiss_with_key(const Dialog& dialog, int evdev_code)
{
    EXPECT_TRUE(focus_window(dialog.window)) << "cannot give the dialog \"" << dialog.caption << "\" the focus";
    x_key(evdev_code, true);
    x_key(evdev_code, false);
    return wait_until_gone(dialog);
}

bool DesktopProgram::dismiss_startup_warnings(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        Dialog warning;
        if (!wait_for_dialog(warning)) {
            ADD_FAILURE() << "expected the warning \"" << text << "\"";
            return false;
        }
        EXPECT_EQ(warning.caption, warning_caption);
        EXPECT_EQ(warning.accessible.names_of("label"), std::vector<std::string>{text});
        if (!dismiss_with_key(warning, evdev_return))
            return false;
    }
    return true;
}

bool DesktopProgram::start_past_warnings(const std::vector<std::string>& args, const std::vector<std::string>& env,
                                         const std::vector<std::string>& warnings)
{
    start_program(args, env);
    return program.pid > 0 && wait_for_main_window() && dismiss_startup_warnings(warnings);
}

void DesktopProgram::press_key_in_main_window(int evdev_code, bool down)
{
    if (x_input_focus() != main_window) {
        EXPECT_TRUE(focus_window(main_window)) << "cannot give the main window the focus";
    }
    x_key(evdev_code, down);
}

Picture DesktopProgram::picture()
{
    return x_capture({main_rect.x, main_rect.y + main_rect.height - picture_height, picture_width, picture_height});
}

bool DesktopProgram::wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                                      std::chrono::milliseconds timeout)
{
    return wait_until(
        [&] {
            seen = picture();
            return condition(seen);
        },
        timeout, 30ms);
}

bool DesktopProgram::wait_for_exit(std::chrono::milliseconds timeout) { return wait_child(program, timeout); }
