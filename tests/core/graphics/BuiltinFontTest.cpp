/*
 * Checks the font image compiled into the program in three ways: byte by byte, through TVecFont,
 * and against the default font file among the built assets. The first test walks the 12-byte
 * header, the 18-byte glyph records and the outlines they point to, with asserts that stop it
 * before a read could leave the image.
 */
#include "core/graphics/BuiltinFont.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/base/ByteOrder.h"
#include "core/graphics/Outline.h"
#include "core/graphics/VecFont.h"

namespace {

// Read straight from the image, so that a damaged record cannot hide behind
// the loader's mending.
TEST(BuiltinFont, RecordsAreSortedAndEveryOutlineIsWholeInsideTheImage)
{
    const std::span<const uint8_t> image = GetBuiltinFontImage();
    ASSERT_GE(image.size(), 12u);
    ASSERT_EQ(std::string(image.begin(), image.begin() + 4), "MVC4");
    const int count = ReadLittleEndian16(&image[4]);
    // The record table must fit before it is walked: 200 records would end at byte 12 + 3600 =
    // 3612.
    ASSERT_LE(12 + 18 * size_t(count), image.size());
    uint32_t previousCode = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* record = &image[12 + 18 * i];
        const uint32_t code = ReadLittleEndian32(record);
        // The first record has no predecessor. Strictly rising codes also rule out duplicates.
        if (i > 0) {
            EXPECT_GT(code, previousCode);
        }
        previousCode = code;
        const uint32_t offset = ReadLittleEndian32(record + 14);
        ASSERT_LT(offset, image.size()) << code;
        const size_t length = MeasureOutline(&image[offset], image.size() - offset);
        EXPECT_GT(length, 0u) << code;
        // A space draws nothing, so its outline is the end mark alone.
        if (code == ' ') {
            EXPECT_EQ(length, 1u);
        }
    }
}

TEST(BuiltinFont, LoadsWithTheMetricsTextExpects)
{
    const std::span<const uint8_t> image = GetBuiltinFontImage();
    TVecFont font;
    ASSERT_TRUE(font.Load({image.begin(), image.end()}));
    ASSERT_GE(font.FindGlyph('W'), 0);
    EXPECT_GT(font.GetAscent(), 100);
    EXPECT_GT(font.GetDescent(), 20);
    const int space = font.FindGlyph(' ');
    ASSERT_GE(space, 0);
    EXPECT_NEAR(font.GetAdvance(space), 53.35f, 0.5f);
    EXPECT_EQ(font.GetOutline(space)[0], kOutlineEnd);
    // A sample from ASCII, Latin-1 and beyond, up to the euro sign at 0x20ac.
    for (uint32_t code : {0x21u, 0x30u, 0x41u, 0x67u, 0x7eu, 0xe9u, 0x152u, 0x20acu})
        EXPECT_GE(font.FindGlyph(code), 0) << code;
    for (int i = 0; i < font.GetGlyphCount(); ++i) {
        EXPECT_GT(font.GetFitScale(i), 0) << i;
        EXPECT_LE(font.GetFitScale(i), 1) << i;
    }
}

TEST(BuiltinFont, TheGameDefaultFontFileHoldsTheSameBytes)
{
    std::ifstream file(TW_BINARY_DIR "/bin/assets/fonts/default.mvec", std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    const std::span<const uint8_t> image = GetBuiltinFontImage();
    // Given both ends of both ranges, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.begin(), image.end()));
}

}  // namespace
