// --input: scripted host events reach the machine through the same host input as the
// desktop program, just before the frame they name.
#include <gtest/gtest.h>

#include "run_mo5.h"
#include "test_machine.h"

namespace {

// Copies what the machine sees of its inputs into RAM, over and over:
//   0x2000  port B key test of key 43 (host scan code 0x1E): 0x56 down, 0xD6 up
//   0x2001  C flag after the light-pen button trap
//   0x2002  game-extension port A (joystick directions, active low)
//   0x2003  game-extension port B (fire buttons in bits 6 and 7, active low)
//   0x9F04  light-pen x and y words, written by the position trap under the stack
const std::vector<uint8_t> input_probe = {
    0x86, 0x56,        // C000  LDA #$56        key 43 in bits 1-6
    0xB7, 0xA7, 0xC1,  // C002  STA $A7C1
    0xB6, 0xA7, 0xC1,  // C005  LDA $A7C1       bit 7 clear while the key is down
    0xB7, 0x20, 0x00,  // C008  STA $2000
    0xBD, 0xF5, 0x31,  // C00B  JSR $F531       light-pen button into C
    0x1F, 0xA8,        // C00E  TFR CC,A
    0x84, 0x01,        // C010  ANDA #$01
    0xB7, 0x20, 0x01,  // C012  STA $2001
    0xB6, 0xA7, 0xCC,  // C015  LDA $A7CC
    0xB7, 0x20, 0x02,  // C018  STA $2002
    0xB6, 0xA7, 0xCD,  // C01B  LDA $A7CD
    0xB7, 0x20, 0x03,  // C01E  STA $2003
    0xBD, 0xF5, 0x48,  // C021  JSR $F548       light-pen position to S+6, S+8 (0x9F04)
    0x20, 0xDA,        // C024  BRA $C000
};

struct ScriptCase {
    const char* name;
    std::string script;
    std::string frames;
    std::string expected;  // --peek 0x2000:4 then --peek 0x9F04:4
};

// Test names say enough; the default would dump the bytes of the case.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class InputScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(InputScript, ReachesTheMachine)
{
    const ScriptCase& c = GetParam();
    TempDir dir;
    std::string script = write_text(dir, "input.txt", c.script);
    RunResult run = run_mo5({"-n", c.frames, "--input", script, "--peek", "0x2000:4", "--peek", "0x9F04:4",
                             write_snapshot(dir, program_image(input_probe))});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, InputScript,
    ::testing::Values(
        // Mouse at 0,0 is in the border: the light pen reads 0xFFFF twice.
        ScriptCase{"nothing_pressed", "# no events\n", "2", "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"key_down", "0 key 0x1E down\n", "1", "2000: 56 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"key_down_then_up", "0 key 0x1E down\n1 key 30 up\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"event_waits_for_its_frame", "3 key 0x1E down\n", "3",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"event_applied_before_its_frame", "3 key 0x1E down\n", "4",
                   "2000: 56 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"lines_out_of_frame_order", "1 key 0x1E up\n0 key 0x1E down\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"unmapped_key_ignored", "0 key 0x01 down\n", "1", "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        // Client pixels halved, minus the 8-pixel border.
        ScriptCase{"mouse_top_left_of_screen", "0 mouse 16 16\n", "1", "2000: D6 00 FF C0\n9F04: 00 00 00 00\n"},
        ScriptCase{"mouse_bottom_right_of_screen", "0 mouse 655 415\n", "1",
                   "2000: D6 00 FF C0\n9F04: 01 3F 00 C7\n"},
        ScriptCase{"mouse_in_the_border", "0 mouse 100 120\n1 mouse 15 100\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        // Outside the 672 x 432 picture no motion reaches the window: the last one stays.
        ScriptCase{"mouse_outside_the_picture", "0 mouse 100 120\n1 mouse 700 120\n", "2",
                   "2000: D6 00 FF C0\n9F04: 00 2A 00 34\n"},
        ScriptCase{"button_down", "0 button down\n", "1", "2000: D6 01 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"button_down_then_up", "0 button down\n1 button up\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        // Port A: bit 0 up, 2 left for joystick 1; bit 5 down, 7 right for joystick 2.
        ScriptCase{"joystick_1_up_left", "0 joy 1 0 0\n", "1", "2000: D6 00 FA C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"joystick_2_down_right", "0 joy 2 65535 65535\n", "1",
                   "2000: D6 00 5F C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"joystick_back_to_centre", "0 joy 1 0 0\n1 joy 1 32767 32768\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        ScriptCase{"joystick_buttons", "0 joybutton 1 down\n0 joybutton 2 down\n", "1",
                   "2000: D6 00 FF 00\n9F04: FF FF FF FF\n"},
        ScriptCase{"joystick_button_released", "0 joybutton 1 down\n1 joybutton 1 up\n", "2",
                   "2000: D6 00 FF C0\n9F04: FF FF FF FF\n"},
        // Keypad 5 is joystick 1 up, keypad Enter (extended) its fire button.
        ScriptCase{"keypad_as_joystick", "0 key 0x4C down\n0 key 0x11C down\n", "1",
                   "2000: D6 00 FE 80\n9F04: FF FF FF FF\n"},
        ScriptCase{"comments_and_blank_lines",
                   "# keys\n\n   \n0 key 0x1E down   # A\n\t# indented comment\n", "1",
                   "2000: 56 00 FF C0\n9F04: FF FF FF FF\n"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

}  // namespace
