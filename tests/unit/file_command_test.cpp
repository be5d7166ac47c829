#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "base/reports.h"
#include "host/events.h"
#include "host/file_command.h"
#include "host/machine_run.h"
#include "host/module_directory.h"
#include "host/program_entry.h"
#include "host/timers.h"
#include "mr5_fixture.h"
#include "test_reset.h"
#include "video/frame_buffer.h"

namespace {

struct FileCommandTest : ::testing::Test {
    TempDir dir;

    void SetUp() override
    {
        reset_for_test();
        open_audio();
        take_file_hold();  // as at program start
    }
    void TearDown() override { release_file_hold(); }

    // A snapshot whose program loops at 0x2000 with interrupts masked.
    std::string looping_snapshot()
    {
        Mr5Image image;
        image.memory[0x2000] = 0x20;  // BRA *
        image.memory[0x2001] = 0xFE;
        image.registers.cc = CC_I;
        image.registers.pc = 0x2000;
        return dir.write("loop.mr5", mr5_bytes(image));
    }
};

TEST_F(FileCommandTest, ModuleDirectoryKeepsItsFinalSeparator)
{
    struct PathCase {
        const char* program;
        const char* directory;
    };
    const PathCase cases[] = {
        {"/opt/mo5/bin/mo5", "/opt/mo5/bin/"}, {"/mo5", "/"}, {"mo5", ""},
        {"build/mo5", "build/"}, {"/a/b/", "/a/b/"}, {"", ""},
#ifdef _WIN32
        // A backslash or a drive's colon ends the directory too.
        {"C:\\emu\\x.exe", "C:\\emu\\"}, {"C:\\x.exe", "C:\\"}, {"C:x.exe", "C:"},
        {"Z:\\build\\bin/mo5.exe", "Z:\\build\\bin/"},
#else
        // Only '/' separates: a backslash or a colon is part of a name.
        {"/opt/a\\b", "/opt/"}, {"C:x", ""},
#endif
    };
    for (const PathCase& c : cases) {
        headless_set_program_path(c.program);
        EXPECT_EQ(module_directory(), c.directory) << c.program;
        enter_module_directory();
        EXPECT_EQ(headless_current_directory(), c.directory) << c.program;
    }
}

TEST_F(FileCommandTest, LoadResumesEmulationAndSound)
{
    headless_queue_dialog_path(looping_snapshot());
    frame_tick();
    EXPECT_EQ(instruction_count, 0);  // nothing runs before the first load

    on_file_command();
    EXPECT_EQ(headless_dialog_count(), 1);
    EXPECT_EQ(headless_last_dialog_directory(), "/opt/mo5/bin/");
    EXPECT_FALSE(emulation_busy());
    EXPECT_EQ(headless_audio_pause_count(), 1);
    EXPECT_EQ(headless_audio_restart_count(), 1);
    EXPECT_FALSE(headless_audio_paused());
    frame_tick();
    EXPECT_EQ(instruction_count, 5746);
    EXPECT_EQ(cpu.PC.w, 0x2000);
}

// A cancelled dialog leaves the machine frozen and silent, also when it was running.
TEST_F(FileCommandTest, CancelledDialogKeepsEverythingPaused)
{
    headless_queue_dialog_path(looping_snapshot());
    run_file_command();
    ASSERT_FALSE(emulation_busy());

    headless_queue_dialog_cancel();
    run_file_command();
    EXPECT_TRUE(emulation_busy());
    EXPECT_TRUE(headless_audio_paused());
    EXPECT_EQ(headless_audio_restart_count(), 1);
    instruction_count = -1;
    frame_tick();
    EXPECT_EQ(instruction_count, -1);
}

// The loader reports the file and returns 0: the command resumes, and the posted close
// ends the program.
TEST_F(FileCommandTest, UnopenableFileResumesAndCloses)
{
    headless_queue_dialog_path(dir.file("missing.mr5"));
    run_file_command();
    EXPECT_FALSE(emulation_busy());
    EXPECT_EQ(headless_audio_restart_count(), 1);
    EXPECT_TRUE(headless_fatal_reported());
    EXPECT_EQ(headless_close_request_count(), 1);
}

// With no audio device the command's pause and restart do nothing and the machine runs.
TEST_F(FileCommandTest, NoAudioDeviceStillLoads)
{
    headless_set_audio_available(false);
    open_audio();
    headless_queue_dialog_path(looping_snapshot());
    run_file_command();
    EXPECT_EQ(headless_audio_pause_count(), 0);
    EXPECT_EQ(headless_audio_restart_count(), 0);
    frame_tick();
    EXPECT_EQ(instruction_count, 5746);
}

std::atomic<bool> release_requested{false};

// A frame thread whose frame runs until release_requested; returns once the frame has
// claimed its hold.
std::thread start_held_frame()
{
    release_requested.store(false);
    std::atomic<bool> frame_claimed{false};
    std::thread frame_thread([&frame_claimed] {
        ASSERT_TRUE(claim_frame_hold());
        frame_claimed.store(true);
        while (!release_requested.load())
            std::this_thread::yield();
        release_frame_hold();
    });
    while (!frame_claimed.load())
        std::this_thread::yield();
    return frame_thread;
}

std::atomic<bool> dialog_ran_while_waiting{false};

void on_wait_for_frame()
{
    if (headless_dialog_count() != 0)
        dialog_ran_while_waiting.store(true);
    release_requested.store(true);
}

// A File command during a frame opens the dialog only after that frame has ended, and
// keeps the window thread's events flowing while it waits.
TEST_F(FileCommandTest, CommandWaitsForARunningFrame)
{
    release_file_hold();
    dialog_ran_while_waiting.store(false);
    std::thread frame_thread = start_held_frame();
    headless_set_pending_events_hook(on_wait_for_frame);
    headless_queue_dialog_cancel();

    run_file_command();
    frame_thread.join();
    EXPECT_GE(headless_pending_events_count(), 1);
    EXPECT_FALSE(dialog_ran_while_waiting.load());
    EXPECT_EQ(headless_dialog_count(), 1);
    EXPECT_TRUE(emulation_busy());
}

TEST_F(FileCommandTest, TimersFollowTheSettings)
{
    struct TimerCase {
        int32_t speed, refresh;
        int frame_ms, present_ms;
        int32_t per_sample;
    };
    const TimerCase cases[] = {{100, 10, 20, 100, 13}, {200, 25, 10, 40, 26}, {50, 1, 40, 1000, 6}};
    for (const TimerCase& c : cases) {
        settings.speed_percent = c.speed;
        settings.refresh_per_second = c.refresh;
        start_timers();
        EXPECT_TRUE(headless_frame_timer_running());
        EXPECT_EQ(headless_frame_timer_period_ms(), c.frame_ms);
        EXPECT_EQ(headless_frame_callback(), &frame_tick);
        EXPECT_TRUE(headless_present_timer_running());
        EXPECT_EQ(headless_present_timer_period_ms(), c.present_ms);
        EXPECT_EQ(instructions_per_sample, c.per_sample);
    }
}

// Failures at window creation are reported in order and the sequence goes on.
TEST_F(FileCommandTest, CreationSequenceReportsAndGoesOn)
{
    store_pixel(0, 0xFFFFFF);
    headless_set_audio_available(false);
    headless_set_joystick_available(1, false);
    headless_set_joystick_available(2, false);
    on_create();
    EXPECT_EQ(load_pixel(0), 0u);
    std::vector<HeadlessMessage> messages = headless_messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Audio device open failed");
    EXPECT_EQ(messages[1].text, "Can't initialize joystick");
    EXPECT_TRUE(headless_frame_timer_running());
    EXPECT_TRUE(headless_present_timer_running());
}

TEST_F(FileCommandTest, ProgramStartsWithTheDefaultWindow)
{
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(headless_current_directory(), "/opt/mo5/bin/");
    EXPECT_EQ(headless_window_client_width(), 672);
    EXPECT_EQ(headless_window_client_height(), 432);
    EXPECT_EQ(headless_window_title(), " Tarvik Pelvan Edition 2.1 - https://mo5.example.org");
    EXPECT_EQ(headless_frame_timer_period_ms(), 20);
    EXPECT_EQ(headless_present_timer_period_ms(), 100);
    EXPECT_TRUE(headless_audio_open());
    EXPECT_TRUE(headless_messages().empty());
}

TEST_F(FileCommandTest, ProgramWithoutWindowReportsAndReturns)
{
    struct WindowCase {
        bool registered, created;
        const char* report;
    };
    const WindowCase cases[] = {{false, true, "Window registration failed"}, {true, false, "Window creation failed"}};
    for (const WindowCase& c : cases) {
        reset_for_test();
        headless_set_window_registration_succeeds(c.registered);
        headless_set_window_creation_succeeds(c.created);
        EXPECT_EQ(run_program(), 0);
        std::vector<HeadlessMessage> messages = headless_messages();
        ASSERT_EQ(messages.size(), 1u) << c.report;
        EXPECT_EQ(messages[0].text, c.report);
        EXPECT_EQ(messages[0].kind, MessageKind::fatal);
        EXPECT_FALSE(headless_window_exists()) << c.report;
        EXPECT_FALSE(headless_frame_timer_running()) << c.report;
    }
}

// A fatal report's posted close reaches the release sequence through the event loop.
TEST_F(FileCommandTest, CloseRequestStopsTimersAndEndsTheLoop)
{
    ASSERT_TRUE(platform_create_main_window(672, 432, "t"));
    start_timers();
    report_fatal(string_paint_error);
    EXPECT_FALSE(headless_quit_called());
    platform_run_event_loop();
    EXPECT_TRUE(headless_quit_called());
    EXPECT_FALSE(headless_frame_timer_running());
    EXPECT_FALSE(headless_present_timer_running());
}

void close_while_waiting()
{
    on_close_request();
    release_requested.store(true);
}

// A close request that arrives while the File command works waits for it to finish.
TEST_F(FileCommandTest, CloseDuringTheCommandWaitsForIt)
{
    release_file_hold();
    start_timers();
    std::thread frame_thread = start_held_frame();
    headless_set_pending_events_hook(close_while_waiting);
    headless_queue_dialog_path(looping_snapshot());

    on_file_command();
    frame_thread.join();
    EXPECT_EQ(headless_dialog_count(), 1);
    EXPECT_EQ(cpu.PC.w, 0x2000);  // the load completed
    EXPECT_TRUE(headless_quit_called());
    EXPECT_FALSE(headless_frame_timer_running());
}

// A file named on the command line or dropped on the window goes through the same
// command as one chosen in the dialog, without the dialog.
TEST_F(FileCommandTest, NamedFileLoadsAsIfChosen)
{
    on_open_file(looping_snapshot());
    EXPECT_EQ(headless_dialog_count(), 0);
    EXPECT_FALSE(emulation_busy());
    EXPECT_EQ(headless_audio_pause_count(), 1);
    EXPECT_EQ(headless_audio_restart_count(), 1);
    frame_tick();
    EXPECT_EQ(instruction_count, 5746);
    EXPECT_EQ(cpu.PC.w, 0x2000);

    on_open_file(dir.file("missing.mr5"));
    std::vector<HeadlessMessage> messages = headless_messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, " Tarvik - Fatal error");
    EXPECT_EQ(messages[0].text, "MR5 file open error");
    EXPECT_EQ(headless_close_request_count(), 1);
    EXPECT_FALSE(emulation_busy());
}

