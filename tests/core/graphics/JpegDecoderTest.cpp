#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/graphics/SquareImage.h"
#include "tests/core/graphics/support/DecodedImage.h"
#include "tests/core/graphics/support/ImagePatterns.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/ImageWriters.h"

namespace {

using JpegDecoderTest = FileLayerTest;

std::string RgbJpeg(uint32_t width, uint32_t height)
{
    return WriteJpeg(width, height, 3, RgbPattern(width, height), 100);
}

bool IsNear(uint32_t a, uint32_t b, uint32_t tolerance) { return (a > b ? a - b : b - a) <= tolerance; }

// Counts the pixels of the image area that are not the pattern, opaque,
// within a lossy tolerance, and the pixels outside it that are not zero.
int CountPixelsOffThePattern(const TDecodedImage& image, uint32_t tolerance)
{
    int wrong = 0;
    for (uint32_t y = 0; y < image.size; ++y)
        for (uint32_t x = 0; x < image.size; ++x) {
            const uint32_t p = image.Pixel(x, y);
            if (x >= image.width || y >= image.height) {
                wrong += p != 0;
                continue;
            }
            wrong += p >> 24 != 0xFF || !IsNear(p >> 16 & 0xFF, PatternRed(x, y), tolerance) ||
                     !IsNear(p >> 8 & 0xFF, PatternGreen(x, y), tolerance) ||
                     !IsNear(p & 0xFF, PatternBlue(x, y), tolerance);
        }
    return wrong;
}

// The file with the size in its frame header (baseline or progressive).
std::string WithFrameSize(std::string jpeg, uint32_t width, uint32_t height)
{
    size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        frame = jpeg.find("\xFF\xC2");
    PutBigEndian(jpeg, frame + 5, height, 2);
    PutBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

TEST_F(JpegDecoderTest, ColourImageBecomesOpaqueBgraInAZeroedSquare)
{
    const TDecodedImage image = DecodeBytes(EImageFormat::kJpeg, RgbJpeg(40, 30));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 30u);
    EXPECT_EQ(image.size, 64u);
    EXPECT_EQ(CountPixelsOffThePattern(image, 8), 0);
}

TEST_F(JpegDecoderTest, GreyImageGivesItsValueInEveryColour)
{
    std::vector<uint8_t> samples;
    for (uint32_t i = 0; i < 16 * 8; ++i)
        samples.push_back(uint8_t(i * 2));
    const TDecodedImage image = DecodeBytes(EImageFormat::kJpeg, WriteJpeg(16, 8, 1, samples, 100));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.size, 16u);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            const uint32_t p = image.Pixel(x, y);
            const uint32_t grey = p & 0xFF;
            ASSERT_EQ(p, 0xFF000000 | grey << 16 | grey << 8 | grey) << x << "," << y;
            ASSERT_TRUE(IsNear(grey, samples[y * 16 + x], 2)) << x << "," << y;
        }
}

// A file that ends early decodes what it holds; the lines after the end are
// made up by the library, and the buffer outside the image stays zero.
TEST_F(JpegDecoderTest, FileEndingEarlyStillDecodes)
{
    const std::string whole = RgbJpeg(40, 30);
    const TDecodedImage image = DecodeBytes(EImageFormat::kJpeg, whole.substr(0, whole.size() * 2 / 3));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.size, 64u);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            ASSERT_EQ(image.Pixel(x, y) >> 24, x < 40 && y < 30 ? 0xFFu : 0u) << x << "," << y;
    EXPECT_EQ(image.Pixel(40, 0), 0u);
}

// A progressive image keeps all its coefficients in the library's memory,
// which may not pass 16 MiB: 3200 by 3200 grey samples take 20 MB.
TEST_F(JpegDecoderTest, ProgressiveImageNeedingMoreThan16MiBOfLibraryMemoryFails)
{
    const auto progressive = [](uint32_t side) {
        return DecodeBytes(EImageFormat::kJpeg,
                           WriteJpeg(side, side, 1, std::vector<uint8_t>(size_t(side) * side, 0x80), 75, true));
    };
    EXPECT_TRUE(progressive(1024).ok);
    const TDecodedImage refused = progressive(3200);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.pixels, nullptr);
}

// The library's own handling of these ends the process; here the decode fails.
TEST_F(JpegDecoderTest, DamagedUnsupportedAndHostileFilesGiveNoBuffer)
{
    const std::string good = RgbJpeg(16, 16);
    std::vector<uint8_t> cmyk(16 * 16 * 4, 0x40);
    ExpectRefused(EImageFormat::kJpeg, {
                                           {"empty", ""},
                                           {"start of image only", good.substr(0, 2)},
                                           {"not a JPEG", "\x89PNG\r\n\x1a\n but no"},
                                           {"cut in the headers", good.substr(0, 120)},
                                           {"garbage after the start", "\xFF\xD8\xFF\xC0\x00\x03garbagegarbage"},
                                           {"CMYK", WriteJpeg(16, 16, 4, cmyk)},
                                           {"width 0", WithFrameSize(good, 0, 16)},
                                           {"65000 by 65000", WithFrameSize(good, 65000, 65000)},
                                           {"wider than the limit", WriteJpeg(kMaxImageSide + 1, 1, 1,
                                                                              std::vector<uint8_t>(kMaxImageSide + 1))},
                                       });
    EXPECT_FALSE(DecodeFile(EImageFormat::kJpeg, "missing.jpg").ok);
    EXPECT_FALSE(DecodeFile(EImageFormat::kJpeg, nullptr).ok);
}

}  // namespace
