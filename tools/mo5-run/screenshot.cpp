/*
 * Copies the shared frame buffer pixel by pixel, encodes the copy as PNG in memory and writes it
 * to an open file, or to a named one through an OutputFile that is committed after a complete
 * write and discarded after a failed one.
 */
#include "screenshot.h"

#include "output_file.h"
#include "video/frame_buffer.h"
#include "video/png_encoder.h"

std::vector<uint32_t> copy_frame_buffer()
{
    std::vector<uint32_t> pixels(frame_pixels);
    for (int i = 0; i < frame_pixels; ++i)
        pixels[i] = load_pixel(i);
    return pixels;
}

bool write_screenshot(FILE* file, std::string& error)
{
    // The temporary vector lives until the end of this statement, so its data() stays valid while
    // the encoder reads it.
    std::vector<uint8_t> png = encode_png_rgb(copy_frame_buffer().data(), frame_width, frame_height);
    if (std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
        error = "write failed";
        return false;
    }
    return true;
}

bool write_screenshot_file(const std::string& path, std::string& error)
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