TEST_F(FileCommandTest, ProgramLoadsTheNamedSnapshotOnceTheWindowIsUp)
{
    EXPECT_EQ(run_program(looping_snapshot()), 0);
    EXPECT_EQ(headless_dialog_count(), 0);
    EXPECT_EQ(headless_current_directory(), "/opt/mo5/bin/");
    EXPECT_TRUE(headless_messages().empty());
    frame_tick();
    EXPECT_EQ(cpu.PC.w, 0x2000);
    EXPECT_EQ(instruction_count, 5746);

    reset_for_test();
    take_file_hold();
    EXPECT_EQ(run_program(dir.file("missing.mr5")), 0);
    EXPECT_TRUE(headless_fatal_reported());
    EXPECT_TRUE(headless_quit_called());  // the posted close ended the loop
}

std::atomic<bool> command_left_running{true};

// What a test that ends in the middle of a File command leaves to the next one, which
// starts with the reset: a close deferred until the command ends. Once only: the wait
// polls again until the frame has ended.
void close_then_reset_while_waiting()
{
    if (release_requested.load())
        return;
    on_close_request();
    reset_emulator();
    command_left_running.store(machine_command_running());
    release_requested.store(true);
}

// The reset clears the host logic's own state too: no command running, no close
// deferred, which would otherwise end the loop when the command finishes.
TEST_F(FileCommandTest, ResetLeavesNoCommandOrDeferredClose)
{
    release_file_hold();
    std::thread frame_thread = start_held_frame();
    headless_set_pending_events_hook(close_then_reset_while_waiting);
    headless_queue_dialog_path(looping_snapshot());

    on_file_command();
    frame_thread.join();
    EXPECT_FALSE(command_left_running.load());
    EXPECT_FALSE(headless_quit_called());
}

