/*
 * Encodes a PngImage into an in-memory PNG file for the decoder tests. libpng writes through a
 * callback that appends to a std::string. write sets the header, the optional palette and tRNS,
 * and then writes all rows. A libpng error long-jumps back into write, and encodePng then throws
 * after freeing the libpng structs.
 */
#include "png_writer.h"

#include <csetjmp>
#include <stdexcept>
#include <utility>

namespace vantrel::test {
namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), size);
}

// Output goes to a string, so there is nothing to flush.
void flush(png_structp) {}

// Only plain data lives in this frame, which libpng may leave by a long jump.
bool write(png_structp png, png_infop info, const PngImage& image, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        // Reached when libpng reports an error by long jump.
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    }
    // A single tRNS call covers both kinds. When only palette alphas are given, the colour is all
    // zeros.
    if (!image.paletteAlpha.empty() || image.transparentColor) {
        png_color_16 colour = image.transparentColor.value_or(png_color_16{});
        png_set_tRNS(png, info, image.paletteAlpha.data(),
                     static_cast<int>(image.paletteAlpha.size()), &colour);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

// Rows are built top first, four bytes a pixel.
PngImage rgbaImage(int width, int height, const std::function<Rgba(int x, int y)>& pixelAt) {
    PngImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = pixelAt(x, y);
            row.insert(row.end(), pixel.begin(), pixel.end());
        }
        image.rows.push_back(std::move(row));
    }
    return image;
}

std::string encodePng(const PngImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    png_set_write_fn(png, &out, append, flush);
    std::vector<png_bytep> rows;
    for (const auto& row : image.rows) {
        // png_write_image takes non-const row pointers, hence the cast.
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    const bool written = write(png, info, image, rows.data());
    // The structs are freed before any throw, so a failed encode does not leak them.
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("test PNG could not be encoded");
    }
    return out;
}

}  // namespace vantrel::test
