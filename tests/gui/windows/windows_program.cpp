#include "windows_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui_session.h"
#include "base/reports.h"
#include "base/string_table.h"
#include "run_mo5.h"
#include "xdotool.h"

namespace {

constexpr std::chrono::seconds inspect_timeout{20};
const std::string no_audio_driver = "winealsa.drv,winepulse.drv,wineoss.drv=d";
const std::string only_alsa = "winepulse.drv,wineoss.drv=d";

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// cmake/wine-run: wine64 in the Windows build's prefix, which it creates on first use.
std::vector<std::string> under_wine(const std::vector<std::string>& command)
{
    std::vector<std::string> argv = {environment("MO5_WINE_RUN"), environment("MO5_WINE64"),
                                     environment("MO5_WINE_PREFIX")};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

std::string test_name()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

// The quoted text of a line, as mo5-win-inspect prints it: up to the last quote.
std::string quoted_text(const std::string& line)
{
    size_t first = line.find('"');
    size_t last = line.rfind('"');
    return first == std::string::npos || last <= first ? "" : line.substr(first + 1, last - first - 1);
}

WindowView parse_view(const std::string& printed)
{
    WindowView view;
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "title") {
            view.title = quoted_text(line);
        } else if (kind == "client") {
            words >> view.client.x >> view.client.y >> view.client.width >> view.client.height;
        } else if (kind == "style") {
            words >> std::hex >> view.style >> view.ex_style;
        } else if (kind == "icon") {
            view.loaded_icons += line.ends_with(" loaded") ? 1 : 0;
        } else if (kind == "selected" && !view.children.empty()) {
            words >> view.children.back().selected;
        } else if (kind == "child") {
            WindowView::Child child;
            words >> child.class_name >> child.id;
            child.text = quoted_text(line);
            view.children.push_back(child);
        } else if (kind == "item" && !view.children.empty()) {
            view.children.back().items.push_back(quoted_text(line));
        }
    }
    return view;
}

}  // namespace

std::string program_path() { return environment("MO5_WINDOWS_PROGRAM"); }

