// The commands of the menus after File, carried out by the host logic on the headless
// platform: what each does to the machine, the timers, the sound, the window and the
// settings file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <filesystem>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/images_in_turn.h"
#include "base/menu_commands.h"
#include "host/commands.h"
#include "host/events.h"
#include "host/file_command.h"
#include "host/frame_hand_over.h"
#include "host/machine_commands.h"
#include "host/presentation.h"
#include "host/program_entry.h"
#include "host/settings_file.h"
#include "host/timers.h"
#include "frame_buffer_picture.h"
#include "machine/memory_map.h"
#include "machine/video_memory.h"
#include "mr5_fixture.h"
#include "scoped_environment.h"
#include "snapshot/snapshot_writer.h"
#include "test_reset.h"
#include "video/frame_buffer.h"
#include "video/png_encoder.h"
#include "video/screen_memory.h"

namespace {

const std::string title = " Tarvik Pelvan Edition 2.1 - https://mo5.example.org";

// A folder's mode keeps its owner out only where there are modes, and not for root.
bool folders_can_be_locked()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

void lock_folder(const std::string& path, bool locked)
{
#ifndef _WIN32
    ::chmod(path.c_str(), locked ? 0555 : 0755);
#else
    (void)path;
    (void)locked;
#endif
}

std::string file_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct DesktopCommands : ::testing::Test {
    TempDir dir;
    ScopedEnvironment environment;

    void SetUp() override
    {
        reset_for_test();
        take_file_hold();  // as at program start
        environment.set("XDG_CONFIG_HOME", dir.file("config"));
        environment.set("APPDATA", dir.file("config"));
    }
    void TearDown() override { release_file_hold(); }

    // The program up with the snapshot loaded, as the command line would have it.
    void start(const std::string& snapshot, const DesktopOptions& options = {})
    {
        ASSERT_EQ(run_program(snapshot, options), 0);
        ASSERT_FALSE(headless_fatal_reported());
    }

    // A program that loops at 0x2000, its reset vector at 0x3000.
    std::string looping_snapshot(const std::string& name = "loop.mr5", uint8_t marker = 0x11)
    {
        Mr5Image image;
        image.memory[0x2000] = 0x20;  // BRA *
        image.memory[0x2001] = 0xFE;
        image.memory[0x3000] = 0x20;
        image.memory[0x3001] = 0xFE;
        image.memory[0x4000] = marker;
        image.memory[0xFFFE] = 0x30;
        image.memory[0xFFFF] = 0x00;
        image.registers.cc = CC_I;
        image.registers.pc = 0x2000;
        return dir.write(name, mr5_bytes(image));
    }

    // The machine's screen as it is now, drawn from its memory.
    static std::vector<uint32_t> screen_drawn_now()
    {
        auto screen = std::make_unique<ScreenMemory>();
        copy_screen_memory(*screen);
        std::vector<uint32_t> picture(frame_pixels);
        draw_screen_memory(picture.data(), nullptr, *screen);
        return picture;
    }

    bool frame_runs()
    {
        instruction_count = -1;
        frame_tick();
        return instruction_count > 0;
    }
};

TEST(MenuCommands, EveryCommandHasOneItemAndTheKeysChooseOneEach)
{
    std::set<int> listed;
    std::set<char> keys;
    for (const Menu& menu : command_menus)
        for (int i = 0; i < menu.item_count; ++i) {
            const MenuItem& item = menu.items[i];
            EXPECT_TRUE(listed.insert(static_cast<int>(item.command)).second) << item.text;
            EXPECT_NE(std::string(item.text).find('_'), std::string::npos) << item.text << " has no mnemonic";
            if (item.accelerator != no_accelerator) {
                EXPECT_TRUE(keys.insert(item.accelerator).second) << item.text;
            }
        }
    EXPECT_EQ(static_cast<int>(listed.size()), command_count);
    struct KeyCase {
        char key;
        bool chooses;
        Command command;
    };
    const KeyCase cases[] = {{'P', true, Command::pause},          {'p', true, Command::pause},
                             {'R', true, Command::reset},          {'L', true, Command::restart_snapshot},
                             {'S', true, Command::save_snapshot},  {'C', true, Command::screenshot},
                             {'3', true, Command::zoom_3},         {enter_accelerator, true, Command::full_screen},
                             {'F', false, Command::pause},         {'M', false, Command::pause},
                             {'V', false, Command::pause},         {no_accelerator, false, Command::pause}};
    for (const KeyCase& c : cases) {
        Command command = Command::reset;
        EXPECT_EQ(command_for_accelerator(c.key, command), c.chooses) << c.key;
        if (c.chooses) {
            EXPECT_EQ(command, c.command) << c.key;
        }
    }
    EXPECT_EQ(accelerator_label('P'), "Alt+P");
    EXPECT_EQ(accelerator_label(enter_accelerator), "Alt+Enter");
    EXPECT_EQ(accelerator_label(no_accelerator), "");
}

TEST_F(DesktopCommands, TheWindowStartsWithTheSettingsStates)
{
    start("");
    for (Command command : {Command::pause, Command::reset, Command::restart_snapshot, Command::save_snapshot})
        EXPECT_FALSE(headless_menu_enabled(command)) << "before a snapshot, command " << static_cast<int>(command);
    EXPECT_TRUE(headless_menu_checked(Command::speed_100));
    EXPECT_TRUE(headless_menu_checked(Command::zoom_2));
    for (Command command : {Command::pause, Command::speed_200, Command::speed_unlimited, Command::zoom_1,
                            Command::full_screen, Command::smooth_picture})
        EXPECT_FALSE(headless_menu_checked(command)) << static_cast<int>(command);
    EXPECT_EQ(headless_window_title(), title);

    // Before a snapshot the machine commands change nothing.
    for (Command command : {Command::pause, Command::reset, Command::restart_snapshot, Command::save_snapshot})
        on_command(command);
    EXPECT_TRUE(emulation_busy());
    EXPECT_EQ(headless_save_dialog_count(), 0);
    EXPECT_EQ(headless_dialog_count(), 0);
    EXPECT_EQ(headless_window_title(), title);
}

TEST_F(DesktopCommands, PauseHoldsFramesAndSoundAndGoesOn)
{
    start(looping_snapshot());
    EXPECT_TRUE(headless_menu_enabled(Command::pause));
    int restarts = headless_audio_restart_count();
    on_command(Command::pause);
    EXPECT_FALSE(frame_runs());
    EXPECT_TRUE(headless_audio_paused());
    EXPECT_TRUE(headless_menu_checked(Command::pause));
    EXPECT_EQ(headless_window_title(), title + " [paused]");
    on_command(Command::pause);
    EXPECT_TRUE(frame_runs());
    EXPECT_FALSE(headless_audio_paused());
    EXPECT_EQ(headless_audio_restart_count(), restarts + 1);
    EXPECT_FALSE(headless_menu_checked(Command::pause));
    EXPECT_EQ(headless_window_title(), title);
}

// A cancelled File dialog leaves a running machine paused, shown as such, and Pause
// goes on; before any snapshot a cancel leaves nothing to go on with.
TEST_F(DesktopCommands, ACancelledDialogIsAPauseOverALoadedMachine)
{
    start("");
    headless_queue_dialog_cancel();
    on_file_command();
    EXPECT_FALSE(headless_menu_checked(Command::pause));
    EXPECT_EQ(headless_window_title(), title);

    headless_queue_dialog_path(looping_snapshot());
    on_file_command();
    headless_queue_dialog_cancel();
    on_file_command();
    EXPECT_FALSE(frame_runs());
    EXPECT_TRUE(headless_menu_checked(Command::pause));
    EXPECT_EQ(headless_window_title(), title + " [paused]");
    on_command(Command::pause);
    EXPECT_TRUE(frame_runs());
    EXPECT_FALSE(headless_audio_paused());
}

TEST_F(DesktopCommands, ResetRunsFromTheVectorAndKeepsAPause)
{
    start(looping_snapshot());
    ASSERT_TRUE(frame_runs());
    EXPECT_EQ(cpu.PC.w, 0x2000);
    on_command(Command::reset);
    EXPECT_EQ(cpu.PC.w, 0x3000);
    EXPECT_TRUE(frame_runs());

    on_command(Command::pause);
    cpu.PC.w = 0x2000;
    on_command(Command::reset);
    EXPECT_EQ(cpu.PC.w, 0x3000);
    EXPECT_FALSE(frame_runs()) << "the reset ended the pause";
}

TEST_F(DesktopCommands, RestartLoadsTheLastSnapshotAgain)
{
    start(looping_snapshot());
    mem_write(0x4000, 0x99);
    on_command(Command::restart_snapshot);
    EXPECT_EQ(mem_read(0x4000), 0x11);
    EXPECT_EQ(headless_dialog_count(), 0);
    EXPECT_TRUE(frame_runs());
}

// The dialog offers the last snapshot's folder and name; the file is the machine as it
// stood when the command was chosen, and a failure is a warning that names the file,
// the old one left as it was.
TEST_F(DesktopCommands, SaveWritesTheMachineOrWarns)
{
    std::string loaded = looping_snapshot("game.mr5");
    start(loaded);
    ASSERT_TRUE(frame_runs());
    std::string saved = dir.file("saved.mr5");
    headless_queue_save_dialog_path(saved);
    std::vector<uint8_t> before = snapshot_bytes();
    on_command(Command::save_snapshot);
    EXPECT_EQ(headless_last_save_dialog_directory(), loaded.substr(0, loaded.size() - 8));
    EXPECT_EQ(headless_last_save_dialog_name(), "game.mr5");
    std::ifstream file(saved, std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, before);
    EXPECT_TRUE(headless_messages().empty());
    EXPECT_TRUE(frame_runs()) << "the save left the machine held";
    EXPECT_FALSE(headless_audio_paused());

    std::string old_bytes = "old";
    dir.write("old.mr5", std::vector<uint8_t>(old_bytes.begin(), old_bytes.end()));
    struct FailureCase {
        const char* what;
        std::string path;
        std::string reason;
    };
#ifdef _WIN32
    const std::string no_such_folder;  // the system's words, which Wine puts its own way
#else
    const std::string no_such_folder = "No such file or directory";
#endif
    std::vector<FailureCase> cases = {{"a folder that does not exist", dir.file("missing/x.mr5"), no_such_folder},
                                      {"a folder in place of the file", dir.path.string(), ""}};
    if (folders_can_be_locked()) {
        std::filesystem::create_directories(dir.file("locked"));
        dir.write("locked/old.mr5", std::vector<uint8_t>(old_bytes.begin(), old_bytes.end()));
        lock_folder(dir.file("locked"), true);
        cases.push_back({"a read-only folder", dir.file("locked/old.mr5"), "Permission denied"});
    }
    for (const FailureCase& c : cases) {
        headless_clear_messages();
        headless_queue_save_dialog_path(c.path);
        on_command(Command::save_snapshot);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].caption, " Tarvik - Warning") << c.what;
        EXPECT_EQ(messages[0].kind, MessageKind::warning) << c.what;
        EXPECT_EQ(messages[0].text.rfind("Cannot save " + c.path + ": " + c.reason, 0), 0u) << messages[0].text;
        EXPECT_TRUE(frame_runs()) << c.what;
    }
    lock_folder(dir.file("locked"), false);
    EXPECT_EQ(file_text(dir.file("old.mr5")), old_bytes);

    headless_clear_messages();
    headless_queue_save_dialog_cancel();
    on_command(Command::save_snapshot);
    EXPECT_TRUE(headless_messages().empty());
    EXPECT_TRUE(frame_runs());
}

