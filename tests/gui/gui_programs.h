// The GUI tests' programs (tests/gui/programs/*.s, assembled at build time) and what
// they show.
#pragma once

#include <cstdint>
#include <string>

#include "picture.h"

inline std::string gui_program(const std::string& name)
{
    return std::string(MO5_GUI_PROGRAMS_DIR) + "/" + name + ".mr5";
}

// The demo, which brings its own monitor.
inline std::string demo_snapshot() { return MO5_DEMO_SNAPSHOT; }

// The input probe's bands: the first screen row of each, in the MO5's own pixels.
constexpr int band_q_key = 0;
constexpr int band_a_key = 10;
constexpr int band_pen_button = 20;
constexpr int band_pen_on_screen = 30;
constexpr uint32_t rgb_red = 0xFF0000;
constexpr uint32_t rgb_green = 0x00FF00;

// The one colour of a band of the input probe in the window (each MO5 pixel a 2 x 2
// block inside the 8-pixel border), or no_single_colour.
constexpr uint32_t no_single_colour = 0xFFFFFFFF;

inline uint32_t band_colour(const Picture& window, int first_row)
{
    int top = (8 + first_row) * 2;
    uint32_t colour = window.at(16, top);
    return all_pixels(window, 16, top, 640, 20, colour) ? colour : no_single_colour;
}

// The square wave's period in samples: 50 high, 50 low.
constexpr double square_wave_period_samples = 100.0;
