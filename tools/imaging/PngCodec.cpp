#include "tools/imaging/PngCodec.h"

#include <png.h>

#include "tools/common/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Pictures larger than this are a mistake in a source, not art.
constexpr png_uint_32 kMaxSide = 4096;

uint8_t ToByte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool DecodePng(const std::vector<uint8_t>& bytes, TImage& image, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return false;
    }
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
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = alpha > 0 ? ToByte(image.pixels[i + c] / alpha) : 0;
        rgba[i + 3] = ToByte(alpha);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    const bool written = png_image_write_to_stdio(&png, file, 0, rgba.data(), 0, nullptr);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + (written ? "" : std::string(": ") + png.message);
        std::remove(path.c_str());
        return false;
    }
    return true;
}