TEST_F(DesktopCommands, SpeedSetsTheTimersTheSoundAndTheFile)
{
    start(looping_snapshot());
    struct SpeedCase {
        Command command;
        int period_ms;
        bool silent;
        const char* remembered;
    };
    const SpeedCase cases[] = {{Command::speed_200, 10, false, "speed=200"},
                               {Command::speed_unlimited, 0, true, "speed=unlimited"},
                               {Command::speed_400, 5, false, "speed=400"},
                               {Command::speed_100, 20, false, "speed=100"}};
    for (const SpeedCase& c : cases) {
        on_command(c.command);
        EXPECT_EQ(headless_frame_timer_period_ms(), c.period_ms) << c.remembered;
        EXPECT_EQ(headless_audio_paused(), c.silent) << c.remembered;
        for (const Command other : {Command::speed_100, Command::speed_200, Command::speed_400, Command::speed_unlimited})
            EXPECT_EQ(headless_menu_checked(other), other == c.command) << c.remembered;
        EXPECT_NE(file_text(settings_file_path()).find(std::string(c.remembered) + "\n"),
                  std::string::npos)
            << c.remembered;
    }
    // Unlimited keeps a speed's sample rate, and paused it still plays nothing.
    on_command(Command::speed_unlimited);
    EXPECT_EQ(instructions_per_sample, 13);
    on_command(Command::pause);
    on_command(Command::pause);
    EXPECT_TRUE(headless_audio_paused());
    EXPECT_TRUE(frame_runs());
}