void drop_while_waiting()
{
    on_open_file("/nonexistent/dropped.mr5");
    release_requested.store(true);
}

// A file dropped while the File command waits for its frame is ignored: the command
// is running.
TEST_F(FileCommandTest, DropDuringTheCommandIsIgnored)
{
    release_file_hold();
    std::thread frame_thread = start_held_frame();
    headless_set_pending_events_hook(drop_while_waiting);
    headless_queue_dialog_path(looping_snapshot());

    on_file_command();
    frame_thread.join();
    EXPECT_TRUE(headless_messages().empty());
    EXPECT_EQ(cpu.PC.w, 0x2000);
    EXPECT_EQ(headless_audio_pause_count(), 1);
}

// The window's two events reach the presentation: the tick copies the changed picture
// into the image and asks for it to be repainted; a paint shows the image, and only
// the image.
TEST_F(FileCommandTest, PresentationEventsCopyThePicture)
{
    clear_frame_buffer();
    store_pixel(frame_width + 1, 0x00FF00FFu);
    on_create();
    store_pixel(0, 0x0000FF00u);
    on_present_tick();
    std::vector<uint32_t> presented = headless_picture_image();
    ASSERT_EQ(presented.size(), static_cast<size_t>(frame_pixels));
    EXPECT_EQ(presented[0], 0x0000FF00u);
    EXPECT_EQ(presented[frame_width + 1], 0u) << "the creation clears the frame buffer";
    EXPECT_EQ(headless_repaint_request_count(), 1);

    store_pixel(1, 0x00FFFF00u);
    headless_expose();  // on_paint
    EXPECT_EQ(headless_window_picture(), presented);
    on_present_tick();
    headless_expose();
    EXPECT_EQ(headless_window_picture()[1], 0x00FFFF00u);
}

}  // namespace
