// The Screenshot command's file: the picture as PNG in the user's pictures folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// "mo5-YYYYMMDD-HHMMSS.png" for the local time; with a number from 2 up
// ("mo5-YYYYMMDD-HHMMSS-2.png") for a second picture within the same second.
std::string screenshot_file_name(const std::tm& local_time, int number);

// Writes the picture (frame_width x frame_height pixel words, as the frame buffer holds
// them) as a PNG file named for the local time at `when` in the folder, never over an
// existing file, through write_file_safely. True with the file's whole path in `path`;
// false with the reason.
bool save_screenshot_in(const std::string& folder, std::time_t when, const uint32_t* pixels, std::string& path,
                        std::string& reason);

// save_screenshot_in(pictures_folder(), now). The pixels must not change meanwhile:
// pass a copy of the picture (the frame thread keeps drawing into the frame buffer).
bool save_screenshot(const uint32_t* pixels, std::string& path, std::string& reason);
