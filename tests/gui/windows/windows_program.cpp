/*
 * Runs a Windows program under Wine for GUI tests and turns what a query program prints about its
 * windows into WindowView values. SetUp checks the environment and prepares the Wine prefix, then
 * start_program launches the executable and wait_for_main_window fills main_window and main_view,
 * which the later methods build on. Window searches poll the X server for the program's windows by
 * name and then ask the query program for the details. Each such query is a Wine process of its
 * own, so its results are snapshots that refresh_main_window or picture_area_rect must renew.
 */
#include "windows_program.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "xdotool.h"

namespace {

constexpr std::chrono::seconds inspect_timeout{20};
// Making a prefix has a limit of its own, since the half minute it takes would overrun the 20
// seconds allowed for a query.
constexpr std::chrono::seconds prefix_timeout{300};
// Wine override lists: the drivers before the equals sign are disabled. start_program appends one
// of the two after a semicolon.
const std::string no_audio_driver = "winealsa.drv,winepulse.drv,wineoss.drv=d";
const std::string only_alsa = "winepulse.drv,wineoss.drv=d";

// An unset variable reads as empty, because a std::string must not be built from a null pointer.
// SetUp rejects empty values of the MO5 variables, so the other methods use them unchecked.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// cmake/wine-run: wine64 in the Windows build's prefix, which it creates on first use.
std::vector<std::string> under_wine(const std::vector<std::string>& command)
{
    // The order is fixed: the runner, then its two arguments (the Wine binary and the prefix),
    // then the command to run.
    std::vector<std::string> argv = {environment("MO5_WINE_RUN"), environment("MO5_WINE64"),
                                     environment("MO5_WINE_PREFIX")};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// The quoted text of a line, as mo5-win-query prints it: up to the last quote.
std::string quoted_text(const std::string& line)
{
    size_t first = line.find('"');
    size_t last = line.rfind('"');
    // Quotes inside the text survive: from child Button 1 "Say "yes"" comes Say "yes". A line with
    // a single quote has first equal to last and gives an empty text, as does a line with none.
    return first == std::string::npos || last <= first ? "" : line.substr(first + 1, last - first - 1);
}

std::vector<std::string> lines_of(const std::string& printed)
{
    std::vector<std::string> lines;
    std::istringstream text(printed);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Reads one record per line, chosen by its first word; lines of an unknown kind are passed over.
// The order of lines matters: "selected" and "item" belong to the latest "child" line, and are
// ignored when no child came before them.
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
            // The hex setting stays on the stream, so it holds for both numbers; it ends with this
            // line's own stream.
            words >> std::hex >> view.style >> view.ex_style;
        } else if (kind == "icon") {
            view.loaded_icons += line.ends_with(" loaded") ? 1 : 0;
        } else if (kind == "selected" && !view.children.empty()) {
            words >> view.children.back().selected;
        } else if (kind == "child") {
            WindowView::Child child;
            words >> child.class_name >> child.id;
            // Taken from the whole line, because reading it with >> would stop at the first space
            // in the text.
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
    // The query program is itself a Windows program, so it needs the file's path in its Z: form.
    return lines_of(run_command(
        under_wine({environment("MO5_WIN_QUERY"), "resources", windows_path(program_path())}), inspect_timeout).out);
}

std::vector<std::string> WindowView::texts_of(const std::string& class_name) const
{
    std::vector<std::string> texts;
    for (const Child& child : children)
        if (child.class_name == class_name)
            texts.push_back(child.text);
    return texts;
}

// The first match wins when several controls share an ID. The pointer leads into children, so it
// holds only as long as this view lives and is not read anew.
const WindowView::Child* WindowView::child_with_id(int id) const
{
    for (const Child& child : children)
        if (child.id == id)
            return &child;
    return nullptr;
}

void WindowsProgram::SetUp()
{
    GuiProgram::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // looked for here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Checked before any path is built from them: with an empty prefix, the removals below would
    // work on /drive_c at the root of the file system.
    for (const char* name : {"MO5_WINE_RUN", "MO5_WINE64", "MO5_WINE_PREFIX", "MO5_WINDOWS_PROGRAM", "MO5_WIN_QUERY"})
        ASSERT_FALSE(environment(name).empty()) << name << " is not set: run the test through ctest";
    executable = program_path();
    // Wine reads the command line in the locale's character set: the tests' names are UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    // A fresh prefix takes Wine half a minute to make: made here, with the session's
    // display, rather than inside the first test's wait for the main window.
    if (!std::filesystem::exists(environment("MO5_WINE_PREFIX") + "/system.reg")) {
        CommandResult made = run_command(under_wine({"cmd", "/c", "exit"}), prefix_timeout);
        ASSERT_EQ(made.exit_code, 0) << "cannot make the Wine prefix " << environment("MO5_WINE_PREFIX");
    }
    // Wine gives every program of the prefix the same %APPDATA% and Pictures, whatever
    // the environment says: no test starts with the settings another one chose, and
    // the Pictures folder, which Wine links to the Unix home, is the test's own.
    std::filesystem::remove_all(settings_folder());
    std::filesystem::create_directories(pictures_folder());
    // This removes the link itself, not the folder it leads to, and makes room for the new link,
    // which cannot be created over an existing name. A real folder goes only if it is empty;
    // otherwise remove throws.
    std::filesystem::remove(user_folder() + "/Pictures");
    std::filesystem::create_directory_symlink(pictures_folder(), user_folder() + "/Pictures");
}

// The prefix's user folder, which Wine names after the Unix user.
std::string WindowsProgram::user_folder() const
{
    const char* user = std::getenv("USER");
    // With the prefix /p and the user ann this is /p/drive_c/users/ann.
    return environment("MO5_WINE_PREFIX") + "/drive_c/users/" + (user != nullptr ? user : "root");
}

std::string WindowsProgram::settings_folder() const { return user_folder() + "/AppData/Roaming/mo5"; }

std::string WindowsProgram::settings_file() { return settings_folder() + "/settings.ini"; }

std::string WindowsProgram::pictures_folder() { return artefact("pictures"); }

// The client area moves and changes size only with the window: while the X server
// shows the window where it was, the area read last still holds (a query of the Wine
// server takes a tenth of a second, a picture's poll less).
ScreenRect WindowsProgram::picture_area_rect(bool)
{
    ScreenRect outer;
    bool shown = x_window_rect(main_window, outer);
    // A window that is not shown counts as moved, so it is queried on each call. area_outer
    // changes only after a successful query, so a failed one is tried again next time.
    bool moved = !shown || outer.x != area_outer.x || outer.y != area_outer.y || outer.width != area_outer.width ||
                 outer.height != area_outer.height;
    if (moved && refresh_main_window())
        area_outer = outer;
    return main_view.client;
}

// The overwrite question is a box of the dialog with the dialog's title: Yes, the
// first button, is its default.
void WindowsProgram::open_menu(int evdev_code)
{
    constexpr int evdev_f10 = 68;
    press_key_in_main_window(evdev_f10, true);
    // F10 must be released before the letter is pressed, so that the two arrive as separate keys
    // and not as a combination.
    x_key(evdev_f10, false);
    x_key(evdev_code, true);
    x_key(evdev_code, false);
}

// Fills in the name, confirms it and, if replace is set, confirms the question too. True means
// that the dialog has gone, not merely that the keys were sent.
bool WindowsProgram::answer_save_dialog(const std::string& path, bool replace)
{
    XWindowId dialog = 0;
    WindowView view;
    if (!wait_for_window(save_dialog_title, dialog, view))
        return false;
    EXPECT_TRUE(set_control_text(save_dialog_title, dialog_file_name, path))
        << "cannot enter the file's name";
    EXPECT_TRUE(focus_window(dialog)) << "cannot give the save dialog the focus";
    x_key(evdev_return, true);
    x_key(evdev_return, false);
    if (replace) {
        XWindowId question = 0;
        bool asked = wait_until(
            [&] {
                // The question bears the same title as the dialog, so the title alone cannot tell
                // them apart: the dialog and the main window are ruled out by their window IDs.
                for (XWindowId shown : visible_windows_of(program.pid))
                    if (shown != dialog && shown != main_window && x_window_name(shown) == save_dialog_title)
                        question = shown;
                return question != 0;
            },
            15s, 100ms);
        EXPECT_TRUE(asked) << "no question whether to replace " << path;
        if (!asked || !dismiss_with_key(question, "the replace question", evdev_return))
            return false;
    }
    return wait_until_gone(dialog, save_dialog_title);
}

std::string WindowsProgram::home_file(const std::string& name) const { return artefact("home/" + name); }

void WindowsProgram::start_program(const std::vector<std::string>& args, bool sound)
{
    // The arguments go through as given; program_file_name makes the Windows form of a path for
    // them.
    std::vector<std::string> command = {executable};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> argv = under_wine(command);
    std::filesystem::create_directories(artefact("home"));
    // An empty value disables a library as well: without mscoree and mshtml, Wine does not offer
    // to install Mono and Gecko, whose dialogs would get in the tests' way. With sound the whole
    // is "mscoree,mshtml=;winepulse.drv,wineoss.drv=d", which leaves ALSA.
    std::string overrides = "mscoree,mshtml=;" + (sound ? only_alsa : no_audio_driver);
    program = start_child(argv, {"HOME=" + artefact("home"), "WINEDLLOVERRIDES=" + overrides},
                          artefact("stdout.txt"), artefact("stderr.txt"));
    ASSERT_GT(program.pid, 0) << "cannot start " << argv[0];
}

// Looks a window up by "title" or "class". On failure view keeps its former content, so callers
// must go by the result.
bool WindowsProgram::inspect(const std::string& by, const std::string& name, WindowView& view)
{
    CommandResult printed = run_command(under_wine({environment("MO5_WIN_QUERY"), by, name}), inspect_timeout);
    if (printed.exit_code != 0)
        return false;
    view = parse_view(printed.out);
    return true;
}

bool WindowsProgram::post_to_main_window(unsigned message, unsigned long long wparam, unsigned long long lparam)
{
    CommandResult posted = run_command(under_wine({environment("MO5_WIN_QUERY"), "post", "MO5", std::to_string(message),
                                                   std::to_string(wparam), std::to_string(lparam)}),
                                       inspect_timeout);
    return posted.exit_code == 0;
}

std::string WindowsProgram::dialog_folder(const std::string& name)
{
    WindowView view;
    EXPECT_TRUE(inspect("title", name, view)) << "no window \"" << name << "\"";
    const WindowView::Child* folders = view.child_with_id(dialog_folders);
    EXPECT_NE(folders, nullptr) << "no folder list";
    // selected stays -1 when the list reports no selection. With three items only 0 to 2 pass,
    // which keeps the index below within the list.
    bool shown = folders != nullptr && folders->selected >= 0 && folders->selected < int(folders->items.size());
    EXPECT_TRUE(shown) << "the folder list shows no folder";
    return shown ? folders->items[folders->selected] : "";
}

bool WindowsProgram::set_control_text(const std::string& caption, int id, const std::string& text)
{
    CommandResult set = run_command(
        under_wine({environment("MO5_WIN_QUERY"), "set-text", caption, std::to_string(id), text}), inspect_timeout);
    return set.exit_code == 0;
}

bool WindowsProgram::main_window_answers()
{
    return run_command(under_wine({environment("MO5_WIN_QUERY"), "answers", "MO5"}), inspect_timeout).exit_code == 0;
}

std::vector<std::string> WindowsProgram::program_modules()
{
    return lines_of(run_command(under_wine({environment("MO5_WIN_QUERY"), "modules", "MO5"}), inspect_timeout).out);
}

bool WindowsProgram::wait_for_window(const std::string& caption, XWindowId& window, WindowView& view,
                                     std::chrono::milliseconds timeout)
{
    // Cleared first, because 0 is what later tells an ended program from a window found.
    window = 0;
    bool found = wait_until(
        [&] {
            // The program's end also stops the wait, so that a crash is reported at once and not
            // after the whole timeout.
            if (wait_child(program, 0ms))
                return true;
            for (XWindowId shown : visible_windows_of(program.pid))
                if (x_window_name(shown) == caption && inspect("title", caption, view)) {
                    window = shown;
                    return true;
                }
            return false;
        },
        timeout, 100ms);
    found = found && window != 0;
    EXPECT_TRUE(found) << "no window \"" << caption << "\" came" << exit_note();
    return found;
}

bool WindowsProgram::wait_for_main_window()
{
    if (!wait_for_window(expected_title, main_window, main_view))
        return false;
    // The window of that title is the program's main window, of class "MO5".
    WindowView by_class;
    // Looked up a second time by class, since the other queries find the main window by "MO5" and
    // not by its title.
    EXPECT_TRUE(inspect("class", "MO5", by_class)) << "no window of class MO5";
    EXPECT_EQ(by_class.title, expected_title);
    return true;
}

bool WindowsProgram::refresh_main_window()
{
    bool seen = inspect("class", "MO5", main_view);
    EXPECT_TRUE(seen) << "the main window is gone" << exit_note();
    return seen;
}

// A message box is a window of the program besides the main one with an OK button.
bool WindowsProgram::wait_for_message_box(MessageBoxView& box, std::chrono::milliseconds timeout)
{
    WindowView view;
    box = {};
    bool found = wait_until(
        [&] {
            if (wait_child(program, 0ms))
                return true;
            for (XWindowId shown : visible_windows_of(program.pid)) {
                if (shown == main_window)
                    continue;
                std::string caption = x_window_name(shown);
                // The query goes by title, so a window without a name cannot be looked up. One
                // without a button is not taken for a message box, and the search goes on.
                if (!caption.empty() && inspect("title", caption, view) && !view.texts_of("Button").empty()) {
                    box = {shown, caption, view.texts_of("Static"), view.texts_of("Button"), view.loaded_icons > 0};
                    return true;
                }
            }
            return false;
        },
        timeout, 100ms);
    // The wait also ends when the program does; box.window is then still 0 and the result is
    // false.
    found = found && box.window != 0;
    EXPECT_TRUE(found) << "no message box came" << exit_note();
    return found;
}

bool WindowsProgram::start_past_warnings(const std::vector<std::string>& args)
{
    start_program(args);
    // The steps depend on each other from left to right, and the first failure stops the chain.
    // Without sound the audio warning is expected, and the view is read again only after both
    // warnings are dismissed.
    return program.pid > 0 && wait_for_main_window() &&
           dismiss_startup_warnings({audio_open_failed, joystick_failed}) && refresh_main_window();
}

bool WindowsProgram::open_file_dialog(XWindowId& dialog, std::string& name)
{
    EXPECT_TRUE(focus_window(main_window)) << "cannot give the main window the focus";
    // The menu bar lies just above the client area: with the client at (100, 80) the click lands
    // at (112, 72). main_view must therefore be up to date if the window has moved.
    x_move_pointer(main_view.client.x + 12, main_view.client.y - 8);  // "File", left in the menu bar
    x_button(1, true);
    x_button(1, false);
    WindowView view;
    name = "Open";
    return wait_for_window(name, dialog, view);
}

void WindowsProgram::close_with_alt_f4() { press_accelerator(evdev_f4); }

void WindowsProgram::expect_fixed_size()
{
    ScreenRect outer;
    ASSERT_TRUE(x_window_rect(main_window, outer));
    int fixed_width = 0, fixed_height = 0;
    // The size hints must give one size as both minimum and maximum, and that size must be the one
    // the window has now.
    EXPECT_TRUE(x_fixed_size(main_window, fixed_width, fixed_height)) << "the window can be resized";
    EXPECT_EQ(fixed_width, outer.width);
    EXPECT_EQ(fixed_height, outer.height);
}
