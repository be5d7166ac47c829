// The drop-downs after File as mo5.exe shows them: their check marks follow pause,
// speed and zoom, a cancelled File dialog leaves Pause checked, the machine's commands
// are greyed until a snapshot is loaded; and only the File command's number opens the
// dialog. Wine does not show one process's menus to another: the marks are read from
// the screen, the menus opened from the keyboard (F10, then the menu's letter).
#include "base/menu_commands.h"
#include "gui_programs.h"
#include "menu_view.h"
#include "windows_program.h"
#include "xdotool.h"

namespace {

constexpr int evdev_f10 = 68;
constexpr int evdev_m = 50;
constexpr int evdev_v = 47;
constexpr unsigned wm_command = 0x0111;
constexpr unsigned wm_syskeydown = 0x0104;
constexpr unsigned long long vk_p = 0x50;
constexpr unsigned file_command = 101;

// The menu and the place of the command's item in it, from the command table.
struct ItemPlace {
    int menu = -1;
    int index = -1;
};

ItemPlace place_of(Command command)
{
    for (int m = 0; m < command_menu_count; ++m)
        for (int i = 0; i < command_menus[m].item_count; ++i)
            if (command_menus[m].items[i].command == command)
                return {m, i};
    return {};
}

class Menus : public WindowsProgram {
protected:
    // The menu's items, read from the screen with the menu open (F10 and its letter,
    // which highlights its first item); closed again before the return.
    std::vector<MenuItemView> read_open_menu(int menu)
    {
        EXPECT_TRUE(focus_window(main_window)) << "cannot give the main window the focus";
        tap(evdev_f10);
        tap(menu == 0 ? evdev_m : evdev_v);
        XWindowId drop_down = 0;
        Picture shown;
        bool drawn = wait_until(
            [&] {
                for (XWindowId window : visible_windows_of(program.pid))
                    if (window != main_window)
                        drop_down = window;
                ScreenRect rect;
                if (drop_down == 0 || !x_window_rect(drop_down, rect))
                    return false;
                // Drawn once two pictures in a row are the same.
                Picture now = x_capture(rect);
                bool settled = differing_pixels(now, shown) == 0;
                shown = now;
                return settled;
            },
            10s, 100ms);
        EXPECT_TRUE(drawn) << "the menu " << command_menus[menu].title << " did not open";
        tap(evdev_escape);
        tap(evdev_escape);
        EXPECT_TRUE(drop_down == 0 || wait_until_gone(drop_down, "the menu"));
        std::vector<MenuItemView> items = drawn ? read_menu(shown) : std::vector<MenuItemView>{};
        EXPECT_EQ(items.size(), static_cast<size_t>(command_menus[menu].item_count))
            << "the menu's items were not found: " << keep(shown, "menu");
        if (items.size() != static_cast<size_t>(command_menus[menu].item_count))
            items.assign(command_menus[menu].item_count, MenuItemView{});
        return items;
    }

    // The commands whose items show a mark, in both menus.
    std::vector<Command> marked_commands()
    {
        std::vector<Command> marked;
        for (int m = 0; m < command_menu_count; ++m) {
            std::vector<MenuItemView> items = read_open_menu(m);
            for (int i = 0; i < command_menus[m].item_count; ++i)
                if (items[i].marked)
                    marked.push_back(command_menus[m].items[i].command);
        }
        return marked;
    }

    static void tap(int evdev_code)
    {
        x_key(evdev_code, true);
        x_key(evdev_code, false);
    }
};

TEST_F(Menus, TheMarksFollowPauseSpeedAndZoom)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
    EXPECT_EQ(marked_commands(), (std::vector<Command>{Command::speed_100, Command::zoom_2}));
    press_accelerator(evdev_p);
    EXPECT_EQ(marked_commands(), (std::vector<Command>{Command::pause, Command::speed_100, Command::zoom_2}));
    press_accelerator(evdev_1 + 2);
    EXPECT_EQ(marked_commands(), (std::vector<Command>{Command::pause, Command::speed_100, Command::zoom_3}));
    press_accelerator(evdev_p);
    EXPECT_EQ(marked_commands(), (std::vector<Command>{Command::speed_100, Command::zoom_3}));
}

