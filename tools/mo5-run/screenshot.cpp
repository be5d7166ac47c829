#include "screenshot.h"

#include "output_file.h"
#include "png_writer.h"
#include "video/frame_buffer.h"

std::vector<uint32_t> copy_frame_buffer()
{
    std::vector<uint32_t> pixels(frame_pixels);
    for (int i = 0; i < frame_pixels; ++i)
        pixels[i] = load_pixel(i);
    return pixels;
}

bool write_screenshot(FILE* file, std::string& error)
{
    return write_png_rgb(file, copy_frame_buffer(), frame_width, frame_height, error);
}

bool save_screenshot(const std::string& path, std::string& error)
{
    OutputFile output;
    if (!output_open(output, path, error))
        return false;
    std::string png_error;
    if (!write_screenshot(output.file, png_error)) {
        error = "cannot write " + path + ": " + png_error;
        output_discard(output);
        return false;
    }
    return output_commit(output, error);
}
