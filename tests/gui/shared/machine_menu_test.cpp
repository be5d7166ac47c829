// The Machine menu's commands through their accelerators: Pause and going on, Reset,
// Save snapshot and what the saved file holds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "gui_programs.h"
#include "program_under_test.h"
#include "run_mo5.h"

namespace {

using Clock = std::chrono::steady_clock;

class MachineMenu : public ProgramUnderTest {
protected:
    // Starts the program on the snapshot and waits until its picture moves.
    bool start_running(const std::string& snapshot)
    {
        if (!start_past_warnings({program_file_name(snapshot)}))
            return false;
        Picture first = area_picture();
        Picture seen;
        bool running = wait_for_picture([&](const Picture& p) { return differing_pixels(p, first) > 0; }, seen);
        EXPECT_TRUE(running) << "the machine does not run: " << keep(seen, "not-running");
        return running;
    }

    bool pause_and_hold(Picture& still)
    {
        press_accelerator(evdev_p);
        return wait_for_title(expected_title + " [paused]") && wait_until_still(still);
    }

    void expect_running_again(const Picture& still)
    {
        Picture seen;
        EXPECT_TRUE(wait_for_picture([&](const Picture& p) { return differing_pixels(p, still) > 0; }, seen))
            << "the machine does not go on: " << keep(seen, "after-going-on");
    }

    // The first frame count in [from, to] after which mo5-run's picture of the snapshot
    // is the window's; -1 when none is.
    int frames_showing(const std::string& snapshot, const Picture& window, int from, int to)
    {
        for (int frames = from < 0 ? 0 : from; frames <= to; ++frames)
            if (differing_pixels(window, expected_picture(snapshot, frames)) == 0)
                return frames;
        return -1;
    }

    const std::string animation = gui_program("animation");
};

TEST_F(MachineMenu, PauseHoldsThePictureAndGoingOnRunsAgain)
{
    ASSERT_TRUE(start_running(animation));
    Picture still;
    ASSERT_TRUE(pause_and_hold(still));
    press_accelerator(evdev_p);
    EXPECT_TRUE(wait_for_title(expected_title));
    expect_running_again(still);
}

// A cancelled File dialog freezes the machine as it always did, and shows it paused:
// Pause goes on.
TEST_F(MachineMenu, ACancelledDialogLeavesItPausedAndPauseGoesOn)
{
    ASSERT_TRUE(start_running(animation));
    XWindowId dialog = 0;
    std::string name;
    ASSERT_TRUE(open_file_dialog(dialog, name));
    ASSERT_TRUE(dismiss_with_key(dialog, name, evdev_escape));
    ASSERT_TRUE(wait_for_title(expected_title + " [paused]"));
    Picture still;
    ASSERT_TRUE(wait_until_still(still));
    press_accelerator(evdev_p);
    EXPECT_TRUE(wait_for_title(expected_title));
    expect_running_again(still);
}

// The demo's own monitor starts it again from the reset vector: paused a moment later,
// the window shows mo5-run's picture of the demo just loaded, that many frames on.
TEST_F(MachineMenu, ResetBringsTheDemosMonitorBack)
{
    const std::string demo = demo_snapshot();
    ASSERT_TRUE(start_running(demo));
    std::this_thread::sleep_for(3s);  // the demo well past its start: the frame count shows it
    press_accelerator(evdev_r);
    Clock::time_point reset_at = Clock::now();
    std::this_thread::sleep_for(1s);
    Picture still;
    ASSERT_TRUE(pause_and_hold(still));
    auto since_reset = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - reset_at);
    // The pause lands between the key and the paused title: at most that many frames.
    int most = static_cast<int>(since_reset.count() / 20) + 10;
    int frames = frames_showing(demo, still, 30, most);
    EXPECT_GE(frames, 0) << "the picture after the reset is none of the demo's first " << most
                         << " frames: " << keep(still, "after-reset");
}

// Saved while paused, the file is the machine as it stood: mo5-run shows its picture
// and, from it, runs on as from the original snapshot that many frames on. Saved again
// over it, once the user has agreed to replace it.
TEST_F(MachineMenu, SaveWritesTheMachineAsItStood)
{
    ASSERT_TRUE(start_running(animation));
    Picture still;
    ASSERT_TRUE(pause_and_hold(still));
    std::string saved = artefact("saved.mr5");
    press_accelerator(evdev_s);
    ASSERT_TRUE(answer_save_dialog(program_file_name(saved), false));
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(saved); }, 10s)) << "no file " << saved;
    EXPECT_TRUE(wait_for_title(expected_title + " [paused]")) << "the save ended the pause";

    EXPECT_EQ(differing_pixels(still, expected_picture(saved, 0)), 0)
        << "the saved picture is not the window's: " << keep(still, "window") << ", "
        << keep(expected_picture(saved, 0), "saved");
    // The count tells roughly how far the machine had run.
    RunResult counts = run_mo5({"-n", "100", "--peek", "0xFA0:2", animation});
    RunResult count_saved = run_mo5({"-n", "0", "--state", "--peek", "0xFA0:2", saved});
    std::string saved_state = count_saved.out.substr(0, count_saved.out.find('\n') + 1);
    unsigned high = 0, low = 0, high_100 = 0, low_100 = 0;
    ASSERT_EQ(std::sscanf(count_saved.out.c_str() + saved_state.size(), "0FA0: %x %x", &high, &low), 2)
        << count_saved.out;
    ASSERT_EQ(std::sscanf(counts.out.c_str(), "0FA0: %x %x", &high_100, &low_100), 2) << counts.out;
    int estimate = static_cast<int>((high * 256 + low) * 100 / (high_100 * 256 + low_100));
    int matching = -1;
    for (int frames = estimate - 3; frames <= estimate + 3 && matching < 0; ++frames) {
        RunResult original = run_mo5({"-n", std::to_string(frames), "--state", animation});
        if (frames >= 0 && original.out == saved_state)
            matching = frames;
    }
    ASSERT_GE(matching, 0) << "the saved registers (" << saved_state << ") are none of the original's near frame "
                           << estimate;
    EXPECT_EQ(differing_pixels(expected_picture(animation, matching), expected_picture(saved, 0)), 0);
    // Both run on alike.
    EXPECT_EQ(run_mo5({"-n", "25", "--state", saved}).out,
              run_mo5({"-n", std::to_string(matching + 25), "--state", animation}).out);

    std::string first = read_text_file(saved);
    press_accelerator(evdev_p);
    ASSERT_TRUE(wait_for_title(expected_title));
    expect_running_again(still);
    press_accelerator(evdev_s);
    ASSERT_TRUE(answer_save_dialog(program_file_name(saved), true));
    EXPECT_TRUE(wait_until([&] { return read_text_file(saved) != first; }, 10s)) << "the file was not replaced";
    EXPECT_TRUE(wait_for_title(expected_title)) << "the running machine did not go on after the save";
}

}  // namespace
