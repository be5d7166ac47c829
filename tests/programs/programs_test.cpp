// The test programs of this directory, assembled at build time, run through mo5-run.
// Each checks one behaviour of the machine from the program's side: the program
// exercises the hardware and keeps what it saw at $2000, which the test reads back
// (or the picture, the samples, the exit status). The test names say what is expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png_reader.h"
#include "run_mo5.h"
#include "test_machine.h"
#include "wav_reader.h"

namespace {

std::string program(const std::string& name) { return std::string(MO5_PROGRAMS_DIR) + "/" + name + ".mr5"; }

// Runs the program for a number of frames with an input script (empty: none).
RunResult run_program(const std::string& name, int frames, const std::string& script,
                      std::vector<std::string> args, const TempDir& dir)
{
    std::vector<std::string> all = {"-n", std::to_string(frames)};
    if (!script.empty())
        all.insert(all.end(), {"--input", write_text(dir, "script.txt", script)});
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(program(name));
    return run_mo5(all);
}

TEST(Programs, keyboard_scan_reads_pressed_key_as_bit7_clear)
{
    TempDir dir;
    RunResult run = run_program("keyboard_scan", 5, "1 key 0x1E down   # A, MO5 key 43\n3 key 0x1E up\n",
                                {"--peek", "0x2000:5"}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // key 43 out as 43 * 2 = $56: released $D6, pressed $56; key 0 meanwhile $80
    EXPECT_EQ(run.out, "2000: D6 56 80 D6 AA\n");
}

TEST(Programs, port_a_bit0_switches_the_plane_and_bits_1_to_4_paint_the_border)
{
    TempDir dir;
    std::string png = dir.file("screen.png");
    RunResult run = run_program("video_planes", 2, "", {"--peek", "0x2000:4", "--screenshot", png}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // pixel byte, colour byte, pixel byte, port A with bit 7 read as 1
    EXPECT_EQ(run.out, "2000: F0 41 F0 9B\n");
    RgbImage image;
    ASSERT_TRUE(read_rgb_png(png, image));
    const uint32_t blue = 0x0000FF, red = 0xFF0000, light_magenta = 0xFF7FFF;
    for (int x = 8; x < 12; ++x)
        EXPECT_EQ(image.pixel(x, 8), blue) << x;
    for (int x = 12; x < 16; ++x)
        EXPECT_EQ(image.pixel(x, 8), red) << x;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{335, 215}, std::pair{7, 100}, std::pair{328, 100}})
        EXPECT_EQ(image.pixel(x, y), light_magenta) << x << "," << y;
}

TEST(Programs, a7e7_bit7_sets_from_instruction_2400_of_the_frame)
{
    TempDir dir;
    RunResult run = run_program("frame_timing", 3, "", {"--peek", "0x2000:4"}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // instruction 2: stored $20 with bit 5 cleared; the loop's reads at 5 + 3k turn at
    // k = 799 (instruction 2402; 2399 still low), with X = 800 = $0320
    EXPECT_EQ(run.out, "2000: 00 A0 03 20\n");
}

TEST(Programs, irq_comes_once_a_frame_and_never_while_I_is_set)
{
    TempDir dir;
    // the IRQ ending frame n runs its handler in frame n + 1
    RunResult three = run_program("frame_irq", 3, "", {"--peek", "0x2000:2"}, dir);
    ASSERT_EQ(three.exit_code, 0) << three.err;
    EXPECT_EQ(three.out, "2000: 00 02\n");
    RunResult thirty = run_program("frame_irq", 30, "", {"--peek", "0x2000:2", "--state"}, dir);
    ASSERT_EQ(thirty.exit_code, 0) << thirty.err;
    // masked after the fifth: still 5 at the end, I set (CC $D4: the RTI restored E),
    // the idle loop at $C017 running
    EXPECT_EQ(thirty.out, "A=00 B=05 CC=D4 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C017\n2000: 00 05\n");
}

TEST(Programs, light_pen_traps_answer_button_and_position_or_ffff_off_the_screen)
{
    TempDir dir;
    RunResult run = run_program("light_pen", 5,
                                "1 mouse 16 16        # the first screen pixel\n"
                                "1 button down\n"
                                "2 mouse 655 415      # the last one\n"
                                "2 button up\n"
                                "3 mouse 15 100       # in the left border\n"
                                "4 mouse 100 416      # in the bottom border\n"
                                "4 button down\n",
                                {"--peek", "0x2000:20"}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // per frame: button, x, y
    EXPECT_EQ(run.out, "2000: 01 00 00 00 00 00 01 3F 00 C7 00 FF FF FF FF 01\n"
                       "2010: FF FF FF FF\n");
}

TEST(Programs, game_port_shows_keypad_and_joystick_directions_and_buttons_active_low)
{
    TempDir dir;
    RunResult run = run_program("game_port", 6,
                                "1 key 0x4C down      # keypad 5: joystick 1 up\n"
                                "2 key 0x50 down      # keypad 2: and down, so neither\n"
                                "3 key 0x4C up\n"
                                "3 key 0x50 up\n"
                                "3 joy 2 65535 32767  # joystick 2 right\n"
                                "4 joy 2 32767 32767\n"
                                "4 joybutton 1 down\n"
                                "5 key 0x4E down      # keypad +: joystick 2 fire\n",
                                {"--peek", "0x2000:10"}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // port A, port B per frame
    EXPECT_EQ(run.out, "2000: FE C0 FF C0 7F C0 FF 80 FF 00\n");
}

TEST(Programs, cartridge_banks_switch_by_a7cb_writes_and_bfxx_reads)
{
    TempDir dir;
    RunResult run = run_program("cartridge_banks", 2, "", {"--peek", "0x2000:11"}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // marks of banks 4, 5, code run in bank 5, bank 6's last byte, bank 7, a refused
    // write, a write into the writable window, the read of $BFFE switching to bank 6,
    // bank 6 still selected, $A7CB = $96
    EXPECT_EQ(run.out, "2000: 44 55 5A 6F 77 71 99 6E 66 96 AA\n");
}

TEST(Programs, one_bit_output_and_6_bit_converter_set_the_sample_level)
{
    TempDir dir;
    std::string wav_path = dir.file("sound.wav");
    RunResult run = run_program("sound_levels", 8, "", {"--wav", wav_path}, dir);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    WavFile wav;
    ASSERT_TRUE(parse_wav(read_text_file(wav_path), wav));
    constexpr size_t samples_per_frame = 442;
    ASSERT_EQ(wav.samples.size(), 8 * samples_per_frame);
    // each frame's level, set by its first instructions: the frame's first sample still
    // has the level before
    const uint8_t levels[] = {0x00, 0x80, 0xFC, 0x04, 0x00, 0x80, 0x00, 0x00};
    for (size_t frame = 1; frame < 8; ++frame) {
        EXPECT_EQ(wav.samples[frame * samples_per_frame], levels[frame - 1]) << frame;
        for (size_t i = 1; i < samples_per_frame; ++i)
            ASSERT_EQ(wav.samples[frame * samples_per_frame + i], levels[frame]) << frame << ":" << i;
    }
}

TEST(Programs, invalid_opcode_ends_the_run_with_the_fatal_message_and_status_1)
{
    TempDir dir;
    RunResult run = run_program("invalid_opcode", 3, "", {"--state", "--peek", "0x2000"}, dir);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, " Tarvik - Fatal error: Invalid 6809 operation code\n");
    // PC past the bad byte at $C009; the store after it never ran
    EXPECT_EQ(run.out, "A=77 B=00 CC=50 DP=00 X=0000 Y=0000 U=0000 S=9F00 PC=C00A\n2000: 77\n");
}

}  // namespace
