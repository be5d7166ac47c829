/*
 * Encodes a picture held as 32-bit pixel words into an already open file. The pixels are first
 * repacked into byte rows, then libpng writes header, rows and end. Its errors leave through
 * on_png_error, which saves the message and jumps back into write_png_rgb, where the structures
 * are freed and the text is returned. The file is neither opened nor closed here.
 */
#include "png_writer.h"

#include <csetjmp>
#include <png.h>

namespace {

// libpng reports errors by longjmp; keep the text for the caller.
struct PngErrorText {
    std::string text;
};

void on_png_error(png_structp png, png_const_charp message)
{
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    // The text must be copied before the jump, as the message may not outlive it.
    error->text = message;
    // An error handler must not return to libpng, so it ends with this jump.
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings on stderr.
void on_png_warning(png_structp, png_const_charp) {}

std::vector<png_byte> rgb_row(const std::vector<uint32_t>& pixels, int width, int row)
{
    std::vector<png_byte> bytes(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        uint32_t pixel = pixels[static_cast<size_t>(row) * width + x];
        // The casts keep the low 8 bits: 0x00FF8040 becomes the bytes FF, 80, 40.
        bytes[x * 3 + 0] = static_cast<png_byte>(pixel >> 16);  // red
        bytes[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);   // green
        bytes[x * 3 + 2] = static_cast<png_byte>(pixel);        // blue
    }
    return bytes;
}

}  // namespace

bool write_png_rgb(FILE* file, const std::vector<uint32_t>& pixels, int width, int height, std::string& error)
{
    // rgb_row indexes without bounds checks and relies on this test.
    if (pixels.size() != static_cast<size_t>(width) * height) {
        error = "picture size does not match its pixels";
        return false;
    }
    PngErrorText png_error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, on_png_error, on_png_warning);
    if (png == nullptr) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // Rows are built before the jump point so no C++ object lives across a longjmp.
    std::vector<std::vector<png_byte>> rows;
    rows.reserve(height);
    for (int y = 0; y < height; ++y)
        rows.push_back(rgb_row(pixels, width, y));
    // These point into rows, which must stay unchanged until the image is written.
    std::vector<png_bytep> row_pointers;
    for (auto& row : rows)
        row_pointers.push_back(row.data());

    // Zero on the direct call; nonzero when on_png_error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = png_error.text.empty() ? "PNG encoding failed" : png_error.text;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, row_pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
