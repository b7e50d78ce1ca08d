/*
 * Compares rendered pictures with PNG files kept in the source tree, or writes those files when
 * the environment asks for it. ExpectGolden turns a picture's name into a path, has ReadPng load
 * the stored picture into the same ARGB words as the rendered one, and compares them pixel by
 * pixel. Cut stands apart and copies a rectangle out of a larger frame.
 */
#include "tests/host/graphics/support/GoldenImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string GoldenPath(const std::string& name)
{
    return std::string(TW_SOURCE_DIR) + "/tests/golden/soft_device/" + name + ".png";
}

}  // namespace

TArgbImage Cut(const TArgbImage& frame, int left, int top, int width, int height)
{
    TArgbImage part(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.At(x, y) = frame.At(left + x, top + y);
    return part;
}

bool ReadPng(const std::string& path, TArgbImage& image)
{
    std::unique_ptr<std::FILE, TFileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These settings bring palette, grey, 16-bit and alpha-less pictures to four bytes a pixel.
    // The row size reported below reflects them only after png_read_update_info.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    std::vector<uint8_t> row(size_t(width) * 4);
    image = TArgbImage(width, height);
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &row[size_t(x) * 4];
            // The row holds bytes in the order R, G, B, A: 10 20 30 FF becomes 0xFF102030.
            image.At(x, y) = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void ExpectGolden(const std::string& name, const TArgbImage& image, int tolerance)
{
    const char* write = std::getenv("TW_WRITE_GOLDEN");
    // Unset, empty or starting with 0 means compare; 1 means write, and then nothing is compared.
    if (write && *write && *write != '0') {
        ASSERT_TRUE(WritePng(GoldenPath(name), image)) << GoldenPath(name);
        return;
    }
    TArgbImage golden;
    ASSERT_TRUE(ReadPng(GoldenPath(name), golden)) << "no golden picture " << GoldenPath(name);
    // With different sizes the loop is skipped, so At is not asked for pixels one picture lacks,
    // and the report gives 0 pixels and (-1, -1).
    bool sameSize = golden.width == image.width && golden.height == image.height;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; sameSize && y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t a = image.At(x, y), b = golden.At(x, y);
            // A pixel counts once however many channels differ. With tolerance 2, 0x80 against
            // 0x82 passes and 0x80 against 0x83 does not.
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
                    if (differing++ == 0)
                        firstX = x, firstY = y;
                    break;
                }
            }
        }
    }
    if (!sameSize || differing) {
        // The name has no directory, so the picture lands in the working directory of the test
        // run.
        WritePng(name + ".actual.png", image);
        ADD_FAILURE() << name << ": " << (sameSize ? "" : "size differs; ") << differing << " pixels differ, first at ("
                      << firstX << ", " << firstY << "); the picture is in " << name << ".actual.png";
    }
}
