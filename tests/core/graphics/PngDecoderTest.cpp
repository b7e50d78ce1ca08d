/*
 * Writes PNG files in memory, decodes them and compares the resulting square BGRA buffer pixel by
 * pixel. Sound files come from a TPngSpec passed to WritePng; damaged ones are made from a sound
 * file by cutting it or by exchanging the data of one chunk. The chunk helpers build on each
 * other: FindChunk locates, ChunkData reads, WithChunkData replaces and repairs length and
 * checksum, and WithSize uses them to forge the dimensions. Repairing the checksum matters,
 * because otherwise a file would be refused for that alone and the check meant to be tested would
 * not be reached.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "core/graphics/PngDecoder.h"
#include "core/graphics/SquareImage.h"
#include "tests/core/graphics/support/DecodedImage.h"
#include "tests/core/graphics/support/ImagePatterns.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/ImageWriters.h"

namespace {

using PngDecoderTest = FileLayerTest;

// Only size and samples are set; colour type, bit depth and the rest keep the defaults of
// TPngSpec. The samples follow RgbPattern, so decoded pixels can be compared with PatternPixel.
TPngSpec RgbPng(uint32_t width, uint32_t height)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    const std::vector<uint8_t> samples = RgbPattern(width, height);
    spec.rows.assign(samples.begin(), samples.end());
    return spec;
}

// Each byte goes through uint8_t first: a plain char may be signed, and 0x80 or more would then
// spread ones over the higher bytes. The caller makes sure that four bytes are there.
uint32_t BigEndianAt(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

// The offset of the first chunk of that type, and its data length.
size_t FindChunk(const std::string& png, const char* type, uint32_t& length)
{
    // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and
    // 4 of checksum, so the next one lies 12 + length further on. The step uses the length just
    // read in the body.
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + length) {
        length = BigEndianAt(png, at);
        if (png.compare(at + 4, 4, type) == 0)
            return at;
    }
    // This does not stop the test: the caller goes on with offset 0, and the length is that of the
    // last chunk passed.
    ADD_FAILURE() << "no chunk " << type;
    return 0;
}

std::string ChunkData(const std::string& png, const char* type)
{
    uint32_t length = 0;
    const size_t at = FindChunk(png, type, length);
    return png.substr(at + 8, length);
}

// The file with the data of a chunk replaced and the chunk's checksum made
// right again, unless keepChecksum.
std::string WithChunkData(std::string png, const char* type, const std::string& data, bool keepChecksum = false)
{
    uint32_t length = 0;
    const size_t at = FindChunk(png, type, length);
    // Taken before the data is replaced, because new data of another length moves the checksum.
    const std::string checksum = png.substr(at + 8 + length, 4);
    png.replace(at + 8, length, data);
    PutBigEndian(png, at, uint32_t(data.size()), 4);
    // A PNG checksum covers the type and the data but not the length field, hence the start at + 4
    // and the 4 extra bytes.
    const std::string covered = png.substr(at + 4, 4 + data.size());
    const uLong sum = crc32(0, reinterpret_cast<const Bytef*>(covered.data()), uInt(covered.size()));
    PutBigEndian(png, at + 8 + data.size(), uint32_t(sum), 4);
    if (keepChecksum)
        png.replace(at + 8 + data.size(), 4, checksum);
    return png;
}

// The pixel data stays that of the original size, and the header checksum is valid, so the
// dimensions themselves are what the decoder has to judge.
std::string WithSize(const std::string& png, uint32_t width, uint32_t height)
{
    std::string header = ChunkData(png, "IHDR");
    PutBigEndian(header, 0, width, 4);
    PutBigEndian(header, 4, height, 4);
    return WithChunkData(png, "IHDR", header);
}

// The side is the smallest power of two that holds the longer edge: 300 by 200 gives 512.
// Everything right of and below the image has to be 0, alpha included. Interlaced files deliver
// their pixels in several passes, yet must give the same result.
TEST_F(PngDecoderTest, ImageFillsTheTopLeftOfAZeroedSquare)
{
    for (bool interlaced : {false, true}) {
        TPngSpec spec = RgbPng(300, 200);
        spec.interlaced = interlaced;
        const TDecodedImage image = DecodeBytes(EImageFormat::kPng, WritePng(spec));
        ASSERT_TRUE(image.ok) << interlaced;
        EXPECT_EQ(image.width, 300u);
        EXPECT_EQ(image.height, 200u);
        EXPECT_EQ(image.size, 512u);
        EXPECT_FALSE(image.alpha);
        // Counting the wrong pixels gives one failure with a number instead of up to 262144
        // separate ones.
        int wrong = 0;
        for (uint32_t y = 0; y < 512; ++y)
            for (uint32_t x = 0; x < 512; ++x)
                wrong += image.Pixel(x, y) != (x < 300 && y < 200 ? PatternPixel(x, y) : 0);
        EXPECT_EQ(wrong, 0) << interlaced;
    }
}

// Pixels are compared as 0xAARRGGBB, so the colour 10, 20, 30 at full opacity reads 0xFF0A141E. A
// single transparent colour makes its pixels' alpha 0 but leaves the image's alpha flag false; an
// alpha channel or a palette with transparency sets it.
TEST_F(PngDecoderTest, EveryColourTypeBecomesBgraWithItsAlphaFlag)
{
    const png_color kPalette[] = {{10, 20, 30}, {40, 50, 60}};
    struct Case {
        const char* what;
        TPngSpec spec;
        uint32_t first, second;  // pixels (0, 0) and (1, 0)
        bool alpha;
    };
    auto spec = [](int colorType, int bitDepth, std::vector<uint8_t> rows) {
        TPngSpec s;
        s.width = 2;
        s.height = 1;
        s.colorType = colorType;
        s.bitDepth = bitDepth;
        s.rows = std::move(rows);
        return s;
    };
    // In the 4-bit palette the byte 0x10 holds index 1, then 0, so the colours come out swapped.
    // Of 16-bit samples the high byte is kept: 0x1234 becomes 0x12. With gamma 1.0, 128 becomes
    // 255 * (128 / 255)^(1 / 2.2), about 186 or 0xBA, while 0 and 255 stay.
    std::vector<Case> cases = {
        {"palette", spec(PNG_COLOR_TYPE_PALETTE, 8, {0, 1}), 0xFF0A141E, 0xFF28323C, false},
        {"palette with transparency", spec(PNG_COLOR_TYPE_PALETTE, 8, {0, 1}), 0x800A141E, 0xFF28323C, true},
        {"4-bit palette", spec(PNG_COLOR_TYPE_PALETTE, 4, {0x10}), 0xFF28323C, 0xFF0A141E, false},
        {"RGB with a transparent colour", spec(PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}), 0x000A141E, 0xFF28323C,
         false},
        {"RGBA", spec(PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}), 0x04010203, 0x08050607, true},
        {"16-bit RGB", spec(PNG_COLOR_TYPE_RGB, 16, {1, 0, 2, 0, 3, 0, 0xFE, 0, 0xFD, 0, 0xFC, 0}), 0xFF010203,
         0xFFFEFDFC, false},
        {"16-bit grey", spec(PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}), 0xFF121212, 0xFFABABAB, false},
        {"grey with alpha", spec(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {77, 9, 200, 255}), 0x094D4D4D, 0xFFC8C8C8, true},
        {"1-bit grey", spec(PNG_COLOR_TYPE_GRAY, 1, {0x80}), 0xFFFFFFFF, 0xFF000000, false},
        {"grey with a transparent value", spec(PNG_COLOR_TYPE_GRAY, 8, {5, 6}), 0x00050505, 0xFF060606, false},
        {"gamma 1.0 on a 2.2 screen", spec(PNG_COLOR_TYPE_RGB, 8, {128, 128, 128, 0, 0, 255}), 0xFFBABABA, 0xFF0000FF,
         false},
        {"gamma of the screen", spec(PNG_COLOR_TYPE_RGB, 8, {128, 128, 128, 0, 0, 255}), 0xFF808080, 0xFF0000FF, false},
    };
    for (Case& c : cases) {
        if (c.spec.colorType == PNG_COLOR_TYPE_PALETTE)
            c.spec.palette.assign(std::begin(kPalette), std::end(kPalette));
    }
    // These settings go by position in the list above, so a row added or moved there needs the
    // numbers here changed too. The palette gets one alpha value for two entries; the second stays
    // opaque.
    cases[1].spec.paletteAlpha = {0x80};
    cases[3].spec.hasTransparentColor = true;
    cases[3].spec.transparentColor.red = 10;
    cases[3].spec.transparentColor.green = 20;
    cases[3].spec.transparentColor.blue = 30;
    cases[9].spec.hasTransparentColor = true;
    cases[9].spec.transparentColor.gray = 5;
    cases[10].spec.gamma = 1.0;
    // The file's gamma times the screen's 2.2 is 1, so 128 has to come through unchanged as 0x80.
    cases[11].spec.gamma = 1 / 2.2;

    for (const Case& c : cases) {
        const TDecodedImage image = DecodeBytes(EImageFormat::kPng, WritePng(c.spec));
        ASSERT_TRUE(image.ok) << c.what;
        EXPECT_EQ(image.size, 2u) << c.what;
        EXPECT_EQ(image.Pixel(0, 0), c.first) << c.what;
        EXPECT_EQ(image.Pixel(1, 0), c.second) << c.what;
        EXPECT_EQ(image.alpha, c.alpha) << c.what;
        EXPECT_EQ(image.Pixel(0, 1), 0u) << c.what;
    }

    const TDecodedImage single = DecodeBytes(EImageFormat::kPng, WritePng(RgbPng(1, 1)));
    ASSERT_TRUE(single.ok);
    EXPECT_EQ(single.size, 1u);
    EXPECT_EQ(single.Pixel(0, 0), PatternPixel(0, 0));
}

TEST_F(PngDecoderTest, DamagedAndHostileFilesGiveNoBuffer)
{
    const std::string good = WritePng(RgbPng(16, 16));
    std::string brokenData = ChunkData(good, "IDAT");
    // Flipping bits in the middle leaves the start of the compressed stream intact, so the damage
    // shows only once decoding is under way. The same bytes are tried with a matching checksum and
    // with the old one.
    brokenData[brokenData.size() / 2] ^= 0x55;
    // The cut at 20 bytes falls between width and height. A side of 65536 gives 2^32 pixels, which
    // is 0 in 32 bits: a size computed that way would pass a limit and allocate far too little.
    ExpectRefused(EImageFormat::kPng, {
                                          {"empty", ""},
                                          {"not a PNG", "GIF89a, not a PNG at all"},
                                          {"signature only", good.substr(0, 8)},
                                          {"cut in the header", good.substr(0, 20)},
                                          {"cut in the pixel data", good.substr(0, good.size() / 2)},
                                          {"damaged pixel data", WithChunkData(good, "IDAT", brokenData)},
                                          {"wrong checksum", WithChunkData(good, "IDAT", brokenData, true)},
                                          {"pixel data that is no zlib stream", WithChunkData(good, "IDAT", "no zlib")},
                                          {"width 0", WithSize(good, 0, 16)},
                                          {"100000 by 100000", WithSize(good, 100000, 100000)},
                                          {"side overflowing 32-bit sizes", WithSize(good, 65536, 65536)},
                                          {"wider than the limit", WritePng(RgbPng(kMaxImageSide + 1, 1))},
                                      });
    // The limit itself is still allowed; the last case above is one pixel wider.
    EXPECT_TRUE(DecodeBytes(EImageFormat::kPng, WritePng(RgbPng(kMaxImageSide, 1))).ok);
}

TEST_F(PngDecoderTest, ABufferHeldBeforeIsFreedAlsoWhenDecodingFails)
{
    // The decoder takes over what the pointer holds on entry, so the test does not free it. The
    // second call starts with a null pointer and a null name, and has to fail without touching
    // either.
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(64));
    uint32_t width = 0, height = 0, size = 0;
    bool alpha = false;
    EXPECT_FALSE(DecodePng("missing.png", pixels, width, height, size, alpha));
    EXPECT_EQ(pixels, nullptr);
    EXPECT_FALSE(DecodePng(nullptr, pixels, width, height, size, alpha));
}

}  // namespace
