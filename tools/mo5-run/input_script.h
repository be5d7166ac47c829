// The input script: host input events, each applied just before the frame it names.
//
//   10 key 0x31 down      host scan code, down or up
//   20 mouse 100 120      window client pixels
//   21 button down        left mouse button
//   30 joy 1 0 32767      joystick 1 or 2, x and y 0..65535
//   31 joybutton 2 down   joystick 1 or 2 fire button
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class InputKind { key, mouse, button, joy, joybutton };

struct InputEvent {
    uint32_t frame;
    InputKind kind;
    uint32_t code;  // key: scan code; joy, joybutton: joystick number
    uint32_t x;     // mouse, joy
    uint32_t y;     // mouse, joy
    bool down;      // key, button, joybutton
};

// The events of the text in frame order (events of one frame in the order written).
// False with "NAME:LINE: problem" in error at the first bad line.
bool parse_input_script(const std::string& text, const std::string& name,
                        std::vector<InputEvent>& events, std::string& error);

// Reads and parses the file; a file that cannot be read is an error too.
bool load_input_script(const std::string& path, std::vector<InputEvent>& events, std::string& error);
