// The snapshots that the GUI tests load: hand-assembled programs at 0xC000 (see
// tests/e2e/test_machine.h for the machine they start in).
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"
#include "test_machine.h"

// Colours the programs draw with: both nibbles of a colour byte alike, so that the
// eight pixels of a video byte show one colour whatever its pixel byte holds.
constexpr uint8_t colour_byte_red = 0x11;
constexpr uint8_t colour_byte_green = 0x22;
constexpr uint32_t rgb_red = 0xFF0000;
constexpr uint32_t rgb_green = 0x00FF00;

// A still picture: stripes of all sixteen colours from the snapshot's planes, a light
// red border and three white rows that the program draws before it loops on itself.
inline Mr5Image still_picture_image()
{
    Mr5Image image = program_image({
        0x86, 0x13,        // C000  LDA #$13        pixel plane at 0x0000, border 9
        0xB7, 0xA7, 0xC0,  // C002  STA $A7C0
        0x86, 0xFF,        // C005  LDA #$FF
        0x8E, 0x0F, 0xA0,  // C007  LDX #$0FA0      screen row 100
        0xA7, 0x80,        // C00A  STA ,X+
        0x8C, 0x10, 0x18,  // C00C  CMPX #$1018     three rows
        0x26, 0xF9,        // C00F  BNE $C00A
        0x20, 0xFE,        // C011  BRA *
    });
    for (int offset = 0; offset < 8000; ++offset) {
        int row = offset / 40;
        int column = offset % 40;
        image.colour_plane[offset] = static_cast<uint8_t>(((row / 13) % 16) << 4 | ((column / 3 + row / 50) % 16));
        image.memory[offset] = static_cast<uint8_t>(row * 7 + column * 13);
    }
    return image;
}

// Shows its inputs as bands of ten screen rows, green while active, red otherwise:
//   rows 0-9    key 45 (host Q) down        rows 10-19  key 43 (host A) down
//   rows 20-29  light-pen button (C from the trap at 0xF531)
//   rows 30-39  light-pen position on the screen (x from the trap at 0xF548 below 320)
inline Mr5Image input_probe_image()
{
    return program_image({
        0x86, 0x5A,              // C000  LDA #$5A        key 45 in bits 1-6
        0x8E, 0x00, 0x00,        // C002  LDX #$0000      band 0
        0x8D, 0x20,              // C005  BSR key_band    C027
        0x86, 0x56,              // C007  LDA #$56        key 43
        0x8E, 0x01, 0x90,        // C009  LDX #$0190      band 1
        0x8D, 0x19,              // C00C  BSR key_band
        0xBD, 0xF5, 0x31,        // C00E  JSR $F531       light-pen button into C
        0x8E, 0x03, 0x20,        // C011  LDX #$0320      band 2 (LDX leaves C)
        0x8D, 0x21,              // C014  BSR flag_band   C037
        0xBD, 0xF5, 0x48,        // C016  JSR $F548       light-pen x, y to 0x9F04, 0x9F06
        0xFC, 0x9F, 0x04,        // C019  LDD $9F04
        0x10, 0x83, 0x01, 0x40,  // C01C  CMPD #320       C set when x is on the screen
        0x8E, 0x04, 0xB0,        // C020  LDX #$04B0      band 3
        0x8D, 0x12,              // C023  BSR flag_band
        0x20, 0xD9,              // C025  BRA $C000
        // key_band: A = key number << 1, X = band start
        0xB7, 0xA7, 0xC1,        // C027  STA $A7C1
        0xB6, 0xA7, 0xC1,        // C02A  LDA $A7C1       bit 7 clear while the key is down
        0x2A, 0x04,              // C02D  BPL $C033
        0x86, colour_byte_red,   // C02F  LDA #red
        0x20, 0x0A,              // C031  BRA band        C03D
        0x86, colour_byte_green, // C033  LDA #green
        0x20, 0x06,              // C035  BRA band
        // flag_band: green when C is set
        0x86, colour_byte_red,   // C037  LDA #red        (LDA leaves C)
        0x24, 0x02,              // C039  BCC band
        0x86, colour_byte_green, // C03B  LDA #green
        // band: 400 colour bytes of A from X
        0x1F, 0x89,              // C03D  TFR A,B
        0x10, 0x8E, 0x00, 0xC8,  // C03F  LDY #200
        0xED, 0x81,              // C043  STD ,X++
        0x31, 0x3F,              // C045  LEAY -1,Y
        0x26, 0xFA,              // C047  BNE $C043
        0x39,                    // C049  RTS
    });
}

// Bands of the input probe: first screen row of each, in the MO5's own pixels.
constexpr int band_q_key = 0;
constexpr int band_a_key = 10;
constexpr int band_pen_button = 20;
constexpr int band_pen_on_screen = 30;

// Counts without end and draws the 16-bit count as white pixels in screen rows
// 100-103, about 580 counts a second: a picture that never stands still.
inline Mr5Image animation_image()
{
    Mr5Image image = program_image({
        0x86, 0x01,        // C000  LDA #$01        pixel plane at 0x0000
        0xB7, 0xA7, 0xC0,  // C002  STA $A7C0
        0xCC, 0x00, 0x00,  // C005  LDD #0
        0xC3, 0x00, 0x01,  // C008  ADDD #1
        0xFD, 0x0F, 0xA0,  // C00B  STD $0FA0       rows 100 to 103, first two bytes
        0xFD, 0x0F, 0xC8,  // C00E  STD $0FC8
        0xFD, 0x0F, 0xF0,  // C011  STD $0FF0
        0xFD, 0x10, 0x18,  // C014  STD $1018
        0x8E, 0x00, 0xF5,  // C017  LDX #245
        0x30, 0x1F,        // C01A  LEAX -1,X
        0x26, 0xFC,        // C01C  BNE $C01A
        0x20, 0xE8,        // C01E  BRA $C008
    });
    std::fill(image.colour_plane.begin(), image.colour_plane.end(), 0x70);  // white on black
    return image;
}

// Paints the border cyan, then meets the invalid opcode 0x02. Frames that run after
// the report, until the window has closed, go on behind it and loop.
inline Mr5Image invalid_opcode_image()
{
    return program_image({
        0x86, 0x0D,        // C000  LDA #$0D        border 6
        0xB7, 0xA7, 0xC0,  // C002  STA $A7C0
        0x02,              // C005  invalid
        0x20, 0xFE,        // C006  BRA *
    });
}

// A square wave on the one-bit sound output: 650 instructions per half period, which
// the frame runner samples every 13 instructions, so 50 samples high, 50 low.
constexpr double square_wave_period_samples = 100.0;

inline Mr5Image square_wave_image()
{
    return program_image({
        0xC6, 0x01,        // C000  LDB #$01
        0xF7, 0xA7, 0xC1,  // C002  STB $A7C1       sound bit
        0xC8, 0x01,        // C005  EORB #$01
        0x8E, 0x01, 0x43,  // C007  LDX #323
        0x30, 0x1F,        // C00A  LEAX -1,X
        0x26, 0xFC,        // C00C  BNE $C00A
        0x20, 0xF2,        // C00E  BRA $C002
    });
}

// The one colour of a band of the input probe in the window (each MO5 pixel a 2 x 2
// block inside the 8-pixel border), or no_single_colour.
constexpr uint32_t no_single_colour = 0xFFFFFFFF;

inline uint32_t band_colour(const Picture& window, int first_row)
{
    int top = (8 + first_row) * 2;
    uint32_t colour = window.at(16, top);
    return all_pixels(window, 16, top, 640, 20, colour) ? colour : no_single_colour;
}