TEST_F(DesktopCommands, ZoomAndFullScreenPlaceThePictureAndThePen)
{
    start(looping_snapshot());
    on_command(Command::zoom_3);
    EXPECT_EQ(headless_window_client_width(), 1008);
    EXPECT_EQ(headless_window_client_height(), 648);
    EXPECT_TRUE(headless_menu_checked(Command::zoom_3));
    EXPECT_FALSE(headless_menu_checked(Command::zoom_2));
    PicturePlacement placement = picture_placement();
    EXPECT_EQ(placement.left, 0);
    EXPECT_EQ(placement.zoom_x, 3);
    on_mouse_move(3 * 100 + 2, 3 * 50 + 2);
    EXPECT_EQ(light_pen.mouse_x.load(), 100u);
    EXPECT_EQ(light_pen.mouse_y.load(), 50u);

    headless_set_monitor_size(1920, 1080);
    on_command(Command::full_screen);
    EXPECT_TRUE(headless_full_screen());
    EXPECT_TRUE(headless_menu_checked(Command::full_screen));
    placement = picture_placement();  // 1920 / 336 = 5, 1080 / 216 = 5
    EXPECT_EQ(placement.zoom_x, 5);
    EXPECT_EQ(placement.left, (1920 - 5 * 336) / 2);
    EXPECT_EQ(placement.top, 0);
    headless_expose();
    EXPECT_EQ(headless_paint_left(), 120);
    EXPECT_EQ(headless_paint_zoom_y(), 5);
    on_mouse_move(120 + 5 * 200 + 4, 5 * 100);
    EXPECT_EQ(light_pen.mouse_x.load(), 200u);
    EXPECT_EQ(light_pen.mouse_y.load(), 100u);
    on_mouse_move(119, 600);  // on the black: the pen stays
    on_mouse_move(120 + 5 * 336, 600);
    EXPECT_EQ(light_pen.mouse_x.load(), 200u);

    // A zoom chosen in full screen is the window's once full screen is left.
    on_command(Command::zoom_1);
    EXPECT_EQ(picture_placement().zoom_x, 5);
    on_command(Command::full_screen);
    EXPECT_FALSE(headless_full_screen());
    EXPECT_EQ(headless_window_client_width(), 336);
    EXPECT_EQ(headless_window_client_height(), 216);
    EXPECT_EQ(picture_placement().zoom_x, 1);
    EXPECT_NE(file_text(settings_file_path()).find("zoom=1\n"), std::string::npos);
}

