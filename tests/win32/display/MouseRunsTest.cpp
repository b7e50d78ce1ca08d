// The mouse image as runs of pixels: which pixels belong to the image in
// each cursor slot, and how they blend onto screens of each depth.

#include "win32/display/MouseRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

DDPIXELFORMAT Screen(int bits)
{
    DDPIXELFORMAT format;
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = static_cast<uint32_t>(bits);
    if (bits == 16) {
        format.dwRBitMask = 0xF800, format.dwGBitMask = 0x07E0, format.dwBBitMask = 0x001F;
    } else if (bits == 15) {
        format.dwRBitMask = 0x7C00, format.dwGBitMask = 0x03E0, format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0xFF0000, format.dwGBitMask = 0xFF00, format.dwBBitMask = 0xFF;
    }
    return format;
}

// Which pixels of the image the runs hold, as a map of dots and hashes.
std::string Coverage(const TMouseRuns& runs, int width, int height)
{
    std::string map(static_cast<size_t>(width * height), '.');
    for (const TMouseRun& run : runs)
        for (size_t i = 0; i < run.pixels.size(); ++i)
            map[run.y * width + run.x + i] = '#';
    return map;
}

TEST(MouseRuns, TheFirstSlotLeavesOutOnlyItsKeyColour)
{
    // Red and blue from 240 up with no green are the key; 239 is not.
    const std::vector<uint32_t> image = {0x00FF00FF, 0xFFEF00FF, 0xFFF000F0, 0xFFF001F0,
                                         0x00000000, 0xFFFF00FF, 0x80808080, 0xFF00FF00};
    TMouseRuns runs = BuildKeyedRuns(image.data(), 4, 4, 2, Screen(32));
    EXPECT_EQ(Coverage(runs, 4, 2), ".#.##.##");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].x, 3);
    EXPECT_EQ(runs[3].x, 2);
    EXPECT_EQ(runs[3].y, 1);
    EXPECT_EQ(runs[3].pixels.size(), 2u);
    // Every pixel drawn covers the screen: even the transparent-black one.
    for (const TMouseRun& run : runs)
        for (const TMousePixel& pixel : run.pixels)
            EXPECT_EQ(pixel.inverseAlpha, 0);
    EXPECT_EQ(runs[3].pixels[0].red, 0x80 * 255);
}

TEST(MouseRuns, TheSecondSlotTakesEveryPixelWithAlpha)
{
    const std::vector<uint32_t> image = {0x00FFFFFF, 0x80FF0000, 0x01000000, 0x00000000,
                                         0xFF0000FF, 0x00FF00FF, 0x00000000, 0x40FFFFFF};
    TMouseRuns runs = BuildAlphaRuns(image.data(), 4, 4, 2, Screen(32));
    EXPECT_EQ(Coverage(runs, 4, 2), ".##.#..#");
    EXPECT_EQ(runs[0].pixels[0].red, 255 * 128);
    EXPECT_EQ(runs[0].pixels[0].inverseAlpha, 127);
}

struct TBlendCase {
    const char* name;
    int bits;
    uint32_t screen;  // the screen pixel before
    uint32_t image;   // the image pixel (alpha in the top byte)
    uint32_t blended;
};

class MouseBlend : public ::testing::TestWithParam<TBlendCase> {};

TEST_P(MouseBlend, MixesTheImageByItsAlpha)
{
    const TBlendCase& c = GetParam();
    const DDPIXELFORMAT screen = Screen(c.bits);
    const int bytes = c.bits == 15 ? 2 : c.bits / 8;
    TMouseRuns runs = BuildAlphaRuns(&c.image, 1, 1, 1, screen);
    // A two-pixel row: the second pixel is outside the image and stays.
    std::vector<uint8_t> row(static_cast<size_t>(2 * bytes));
    for (int pixel = 0; pixel < 2; ++pixel)
        std::memcpy(&row[pixel * bytes], &c.screen, bytes);
    BlendMouseRuns(runs, row.data(), static_cast<int32_t>(row.size()), 2, 1, screen);
    uint32_t first = 0, second = 0;
    std::memcpy(&first, &row[0], bytes);
    std::memcpy(&second, &row[bytes], bytes);
    EXPECT_EQ(first, c.blended);
    EXPECT_EQ(second, c.screen);
}

INSTANTIATE_TEST_SUITE_P(MouseRuns, MouseBlend,
                         ::testing::Values(TBlendCase{"half_on_32_bits", 32, 0x77C08040, 0x80FF0080, 0x77DE3F5F},
                                           TBlendCase{"opaque_on_32_bits", 32, 0xFF123456, 0xFFABCDEF, 0xFFAACCEE},
                                           TBlendCase{"half_on_24_bits", 24, 0xC08040, 0x80FF0080, 0xDE3F5F},
                                           TBlendCase{"opaque_white_on_16_bits", 16, 0x0000, 0xFFFFFFFF, 0xFFFF},
                                           TBlendCase{"half_black_on_16_bits", 16, 0xFFFF, 0x80000000, 0x7BEF},
                                           TBlendCase{"half_black_on_15_bits", 15, 0xFFFF, 0x80000000, 0xBDEF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseRuns, OtherDepthsAndPixelsPastTheSurfaceAreLeftAlone)
{
    const uint32_t image[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    TMouseRuns runs = BuildAlphaRuns(image, 3, 3, 1, Screen(32));
    uint32_t row[2] = {0, 0};
    BlendMouseRuns(runs, reinterpret_cast<uint8_t*>(row), 8, 1, 1, Screen(32));
    EXPECT_EQ(row[1], 0u);  // the surface is one pixel wide
    DDPIXELFORMAT palette = Screen(32);
    palette.dwRGBBitCount = 8;
    uint8_t bytes[4] = {};
    BlendMouseRuns(runs, bytes, 4, 3, 1, palette);
    EXPECT_EQ(bytes[0], 0);
}

}  // namespace
