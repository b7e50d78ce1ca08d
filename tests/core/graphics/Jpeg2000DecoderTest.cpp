/*
 * Checks the JPEG-2000 decoder on images made by the test's own writer, both as JP2 files and as
 * bare codestreams. Plane samples a pattern function into a component, RgbImage and GreyImage
 * gather components into a spec, and Decode writes the spec and decodes the bytes.
 * CountWrongPixels then compares the image area with the same pattern, while the filler around it
 * is checked by hand. Damaged input is made by cutting or patching good files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/SquareImage.h"
#include "tests/core/graphics/support/DecodedImage.h"
#include "tests/core/graphics/support/ImagePatterns.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/ImageWriters.h"

namespace {

using Jpeg2000DecoderTest = FileLayerTest;

// Samples are stored row by row, one for every step pixels in both directions: 16 by 16 with step
// 2 gives 8 * 8 = 64 samples.
TJ2kComponent Plane(uint32_t width, uint32_t height, uint32_t (*value)(uint32_t, uint32_t), uint32_t step = 1)
{
    TJ2kComponent component;
    component.step = step;
    for (uint32_t y = 0; y < height; y += step)
        for (uint32_t x = 0; x < width; x += step)
            component.samples.push_back(int32_t(value(x, y)));
    return component;
}

// Differs from pixel to pixel, so a shifted or swapped opacity plane shows up. Pixel (19, 9) gives
// 104; the remainder keeps larger images within a byte.
uint32_t Opacity(uint32_t x, uint32_t y) { return (x * 5 + y) % 256; }

TJ2kSpec RgbImage(uint32_t width, uint32_t height, bool codestream = false)
{
    TJ2kSpec spec;
    spec.width = width;
    spec.height = height;
    spec.codestream = codestream;
    spec.components = {Plane(width, height, PatternRed), Plane(width, height, PatternGreen),
                       Plane(width, height, PatternBlue)};
    return spec;
}

TJ2kSpec GreyImage(uint32_t width, uint32_t height)
{
    TJ2kSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorSpace = OPJ_CLRSPC_GRAY;
    spec.components = {Plane(width, height, PatternBlue)};
    return spec;
}

TJ2kComponent OpacityPlane(uint32_t width, uint32_t height)
{
    TJ2kComponent component = Plane(width, height, Opacity);
    component.opacity = true;
    return component;
}

// alphaIn is the alpha flag's value before decoding, which shows whether the decoder sets it,
// clears it or leaves it. The check for empty bytes keeps a failed writer from passing as a
// refused image.
TDecodedImage Decode(const TJ2kSpec& spec, bool alphaIn = false)
{
    const std::string bytes = WriteJpeg2000(spec);
    EXPECT_FALSE(bytes.empty());
    return DecodeBytes(EImageFormat::kJpeg2000, bytes, alphaIn);
}

// Pixels of the image area that differ from expected (x, y).
template <typename Expected> int CountWrongPixels(const TDecodedImage& image, Expected expected)
{
    int wrong = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            wrong += image.Pixel(x, y) != expected(x, y);
    return wrong;
}

TEST_F(Jpeg2000DecoderTest, ImageIsEdgeExtendedOverTheSquare)
{
    for (bool codestream : {false, true}) {
        // The flag goes in as true, so the check below proves that a colour image without opacity
        // clears it.
        const TDecodedImage image = Decode(RgbImage(100, 40, codestream), true);
        ASSERT_TRUE(image.ok) << codestream;
        EXPECT_EQ(image.width, 100u);
        EXPECT_EQ(image.height, 40u);
        EXPECT_EQ(image.size, 128u);
        // Without an opacity component: opaque, and no alpha.
        EXPECT_FALSE(image.alpha);
        EXPECT_EQ(CountWrongPixels(image, [](uint32_t x, uint32_t y) { return PatternPixel(x, y); }), 0);
        // The square's side is 128, the power of two that holds 100. Columns 100 to 127 repeat
        // column 99, and rows 40 to 127 repeat row 39.
        EXPECT_EQ(image.Pixel(127, 10), image.Pixel(99, 10));
        for (uint32_t y = 40; y < 128; ++y)
            ASSERT_EQ(image.Row(y), image.Row(39)) << y;
    }
}

TEST_F(Jpeg2000DecoderTest, OpacityComponentGivesAlpha)
{
    TJ2kSpec rgba = RgbImage(20, 10);
    rgba.components.push_back(OpacityPlane(20, 10));
    const TDecodedImage image = Decode(rgba);
    ASSERT_TRUE(image.ok);
    EXPECT_TRUE(image.alpha);
    EXPECT_EQ(CountWrongPixels(image, [](uint32_t x, uint32_t y) { return PatternPixel(x, y, Opacity(x, y)); }), 0);
    // The corner of the 32 by 32 square lies beyond both edges and repeats the last pixel of the
    // image, opacity included.
    EXPECT_EQ(image.Pixel(31, 15), image.Pixel(19, 9));

    // A bare codestream cannot name an opacity component: a fourth
    // component is not taken for one.
    TJ2kSpec four = RgbImage(20, 10, true);
    four.components.push_back(Plane(20, 10, Opacity));
    const TDecodedImage unnamed = Decode(four);
    ASSERT_TRUE(unnamed.ok);
    EXPECT_FALSE(unnamed.alpha);
    EXPECT_EQ(CountWrongPixels(unnamed, [](uint32_t x, uint32_t y) { return PatternPixel(x, y); }), 0);
}

TEST_F(Jpeg2000DecoderTest, GreyImageFillsEveryColourAndLeavesTheAlphaFlag)
{
    // Multiplying by 0x010101 copies the value into all three colours: 0x7F becomes 0x7F7F7F.
    const auto grey = [](uint32_t x, uint32_t y) { return 0xFF000000 | PatternBlue(x, y) * 0x010101; };
    for (bool alphaIn : {false, true}) {
        const TDecodedImage image = Decode(GreyImage(12, 7), alphaIn);
        ASSERT_TRUE(image.ok);
        // Unlike a colour image, a grey one without opacity leaves the flag as it came in.
        EXPECT_EQ(image.alpha, alphaIn);
        EXPECT_EQ(image.size, 16u);
        EXPECT_EQ(CountWrongPixels(image, grey), 0);
        EXPECT_EQ(image.Row(15), image.Row(6));
    }

    TJ2kSpec withOpacity = GreyImage(12, 7);
    withOpacity.components.push_back(OpacityPlane(12, 7));
    const TDecodedImage image = Decode(withOpacity);
    ASSERT_TRUE(image.ok);
    EXPECT_TRUE(image.alpha);
    // The opaque top byte is masked off before the opacity is put in its place.
    EXPECT_EQ(
        CountWrongPixels(image, [&](uint32_t x, uint32_t y) { return (grey(x, y) & 0xFFFFFF) | Opacity(x, y) << 24; }),
        0);
}

// A subsampled component is smaller than the image: its byte stays 0.
TEST_F(Jpeg2000DecoderTest, ComponentOfAnotherSizeLeavesItsByteZero)
{
    TJ2kSpec spec = RgbImage(16, 16);
    // Component 2 is blue, reduced here to 8 by 8 samples; the mask below clears that lowest byte
    // in the expected pixel.
    spec.components[2] = Plane(16, 16, PatternBlue, 2);
    const TDecodedImage image = Decode(spec);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(CountWrongPixels(image, [](uint32_t x, uint32_t y) { return PatternPixel(x, y) & 0xFFFFFF00; }), 0);
}

TEST_F(Jpeg2000DecoderTest, SamplesBelow8BitsAreShiftedUpAndDeeperOnesRefused)
{
    TJ2kSpec shallow = GreyImage(4, 4);
    shallow.components[0].precision = 4;
    // The largest 4-bit sample, 15, is shifted up by 4 to 0xF0; it is not stretched to 0xFF.
    shallow.components[0].samples.assign(16, 0xF);
    const TDecodedImage image = Decode(shallow);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.Pixel(3, 3), 0xFFF0F0F0);

    TJ2kSpec deep = RgbImage(4, 4);
    // Twelve bits do not fit the 8-bit channels, and the image is refused instead of being
    // reduced.
    for (TJ2kComponent& component : deep.components)
        component.precision = 12;
    const TDecodedImage refused = Decode(deep);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.pixels, nullptr);
}

// Xsiz and Ysiz and the tile size of a codestream's size marker.
std::string WithSize(std::string codestream, uint32_t width, uint32_t height)
{
    // These offsets hold for a bare codestream; in a JP2 file other boxes come first.
    PutBigEndian(codestream, 8, width, 4);
    PutBigEndian(codestream, 12, height, 4);
    // The tile grows with the image, so that one tile still covers it and the size alone is out of
    // the ordinary.
    PutBigEndian(codestream, 24, width, 4);
    PutBigEndian(codestream, 28, height, 4);
    return codestream;
}

TEST_F(Jpeg2000DecoderTest, UnknownDamagedAndHostileFilesGiveNoBuffer)
{
    const std::string jp2 = WriteJpeg2000(RgbImage(16, 16));
    const std::string codestream = WriteJpeg2000(RgbImage(16, 16, true));
    // The sizes fail in different ways: 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and
    // could pass a limit on the product. The last image is well formed and one pixel too wide, so
    // the side limit alone must refuse it.
    ExpectRefused(EImageFormat::kJpeg2000,
                  {
                      {"empty", ""},
                      {"not JPEG-2000", "\x89PNG\r\n\x1a\n, a PNG"},
                      {"JP2 signature only", jp2.substr(0, 12)},
                      {"codestream start only", codestream.substr(0, 4)},
                      {"JP2 cut in its header", jp2.substr(0, 60)},
                      {"garbage after the codestream start", "\xFF\x4F\xFF\x51garbage garbage garbage garbage"},
                      {"100000 by 100000", WithSize(codestream, 100000, 100000)},
                      {"side overflowing 32-bit sizes", WithSize(codestream, 65536, 65536)},
                      {"wider than the limit", WriteJpeg2000(RgbImage(kMaxImageSide + 1, 1, true))},
                  });
    // A file that cannot be found fails like a damaged one.
    EXPECT_FALSE(DecodeFile(EImageFormat::kJpeg2000, "missing.jp2").ok);
}

}  // namespace
