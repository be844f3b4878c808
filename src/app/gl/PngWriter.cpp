/*
 * Checks an image's size, then streams it through libpng into a file. Every failure goes through
 * one helper that fills the optional message and returns false, after releasing whatever was open
 * by then.
 */
#include "app/gl/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace hl::gl {

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The rows below point straight into the pixel vector, so a short one would be read past its
    // end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4)
        return fail("image has no pixels or the wrong size");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot open " + path + " for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("libpng failed to start");
    }
    // Built before setjmp, so that an error jump skips neither its construction nor its
    // destruction.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // libpng's row type is not const, though writing only reads the rows.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.at(0, y));
    // libpng reports errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("libpng failed writing " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    bool closed = std::fclose(file) == 0;
    return closed ? true : fail("cannot finish writing " + path);
}

} // namespace hl::gl