TEST_F(Menus, ACancelledFileDialogLeavesPauseChecked)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
    XWindowId dialog = 0;
    std::string name;
    ASSERT_TRUE(open_file_dialog(dialog, name));
    ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_escape));
    ItemPlace pause = place_of(Command::pause);
    EXPECT_TRUE(read_open_menu(pause.menu)[pause.index].marked);
    press_accelerator(evdev_p);
    EXPECT_FALSE(read_open_menu(pause.menu)[pause.index].marked);
}

// Frames back to back run on a thread of their own, which pausing and the close stop.
TEST_F(Menus, UnlimitedSpeedIsMarkedRunsPausesAndEnds)
{
    ASSERT_TRUE(start_past_warnings({"--speed", "unlimited", program_file_name(gui_program("animation"))}));
    EXPECT_EQ(marked_commands(), (std::vector<Command>{Command::speed_unlimited, Command::zoom_2}));
    Picture first = area_picture();
    Picture seen;
    EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, first) > 0; }, seen))
        << "the animation does not run: " << keep(seen, "not-running");
    press_accelerator(evdev_p);
    Picture still;
    EXPECT_TRUE(wait_until_still(still));
    press_accelerator(evdev_p);
    EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, still) > 0; }, seen))
        << "the animation does not go on: " << keep(seen, "not-going-on");
    x_request_close(main_window);
    ASSERT_TRUE(wait_for_exit(15s)) << "the program still runs after the close request";
    EXPECT_EQ(program.exit_code, 0);
}

// Pause, the first item, is under the highlight: its colours say nothing.
TEST_F(Menus, TheMachineCommandsAreGreyedUntilASnapshotIsLoaded)
{
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "with a snapshot" : "without a snapshot");
        ASSERT_TRUE(start_past_warnings(loaded ? std::vector<std::string>{program_file_name(gui_program("animation"))}
                                               : std::vector<std::string>{}));
        std::vector<MenuItemView> machine = read_open_menu(place_of(Command::reset).menu);
        for (Command command : {Command::reset, Command::restart_snapshot, Command::save_snapshot})
            EXPECT_EQ(machine[place_of(command).index].greyed, !loaded) << menu_item(command).text;
        EXPECT_FALSE(machine[place_of(Command::speed_100).index].greyed);
        stop_child(program);
    }
}

// Any other number, the machine's or none, opens nothing. The messages are handled in
// the order they were posted: once the File command's dialog has come and gone, the
// others have been handled too.
TEST_F(Menus, OnlyTheFileCommandsNumberOpensTheDialog)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
    for (unsigned long long id : {0ull, 102ull, 109ull, 999ull, 0x10000ull | file_command})
        ASSERT_TRUE(post_to_main_window(wm_command, id, 0));
    XWindowId dialog = 0;
    WindowView view;
    ASSERT_TRUE(wait_for_window("Open", dialog, view));
    ASSERT_TRUE(dismiss_with_key(dialog, "Open", evdev_escape));
    bool another = wait_until([&] { return visible_windows_of(program.pid).size() > 1; }, 1500ms, 50ms);
    EXPECT_FALSE(another) << "another command opened a window";
}

// Held down, a key repeats its key-down message with the key's previous state (bit 30)
// set: Alt+P held pauses once, not on and off in turn. With Alt held for real, the
// repeat and then a fresh press are posted as the system would post them: the title
// ends paused only if the repeat gave no command.
TEST_F(Menus, AKeyHeldDownGivesOneCommand)
{
    ASSERT_TRUE(start_past_warnings({program_file_name(gui_program("animation"))}));
    constexpr unsigned long long alt_held = 1ull << 29;
    constexpr unsigned long long was_down = 1ull << 30;
    constexpr unsigned long long p_scan_code = 0x19ull << 16;
    press_key_in_main_window(evdev_left_alt, true);
    ASSERT_TRUE(main_window_answers());  // Alt is down in the window thread's key state
    ASSERT_TRUE(post_to_main_window(wm_syskeydown, vk_p, alt_held | was_down | p_scan_code | 1));
    ASSERT_TRUE(post_to_main_window(wm_syskeydown, vk_p, alt_held | p_scan_code | 1));
    std::string paused = expected_title + " [paused]";
    bool paused_once = wait_until([&] { return x_window_name(main_window) == paused; }, 10s);
    x_key(evdev_left_alt, false);
    EXPECT_TRUE(paused_once) << "the title is " << x_window_name(main_window);
    EXPECT_FALSE(wait_until([&] { return x_window_name(main_window) != paused; }, 1s)) << "paused, then not";
}

}  // namespace