std::vector<std::string> program_resources()
{
    CommandResult printed =
        run_command(under_wine({environment("MO5_WIN_INSPECT"), "resources", windows_path(program_path())}),
                    inspect_timeout);
    std::vector<std::string> lines;
    std::istringstream text(printed.out);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> WindowView::texts_of(const std::string& class_name) const
{
    std::vector<std::string> texts;
    for (const Child& child : children)
        if (child.class_name == class_name)
            texts.push_back(child.text);
    return texts;
}

const WindowView::Child* WindowView::child_with_id(int id) const
{
    for (const Child& child : children)
        if (child.id == id)
            return &child;
    return nullptr;
}

void WindowsProgram::SetUp()
{
    std::string message;
    SessionState session = join_gui_session(environment("MO5_GUI_SESSION_FILE"), message);
    if (session == SessionState::unavailable) {
        skipped = true;
        GTEST_SKIP() << message;
    }
    ASSERT_EQ(session, SessionState::ready) << message;
    ASSERT_TRUE(x_connect(message)) << message;
    for (const char* name : {"MO5_WINE_RUN", "MO5_WINE64", "MO5_WINE_PREFIX", "MO5_WINDOWS_PROGRAM", "MO5_WIN_INSPECT"})
        ASSERT_FALSE(environment(name).empty()) << name << " is not set: run the test through ctest";
    artefact_dir = environment("MO5_GUI_ARTEFACTS") + "/" + test_name();
    std::filesystem::remove_all(artefact_dir);
    std::filesystem::create_directories(artefact_dir);
    const char* title = string_table_entry(string_title);
    expected_title = title != nullptr ? title : "";
}

void WindowsProgram::TearDown()
{
    if (skipped)
        return;
    if (HasFailure()) {
        std::string saved = keep(x_capture_screen(), "screen-at-failure");
        std::printf("The screen at the failure: %s\n", saved.c_str());
    }
    stop_child(program);
    std::string err = read_whole_file(artefact("stderr.txt"));
    if (HasFailure() && !err.empty())
        std::printf("The program's standard error (%s):\n%s\n", artefact("stderr.txt").c_str(), err.c_str());
}

std::string WindowsProgram::artefact(const std::string& name) const { return artefact_dir + "/" + name; }

std::string WindowsProgram::keep(const Picture& picture, const std::string& name)
{
    std::string path = artefact(name + ".png");
    std::string error;
    if (!save_png(path, picture, error))
        return "(not saved: " + error + ")";
    return path;
}

void WindowsProgram::start_program(const std::vector<std::string>& args, bool sound)
{
    std::vector<std::string> command = {program_path()};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> argv = under_wine(command);
    std::string home = artefact("home");
    std::filesystem::create_directories(home);
    std::string overrides = "mscoree,mshtml=;" + (sound ? only_alsa : no_audio_driver);
    program = start_child(argv, {"HOME=" + home, "WINEDLLOVERRIDES=" + overrides}, artefact("stdout.txt"),
                          artefact("stderr.txt"));
    ASSERT_GT(program.pid, 0) << "cannot start " << argv[0];
}

bool WindowsProgram::inspect(const std::string& by, const std::string& name, WindowView& view)
{
    CommandResult printed = run_command(under_wine({environment("MO5_WIN_INSPECT"), by, name}), inspect_timeout);
    if (printed.exit_code != 0)
        return false;
    view = parse_view(printed.out);
    return true;
}

bool WindowsProgram::wait_for_window(const std::string& caption, ShownWindow& shown, std::chrono::milliseconds timeout)
{
    bool found = wait_until(
        [&] {
            if (wait_child(program, 0ms))
                return true;
            for (XWindowId window : visible_windows_of(program.pid))
                if (x_window_name(window) == caption && inspect("title", caption, shown.view)) {
                    shown.x_window = window;
                    return true;
                }
            return false;
        },
        timeout, 100ms);
    found = found && shown.x_window != 0;
    EXPECT_TRUE(found) << "no window \"" << caption << "\" came"
                       << (program.exited ? " (the program exited with " + std::to_string(program.exit_code) + ")"
                                          : "");
    return found;
}

bool WindowsProgram::wait_for_main_window()
{
    if (!wait_for_window(expected_title, main_window))
        return false;
    // The window of that title is the program's main window, of class "MO5".
    WindowView by_class;
    EXPECT_TRUE(inspect("class", "MO5", by_class)) << "no window of class MO5";
    EXPECT_EQ(by_class.title, expected_title);
    return true;
}

bool WindowsProgram::wait_until_gone(const ShownWindow& shown, std::chrono::milliseconds timeout)
{
    ScreenRect rect;
    bool gone = wait_until([&] { return !x_window_rect(shown.x_window, rect); }, timeout);
    EXPECT_TRUE(gone) << "the window \"" << shown.view.title << "\" is still there";
    return gone;
}

bool WindowsProgram::dismiss_with_key(const ShownWindow& shown, int evdev_code)
{
    EXPECT_TRUE(focus_window(shown.x_window)) << "cannot give \"" << shown.view.title << "\" the focus";
    x_key(evdev_code, true);
    x_key(evdev_code, false);
    return wait_until_gone(shown);
}

// Wine keeps MB_TOPMOST to itself (the box's extended style does not show it): the
// flags are not checked here.
void WindowsProgram::expect_message_box(const ShownWindow& box, const std::string& caption, const std::string& text)
{
    EXPECT_EQ(box.view.title, caption);
    EXPECT_EQ(box.view.texts_of("Static"), std::vector<std::string>{text});
    EXPECT_EQ(box.view.texts_of("Button"), std::vector<std::string>{"OK"});
    EXPECT_EQ(box.view.loaded_icons, 0) << "the box shows an icon";
}

void WindowsProgram::dismiss_startup_warnings()
{
    // Opening the audio device comes before capturing the joysticks.
    for (const char* text : {"Audio device open failed", "Can't initialize joystick"}) {
        ShownWindow warning;
        ASSERT_TRUE(wait_for_window(" Tarvik - Warning", warning)) << "expected the warning \"" << text << "\"";
        expect_message_box(warning, " Tarvik - Warning", text);
        ASSERT_TRUE(dismiss_with_key(warning, evdev_return));
    }
    ASSERT_TRUE(refresh_main_window());
}

bool WindowsProgram::refresh_main_window()
{
    bool seen = inspect("class", "MO5", main_window.view);
    EXPECT_TRUE(seen) << "the main window is gone";
    return seen;
}

void WindowsProgram::press_key_in_main_window(int evdev_code, bool down)
{
    if (x_input_focus() != main_window.x_window) {
        EXPECT_TRUE(focus_window(main_window.x_window)) << "cannot give the main window the focus";
    }
    x_key(evdev_code, down);
}

void WindowsProgram::close_with_alt_f4()
{
    press_key_in_main_window(evdev_left_alt, true);
    x_key(evdev_f4, true);
    x_key(evdev_f4, false);
    x_key(evdev_left_alt, false);
}

Picture WindowsProgram::picture()
{
    const ScreenRect& client = main_window.view.client;
    return x_capture({client.x, client.y, picture_width, picture_height});
}

bool WindowsProgram::wait_for_picture(const std::function<bool(const Picture&)>& condition, Picture& seen,
                                      std::chrono::milliseconds timeout)
{
    return wait_until(
        [&] {
            seen = picture();
            return condition(seen);
        },
        timeout, 30ms);
}

Picture WindowsProgram::expected_picture(const std::string& snapshot, int frames)
{
    std::string png = artefact("mo5-run.png");
    RunResult run = run_mo5({"-n", std::to_string(frames), "--screenshot", png, snapshot});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Picture screenshot;
    EXPECT_TRUE(load_png(png, screenshot)) << png;
    return scaled_up(screenshot, 2);
}

bool WindowsProgram::wait_for_exit(std::chrono::milliseconds timeout) { return wait_child(program, timeout); }
