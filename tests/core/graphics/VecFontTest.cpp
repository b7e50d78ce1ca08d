#include "core/graphics/VecFont.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/support/FontImage.h"

namespace {

std::string OutlineOf(const TVecFont& font, int index, size_t length)
{
    return std::string(reinterpret_cast<const char*>(font.GetOutline(index)), length);
}

TEST(VecFont, FindGlyphSearchesTheSortedCodes)
{
    TVecFont font;
    ASSERT_TRUE(font.Load(FontImage({{32}, {65}, {87}, {200}, {8364}})));
    const struct {
        uint32_t code;
        int index;
    } cases[] = {{32, 0}, {65, 1}, {87, 2}, {200, 3}, {8364, 4}, {0, -1}, {66, -1}, {8363, -1}, {0xffffffff, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(font.FindGlyph(c.code), c.index) << c.code;

    TVecFont empty;
    ASSERT_TRUE(empty.Load(FontImage({})));
    EXPECT_EQ(empty.FindGlyph(0), -1);
    EXPECT_EQ(empty.FindGlyph(32), -1);
}

// Anything that is no font leaves an empty one: no glyphs, metrics 0, and
// the values of an index outside the table. A font loaded before is gone.
TEST(VecFont, ImagesThatAreNoFontLeaveItEmpty)
{
    std::vector<uint8_t> wrongMagic = FontImage({{87, -100 * 128, 0}});
    wrongMagic[3] = '3';
    std::vector<uint8_t> tablePastTheEnd = FontImage({{32}, {87}});
    tablePastTheEnd.resize(12 + 18 + 17);
    std::vector<uint8_t> countPastTheEnd = FontImage({{87, -100 * 128, 0}});
    countPastTheEnd[4] = 2;
    const struct {
        const char* name;
        std::vector<uint8_t> image;
    } cases[] = {
        {"wrong magic", wrongMagic},
        {"empty", {}},
        {"shorter than the header", {'M', 'V', 'C', '4', 0, 0}},
        {"records cut short", tablePastTheEnd},
        {"count beyond the records", countPastTheEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVecFont font;
        ASSERT_TRUE(font.Load(FontImage({{32, -10 * 128, 10 * 128, 500}, {87, -100 * 128, 0, 600}})));
        EXPECT_FALSE(font.Load(c.image));
        EXPECT_EQ(font.GetGlyphCount(), 0);
        EXPECT_EQ(font.FindGlyph(87), -1);
        EXPECT_EQ(font.GetAscent(), 0);
        EXPECT_EQ(font.GetDescent(), 0);
        EXPECT_EQ(font.GetOutline(0), nullptr);
        EXPECT_EQ(font.GetAdvance(0), 0);
        EXPECT_EQ(font.GetFitScale(0), 1);
    }
}

TEST(VecFont, RecordsReadAsSignedFieldsIn128ths)
{
    const std::string outline("\x02\x01\x04\x00\x01\xff\xfe\x05\x10\x00\x20\x00\x08", 13);
    TVecFont font;
    ASSERT_TRUE(font.Load(FontImage({{32, 0, 0, 6829}, {87, -100, 50, 32767, -300, -32768, outline}})));
    EXPECT_FLOAT_EQ(font.GetAdvance(0), 53.3515625f);
    EXPECT_EQ(OutlineOf(font, 0, 1), "\x08");
    EXPECT_FLOAT_EQ(font.GetAdvance(1), 32767 / 128.0f);
    EXPECT_FLOAT_EQ(font.GetMinX(1), -2.34375f);
    EXPECT_FLOAT_EQ(font.GetMaxX(1), -256.0f);
    EXPECT_EQ(OutlineOf(font, 1, outline.size()), outline);
    EXPECT_FALSE(font.IsEmboldened());
    EXPECT_EQ(font.GetBoldWeight(), 1.0f);
    for (int outside : {-1, 2}) {
        EXPECT_EQ(font.GetOutline(outside), nullptr);
        EXPECT_EQ(font.GetAdvance(outside), 0);
        EXPECT_EQ(font.GetMinX(outside), 0);
        EXPECT_EQ(font.GetMaxX(outside), 0);
        EXPECT_EQ(font.GetFitScale(outside), 1);
    }
}

// Ascent 100 from "W", descent 30 from "g" ("_" and codes from 128 on do not
// count): the em is 162.5, the box reaches 124.375 up and 38.125 down, and
// glyphs reaching past it are scaled to fit by the larger overshoot.
TEST(VecFont, MetricsComeFromWAndTheAsciiDescenders)
{
    TVecFont font;
    ASSERT_TRUE(font.Load(FontImage({
        {'A', -150 * 128, 0},
        {'W', -100 * 128, 0},
        {'_', 0, 50 * 128},
        {'g', -50 * 128, 30 * 128},
        {200, -150 * 128, 60 * 128},
    })));
    EXPECT_FLOAT_EQ(font.GetAscent(), 100);
    EXPECT_FLOAT_EQ(font.GetDescent(), 30);
    EXPECT_FLOAT_EQ(font.GetBoxFraction(), 0.8f);
    EXPECT_FLOAT_EQ(font.GetMargin(true), 24.375f);
    EXPECT_FLOAT_EQ(font.GetMargin(false), 8.125f);
    const float fitScales[] = {124.375f / 150, 1, 38.125f / 50, 1, 38.125f / 60};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(font.GetFitScale(i), fitScales[i]) << i;
}

// Without "W" the ascent is 0; with no descender either the box has no
// height, and nothing is scaled rather than divided by zero.
TEST(VecFont, AFontWithoutHeightScalesNothing)
{
    TVecFont flat;
    ASSERT_TRUE(flat.Load(FontImage({{'A', -150 * 128, 0}, {'B', 0, -5 * 128}})));
    EXPECT_EQ(flat.GetAscent(), 0);
    EXPECT_EQ(flat.GetDescent(), 0);
    EXPECT_EQ(flat.GetFitScale(0), 1);
    EXPECT_EQ(flat.GetFitScale(1), 1);

    TVecFont descendersOnly;
    ASSERT_TRUE(descendersOnly.Load(FontImage({{'A', -150 * 128, 0}, {'g', 0, 40 * 128}})));
    EXPECT_EQ(descendersOnly.GetAscent(), 0);
    EXPECT_FLOAT_EQ(descendersOnly.GetDescent(), 40);
    EXPECT_FLOAT_EQ(descendersOnly.GetFitScale(0), 7.5f / 150);
    EXPECT_FLOAT_EQ(descendersOnly.GetFitScale(1), 1);
}

// A glyph whose outline is not wholly inside the image, ended by its end
// command, draws nothing; its metrics and the other glyphs stay.
TEST(VecFont, DamagedOutlinesBecomeEmpty)
{
    const std::string good("\x04\x00\x00\x00\x00\x08", 6);
    const struct {
        const char* name;
        std::string outline;
        // When given, the outline's offset from the image's size.
        std::function<uint32_t(uint32_t)> offset;
    } cases[] = {
        {"offset past the end", good, [](uint32_t size) { return size + 100; }},
        {"offset at the end", good, [](uint32_t size) { return size; }},
        {"offset near 2^32", good, [](uint32_t) { return 0xfffffff0u; }},
        {"offset into the header", good, [](uint32_t) { return 0u; }},
        {"no end command", std::string("\x04\x00\x00\x00\x00", 5), nullptr},
        {"operands cut off", std::string("\x06\x00\x00\x00", 4), nullptr},
        {"unknown opcode", std::string("\x09\x08", 2), nullptr},
        {"opcode 0", std::string("\x00\x08", 2), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image = FontImage({{32, 0, 0, 700, 0, 0, good}, {87, -128, 0, 900, 0, 0, c.outline}});
        if (c.offset)
            SetOutlineOffset(image, 1, c.offset(uint32_t(image.size())));
        TVecFont font;
        ASSERT_TRUE(font.Load(image));
        EXPECT_EQ(OutlineOf(font, 1, 1), "\x08");
        EXPECT_FLOAT_EQ(font.GetAdvance(1), 900 / 128.0f);
        EXPECT_EQ(OutlineOf(font, 0, good.size()), good);
    }

    // An outline ending on the image's last byte is whole.
    TVecFont font;
    ASSERT_TRUE(font.Load(FontImage({{87, -128, 0, 900, 0, 0, good}})));
    EXPECT_EQ(OutlineOf(font, 0, good.size()), good);
}

}  // namespace
