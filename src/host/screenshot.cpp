/*
 * Names a picture after the local time, looks for a name not yet taken, encodes the pixels as PNG
 * and writes the file. Encoding waits until a free name is found, so a refused save does no such
 * work.
 */
#include "host/screenshot.h"

#include <cstdio>
#include <vector>

#include "base/safe_file_write.h"
#include "host/user_folders.h"
#include "video/frame_buffer.h"
#include "video/png_encoder.h"

namespace {

#ifdef _WIN32
constexpr char separator = '\\';
#else
constexpr char separator = '/';
#endif

std::tm local_time_of(std::time_t when)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

}  // namespace

std::string screenshot_file_name(const std::tm& local_time, int number)
{
    char name[80];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions: 100 and 0 print as 200001.
    // The number is then written from the terminating null on, so 2 appends "-2".
    int length = std::snprintf(name, sizeof name, "mo5-%04d%02d%02d-%02d%02d%02d", local_time.tm_year + 1900,
                               local_time.tm_mon + 1, local_time.tm_mday, local_time.tm_hour, local_time.tm_min,
                               local_time.tm_sec);
    if (length > 0 && number > 1)
        std::snprintf(name + length, sizeof name - static_cast<size_t>(length), "-%d", number);
    return std::string(name) + ".png";
}

bool save_screenshot_in(const std::string& folder, std::time_t when, const uint32_t* pixels, std::string& path,
                        std::string& reason)
{
    if (folder.empty()) {
        reason = "no pictures folder (no home folder is known)";
        return false;
    }
    std::string prefix = folder;
    if (prefix.back() != '/' && prefix.back() != separator)
        prefix += separator;
    const std::tm local = local_time_of(when);
    int number = 1;
    // Tries numbers 1 to 100: number is already one ahead when the condition tests it, so it is
    // 101 after the last try. The check after the loop tells a free name from having run out.
    do
        path = prefix + screenshot_file_name(local, number++);
    while (path_exists(path) && number <= 100);
    if (path_exists(path)) {
        reason = "File exists";
        return false;
    }
    std::vector<uint8_t> png = encode_png_rgb(pixels, frame_width, frame_height);
    return write_file_safely(path, png.data(), png.size(), reason);
}

bool save_screenshot(const uint32_t* pixels, std::string& path, std::string& reason)
{
    return save_screenshot_in(pictures_folder(), std::time(nullptr), pixels, path, reason);
}