// The options of the command line are this run's, and the file stays as it was until a
// menu changes one; then only that one is the menu's.
TEST_F(DesktopCommands, TheCommandLineOverridesTheFileForOneRun)
{
    std::string path = settings_file_path();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string text = "zoom=3\nspeed=200\nsmooth_picture=1\nwarn_missing_joystick=0\n";
    std::ofstream(path, std::ios::binary) << text;
    headless_set_joystick_available(1, false);
    headless_set_joystick_available(2, false);
    DesktopOptions options;
    options.zoom = 1;
    options.unlimited_speed = true;
    options.full_screen = true;
    start(looping_snapshot(), options);
    EXPECT_TRUE(headless_messages().empty()) << "the joystick warning came";
    EXPECT_TRUE(headless_full_screen());
    EXPECT_EQ(headless_frame_timer_period_ms(), 0);
    EXPECT_EQ(headless_frame_callback() == &frame_tick, false);
    EXPECT_EQ(headless_present_timer_period_ms(), 10) << "unlimited speed's smooth picture";
    EXPECT_EQ(file_text(path), text);
    on_command(Command::smooth_picture);
    EXPECT_EQ(headless_present_timer_period_ms(), 100);
    std::string written = file_text(path);
    for (const char* line : {"\nzoom=3\n", "\nsmooth_picture=0\n", "\nspeed=200\n", "\nwarn_missing_joystick=0\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " not in:\n" << written;
}

#ifndef _WIN32
// The pictures folder as the XDG user folders name it (Windows has its known folder).
TEST_F(DesktopCommands, ScreenshotShowsItsNameForAMomentOrWarns)
{
    std::string pictures = dir.file("pictures");
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(dir.file("config"));
    std::string dirs = "XDG_PICTURES_DIR=\"" + pictures + "\"\n";
    dir.write("config/user-dirs.dirs", std::vector<uint8_t>(dirs.begin(), dirs.end()));
    start(looping_snapshot());
    on_command(Command::screenshot);
    std::string shown = headless_window_title();
    ASSERT_EQ(shown.rfind(title + " - mo5-", 0), 0u) << shown;
    std::string name = shown.substr(title.size() + 3);
    EXPECT_TRUE(std::filesystem::exists(pictures + "/" + name)) << name;
    on_present_tick();
    EXPECT_EQ(headless_window_title(), shown) << "the name went at once";

    if (folders_can_be_locked()) {
        lock_folder(pictures, true);
        on_command(Command::screenshot);
        lock_folder(pictures, false);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text.rfind("Cannot save the screenshot " + pictures + "/mo5-", 0), 0u)
            << messages[0].text;
    }
}

#endif

// The frame thread hands over each finished frame; the window thread takes the newest,
// whole, however the two threads meet (the ThreadSanitizer build runs this).
TEST_F(DesktopCommands, TheHandOverGivesWholeFramesOnly)
{
    on_open_file(looping_snapshot());
    EXPECT_EQ(take_handed_over_frame(), nullptr);
    std::atomic<bool> stop{false};
    // Frame n fills the pixel plane with its low byte and the colour plane with its high
    // byte, as the frame thread alone may write them.
    std::thread frame_thread([&] {
        for (unsigned frame = 1; !stop.load(std::memory_order_relaxed) && frame < 0x10000; ++frame) {
            std::memset(machine.ram, frame & 0xFF, displayed_video_bytes);
            std::memset(machine.colour_plane, frame >> 8, displayed_video_bytes);
            frame_tick_handing_over();
        }
    });
    auto frame_number = [](const ScreenMemory& screen, int offset) { return screen.colours[offset] << 8 | screen.pixels[offset]; };
    int whole = 0;
    int last = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (whole < 200 && std::chrono::steady_clock::now() < end) {
        const ScreenMemory* taken = take_handed_over_frame();
        if (taken == nullptr)
            continue;
        ++whole;
        for (int offset = 0; offset < displayed_video_bytes; ++offset)
            ASSERT_EQ(frame_number(*taken, offset), frame_number(*taken, 0)) << "a picture of two frames, at byte " << offset;
        EXPECT_GT(frame_number(*taken, 0), last) << "an older frame after a newer one";
        last = frame_number(*taken, 0);
    }
    stop.store(true);
    frame_thread.join();
    EXPECT_EQ(whole, 200);
    const ScreenMemory* newest = take_handed_over_frame();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->pixels[0], machine.ram[0]) << "the last frame is not the one taken last";
    EXPECT_EQ(newest->colours[0], machine.colour_plane[0]) << "the last frame is not the one taken last";
    EXPECT_EQ(take_handed_over_frame(), nullptr) << "a frame taken twice";
}

