/*
 * Lays out glyphs as one binary font image and can wrap such an image in C++ source as a byte
 * array. Numbers are written byte by byte, lowest first, so the image does not depend on the
 * machine that builds it.
 */
#include "tools/fontbuilder/MvecImage.h"

#include <cstdint>
#include <cstdio>

namespace {

// Four bytes of mark, two of count and six of zeros.
constexpr size_t kHeaderSize = 12;
// Four bytes of code, five metrics of two bytes, and a four-byte outline offset.
constexpr size_t kRecordSize = 18;

void Append16(std::string& out, uint16_t value)
{
    out += char(value & 0xff);
    out += char(value >> 8);
}

void Append32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xff);
}

}  // namespace

std::string MakeMvecImage(const std::vector<TBuiltGlyph>& glyphs)
{
    if (glyphs.size() > 0xffff)
        return {};
    std::string image = "MVC4";
    Append16(image, uint16_t(glyphs.size()));
    image.append(6, '\0');  // unused by readers
    // Offsets count from the start of the image. Two glyphs put the first outline at 12 + 36 = 48;
    // if it is 10 bytes long, the second starts at 58. The last loop must append the outlines in
    // this same order.
    size_t outlineAt = kHeaderSize + kRecordSize * glyphs.size();
    for (const TBuiltGlyph& glyph : glyphs) {
        Append32(image, glyph.code);
        for (int16_t metric : {glyph.minX, glyph.maxX, glyph.top, glyph.bottom, glyph.advance})
            Append16(image, uint16_t(metric));
        Append32(image, uint32_t(outlineAt));
        outlineAt += glyph.outline.size();
    }
    for (const TBuiltGlyph& glyph : glyphs)
        image += glyph.outline;
    return image;
}

std::string MakeBuiltinFontSource(const std::string& image, const std::string& fontName)
{
    std::string source = "// Made by tools/fontbuilder from " + fontName +
                         " at build time.\n"
                         "#include \"core/graphics/BuiltinFont.h\"\n\n"
                         "namespace {\n\nconst uint8_t kImage[] = {";
    for (size_t i = 0; i < image.size(); ++i) {
        char byte[16];
        // The cast keeps a byte such as 0xab from being widened as a negative char and printed as
        // 0xffffffab. A new line starts every 16 bytes.
        std::snprintf(byte, sizeof byte, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", uint8_t(image[i]));
        source += byte;
    }
    source += "\n};\n\n} // namespace\n\n"
              "std::span<const uint8_t> GetBuiltinFontImage()\n{\n    return kImage;\n}\n";
    return source;
}
