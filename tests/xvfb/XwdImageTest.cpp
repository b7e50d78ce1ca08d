// The window dumps of the virtual X server: both byte orders of 32-bit
// pixels, the 24-bit packing, padding at the ends of rows, and the dumps
// that are refused whole.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/xvfb/support/XwdImage.h"

namespace {

// Builds window dumps in memory and hands them to DecodeXwd. The defaults here describe a valid
// dump of two by two pixels; a case changes what it is about, and Dump lays out header, name,
// colour map and rows from the result. Accepted dumps are compared pixel by pixel, while refused
// ones must give an error text and leave the caller's picture as it was.
struct DumpSpec {
    uint32_t version = 7, format = 2, visualClass = 4;
    uint32_t width = 2, height = 2, bitsPerPixel = 32, bytesPerLine = 8;
    uint32_t byteOrder = 0;
    uint32_t redMask = 0xFF0000, greenMask = 0xFF00, blueMask = 0xFF;
    uint32_t colours = 1;
    std::string name = "Tarnwick Trail";
};

// Header fields go out most significant byte first whatever byteOrder says; that field governs the
// pixels alone.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// A dump of the pixels (0xRRGGBB, row by row) as xwd lays it out; forged
// sizes in the header lay out no more than one colour and two rows.
std::vector<uint8_t> Dump(const DumpSpec& s, const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> out;
    // 25 fields of 4 bytes, then the name and its closing zero: 100 + 14 + 1 = 115 for the default
    // name.
    const uint32_t headerSize = 100 + uint32_t(s.name.size()) + 1;
    // The order must match the decoder's Field enum, which finds each value by its position.
    const uint32_t fields[25] = {headerSize, s.version, s.format, 24, s.width, s.height, 0, s.byteOrder, 32,
                                 s.byteOrder, 32, s.bitsPerPixel, s.bytesPerLine, s.visualClass, s.redMask,
                                 s.greenMask, s.blueMask, 8, 256, s.colours, s.width, s.height, 0, 0, 0};
    for (uint32_t field : fields)
        PutBigEndian(out, field);
    out.insert(out.end(), s.name.begin(), s.name.end());
    out.push_back(0);
    // One zeroed colour entry of 12 bytes at most, though the header still states the full count.
    out.resize(out.size() + 12 * std::min(s.colours, 1u));
    const uint32_t pixelBytes = s.bitsPerPixel / 8;
    for (uint32_t y = 0; y < std::min(s.height, 2u); ++y) {
        const size_t rowStart = out.size();
        for (uint32_t x = 0; x < s.width; ++x) {
            const uint32_t pixel = pixels[y * s.width + x];
            // With 32 bits, 0x102030 becomes 30 20 10 00 in byte order 0 and 00 10 20 30 in order
            // 1.
            for (uint32_t b = 0; b < pixelBytes; ++b)
                out.push_back(uint8_t(pixel >> (8 * (s.byteOrder ? pixelBytes - 1 - b : b))));
        }
        // Fills the row with zeros up to its stated length, or cuts it: at 7 bytes a line, the
        // second 32-bit pixel loses its last byte.
        out.resize(rowStart + s.bytesPerLine);
    }
    return out;
}

// One mixed colour and one pure one for each channel, so that exchanged channels or bytes show up.
const std::vector<uint32_t> kPixels = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};

TEST(XwdImage, ReadsTheDumpsOfTheVirtualServer)
{
    struct Case {
        const char* what;
        DumpSpec spec;
    };
    DumpSpec mostFirst;
    mostFirst.byteOrder = 1;
    DumpSpec packed;
    packed.bitsPerPixel = 24;
    packed.bytesPerLine = 8;  // 6 bytes of pixels, 2 of padding
    DumpSpec direct;
    direct.visualClass = 5;
    DumpSpec swapped;
    swapped.redMask = 0xFF;
    swapped.blueMask = 0xFF0000;
    for (const Case& c : {Case{"least significant byte first", DumpSpec()}, Case{"most significant first", mostFirst},
                          Case{"24 bits, padded rows", packed}, Case{"direct colour", direct}}) {
        TArgbImage image;
        std::string error;
        const std::vector<uint8_t> bytes = Dump(c.spec, kPixels);
        ASSERT_TRUE(DecodeXwd(bytes.data(), bytes.size(), image, error)) << c.what << ": " << error;
        ASSERT_EQ(image.width, 2) << c.what;
        ASSERT_EQ(image.height, 2) << c.what;
        for (size_t i = 0; i < kPixels.size(); ++i)
            EXPECT_EQ(image.pixels[i], 0xFF000000u | kPixels[i]) << c.what << " pixel " << i;
    }
    TArgbImage image;
    std::string error;
    const std::vector<uint8_t> bytes = Dump(swapped, kPixels);
    ASSERT_TRUE(DecodeXwd(bytes.data(), bytes.size(), image, error)) << error;
    // The red mask now covers the low byte, so 0x102030 reads as red 0x30, green 0x20 and blue
    // 0x10.
    EXPECT_EQ(image.pixels[0], 0xFF302010u);
}

TEST(XwdImage, RefusesWhatItCannotReadAndKeepsThePicture)
{
    struct Case {
        const char* what;
        DumpSpec spec;
        size_t cut;  // bytes taken off the end
    };
    // Returns the valid dump with one change applied, so that a refusal can come only from that
    // change.
    auto with = [](auto change) {
        DumpSpec spec;
        change(spec);
        return spec;
    };
    const Case cases[] = {
        {"one pixel byte short", DumpSpec(), 1},
        {"another version", with([](DumpSpec& s) { s.version = 6; }), 0},
        {"a bitmap", with([](DumpSpec& s) { s.format = 1; }), 0},
        {"a colour-mapped visual", with([](DumpSpec& s) { s.visualClass = 3; }), 0},
        {"16 bits a pixel", with([](DumpSpec& s) { s.bitsPerPixel = 16; }), 0},
        {"rows shorter than their pixels", with([](DumpSpec& s) { s.bytesPerLine = 7; }), 0},
        {"no width", with([](DumpSpec& s) { s.width = 0; }), 0},
        {"a forged height", with([](DumpSpec& s) { s.height = 0x7FFFFFFF; }), 0},
        {"a colour map past the end", with([](DumpSpec& s) { s.colours = 0x20000000; }), 0},
        {"a 5-bit mask", with([](DumpSpec& s) { s.redMask = 0xF800; }), 0},
    };
    for (const Case& c : cases) {
        // Four pixels are enough for every case, since none widens the picture and Dump writes two
        // rows at most.
        std::vector<uint8_t> bytes = Dump(c.spec, std::vector<uint32_t>(4, 0));
        bytes.resize(bytes.size() - c.cut);
        // A picture with a recognisable pixel, to show that a refused dump does not touch it.
        TArgbImage image(1, 1, 0x12345678);
        std::string error;
        EXPECT_FALSE(DecodeXwd(bytes.data(), bytes.size(), image, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(image.pixels, std::vector<uint32_t>(1, 0x12345678)) << c.what;
    }
    TArgbImage image;
    std::string error;
    EXPECT_FALSE(DecodeXwd(nullptr, 0, image, error));
}

}  // namespace