// Up to 400 % each frame handed over wakes the window thread, one wake on its way at a
// time; at unlimited speed the tick alone shows the frames.
TEST_F(DesktopCommands, AHandedOverFrameWakesTheWindowThreadOnce)
{
    struct SpeedCase {
        Command command;
        int wakes_for_three_frames;
        int present_period_ms;
    };
    const SpeedCase cases[] = {{Command::speed_100, 1, 100}, {Command::speed_400, 1, 100}, {Command::speed_unlimited, 0, 10}};
    start(looping_snapshot(), DesktopOptions{.smooth_picture = true});
    for (const SpeedCase& c : cases) {
        on_command(c.command);
        SCOPED_TRACE(headless_present_timer_period_ms());
        EXPECT_EQ(headless_present_timer_period_ms(), c.present_period_ms);
        present_frame();
        int wakes = headless_present_wake_count();
        for (int frame = 0; frame < 3; ++frame)
            frame_tick_handing_over();
        EXPECT_EQ(headless_present_wake_count(), wakes + c.wakes_for_three_frames) << "before the take";
        present_frame();
        frame_tick_handing_over();
        EXPECT_EQ(headless_present_wake_count(), wakes + 2 * c.wakes_for_three_frames) << "after the take";
    }
}

// With the smooth picture each finished frame is shown, but a frame the same as the one
// shown is neither copied nor painted again: a still picture costs what it costs
// without the smooth picture.
// The platform's image copied into (as on Windows), drawn into straight (X without
// shared images), or images drawn into in turn (X).
struct SmoothPicture : DesktopCommands, ::testing::WithParamInterface<int> {
    void SetUp() override
    {
        DesktopCommands::SetUp();
        headless_offer_picture_pixels(GetParam());
    }
};

