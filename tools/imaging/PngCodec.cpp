/*
 * Converts between PNG data and premultiplied float pictures. ReadPng loads a file's bytes and
 * passes them to DecodePng, which uses libpng's simplified interface; WritePng divides the alpha
 * back out, rounds to bytes and has WriteRows encode them through the lower-level interface, where
 * the row filter can be set. A failure returns false with a message in error.
 */
#include "tools/imaging/PngCodec.h"

#include <png.h>

#include "tools/common/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>

namespace {

// Pictures larger than this are a mistake in a source, not art.
constexpr png_uint_32 kMaxSide = 4096;

// Clamped before the cast, since a value above 1 would otherwise wrap round to a dark byte.
uint8_t ToByte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Every row unfiltered: the game decodes a picture each time a screen opens,
// and rows left as they are decode in well under half the time of rows
// predicted from their neighbours, for files about a fifth larger.
bool WriteRows(FILE* file, int width, int height, const uint8_t* rgba)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // When a later libpng call fails, it jumps back to this test with a nonzero value, so one
    // block cleans up for them all. Create no object with a destructor after this point, because
    // the jump would skip it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + size_t(y) * size_t(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t>& bytes, TImage& image, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return false;
    }
    // Only the header has been read so far, so the size is checked before a buffer of that size is
    // allocated. Leaving here abandons the read, hence the png_image_free.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        error = "picture size out of range";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // The caller's picture is replaced only once decoding has succeeded; a failure leaves it as it
    // was.
    image = TImage(int(png.width), int(png.height));
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const float alpha = float(rgba[i + 3]) / 255.0f;
        for (size_t c = 0; c < 3; ++c)
            image.pixels[i + c] = float(rgba[i + c]) / 255.0f * alpha;
        image.pixels[i + 3] = alpha;
    }
    return true;
}

bool ReadPng(const std::string& path, TImage& image, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    if (!DecodePng(bytes, image, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const TImage& image, std::string& error)
{
    if (image.Empty()) {
        error = "nothing to write to " + path;
        return false;
    }
    std::vector<uint8_t> rgba(size_t(image.width) * size_t(image.height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const float alpha = image.pixels[i + 3];
        // PNG stores colour without alpha multiplied in: 0.25 at alpha 0.5 is written as 128. A
        // fully transparent pixel gets colour 0, which avoids dividing by zero.
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = alpha > 0 ? ToByte(image.pixels[i + c] / alpha) : 0;
        rgba[i + 3] = ToByte(alpha);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = WriteRows(file, image.width, image.height, rgba.data());
    // Closing writes out what is still buffered, so a full disk may show only here. The file is
    // closed even when the rows failed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        // A half-written picture is not left behind for a later step to read.
        std::remove(path.c_str());
        return false;
    }
    return true;
}