TEST_P(SmoothPicture, OnlyAChangedFrameIsDrawnAndRepainted)
{
    start(looping_snapshot(), DesktopOptions{.smooth_picture = true});
    frame_tick_handing_over();
    present_frame();
    EXPECT_EQ(headless_picture_image(), screen_drawn_now()) << "the first frame";
    const int copies = headless_picture_copy_count();
    const int repaints = headless_repaint_request_count();
    for (int frame = 0; frame < 3; ++frame) {
        frame_tick_handing_over();
        present_frame();
    }
    EXPECT_EQ(headless_picture_copy_count(), copies) << "a still frame copied again";
    EXPECT_EQ(headless_repaint_request_count(), repaints) << "a still frame painted again";

    mem_write(0x0000, 0x0F);  // eight pixels of the screen's first row: four of them change
    mem_write(0x0028 * 3, 0x0F);  // and of its fourth row
    frame_tick_handing_over();
    present_frame();
    EXPECT_EQ(headless_picture_copy_count(), copies + 1);
    if (GetParam() <= 1) {  // from the picture shown, not from one drawn earlier
        EXPECT_EQ(headless_picture_copied_rows().first, border_size);
        EXPECT_EQ(headless_picture_copied_rows().count, 4);
    }
    EXPECT_EQ(headless_repaint_request_count(), repaints + 1);
    EXPECT_EQ(headless_picture_image(), screen_drawn_now()) << "the image is not the last frame";
    present_frame();
    EXPECT_EQ(headless_picture_copy_count(), copies + 1) << "a tick with no new frame copied";
    EXPECT_EQ(headless_picture_image(), screen_drawn_now()) << "a tick with no new frame";
}

// Turned on, then off over a screen that went back to what it was before: the
// picture is the screen's each time.
TEST_P(SmoothPicture, OnAndOffShowsTheScreenEachTime)
{
    start(looping_snapshot());
    present_frame();
    const std::vector<uint32_t> first = screen_drawn_now();
    EXPECT_EQ(headless_picture_image(), first);
    on_command(Command::smooth_picture);
    const uint8_t kept = mem_read(0x0100);
    mem_write(0x0100, static_cast<uint8_t>(kept ^ 0xFF));
    frame_tick_handing_over();
    present_frame();
    EXPECT_EQ(headless_picture_image(), screen_drawn_now()) << "with the smooth picture";
    mem_write(0x0100, kept);
    on_command(Command::smooth_picture);
    present_frame();
    EXPECT_EQ(headless_picture_image(), first) << "without it again";
}

// Each image in turn is drawn only where the picture it holds, from as many drawings
// before as there are images, differs from the new one.
TEST_F(DesktopCommands, ImagesInTurnAreDrawnFromThePictureEachHolds)
{
    const int images = most_images_in_turn;
    ASSERT_GT(images, 1);
    headless_offer_picture_pixels(images);
    start(looping_snapshot(), DesktopOptions{.smooth_picture = true});
    for (int frame = 1; frame <= 7; ++frame) {
        SCOPED_TRACE(frame);
        mem_write(static_cast<uint16_t>(40 * 10 * frame), static_cast<uint8_t>(frame));  // line 10 x frame
        frame_tick_handing_over();
        present_frame();
        EXPECT_EQ(headless_picture_image(), screen_drawn_now());
        if (frame > images) {  // the image held no line from 10 x (frame - images + 1) on
            EXPECT_EQ(headless_picture_copied_rows().first, border_size + 10 * (frame - images + 1));
            EXPECT_EQ(headless_picture_copied_rows().count, 10 * (images - 1) + 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopCommands, SmoothPicture, ::testing::Values(0, 1, most_images_in_turn),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Copied")
                                                    : "DrawnIn" + std::to_string(info.param) + "Images";
                         });

// With the smooth picture the frame thread draws no frame buffer, which no one shows:
// the screenshot is drawn from the memory, and the frame buffer is drawn whole again
// once the smooth picture is turned off.
TEST_F(DesktopCommands, TheFrameBufferIsDrawnOnlyWithoutTheSmoothPicture)
{
    start(looping_snapshot(), DesktopOptions{.smooth_picture = true});
    const std::vector<uint32_t> before = frame_buffer_picture();
    mem_write(0xA7C2, 0x04);  // port A's data register
    mem_write(0xA7C0, 0x0B);  // the pixel plane mapped, a border of colour 5
    mem_write(0x0000, 0xF0);
    mem_write(0x1F3F, 0x0F);
    frame_tick_handing_over();
    const std::vector<uint32_t> screen = screen_drawn_now();
    ASSERT_NE(screen[0], before[0]) << "the border kept its colour";
    EXPECT_EQ(frame_buffer_picture(), before) << "the frame thread drew a frame buffer no one shows";
#ifndef _WIN32
    std::string pictures = dir.file("pictures");
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(dir.file("config"));
    std::string dirs = "XDG_PICTURES_DIR=\"" + pictures + "\"\n";
    dir.write("config/user-dirs.dirs", std::vector<uint8_t>(dirs.begin(), dirs.end()));
    on_command(Command::screenshot);
    std::string name = headless_window_title().substr(title.size() + 3);
    const std::vector<uint8_t> png = encode_png_rgb(screen.data(), frame_width, frame_height);
    EXPECT_EQ(file_text(pictures + "/" + name), std::string(png.begin(), png.end())) << "the screenshot is not the screen";
#endif
    on_command(Command::smooth_picture);
    EXPECT_EQ(frame_buffer_picture(), screen) << "the frame buffer was not drawn again";
    mem_write(0x0001, 0xFF);
    EXPECT_EQ(frame_buffer_picture(), screen_drawn_now()) << "a store after it was not drawn";
}

}  // namespace
