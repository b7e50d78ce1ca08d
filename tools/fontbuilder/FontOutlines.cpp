/*
 * Turns the outlines of a TrueType font into the byte code and metrics of TBuiltGlyph.
 * ReadFontGlyphs opens the font and calls ReadGlyph for each code it has; there FreeType walks the
 * outline and calls the functions below, which append to a TOutlineWriter. All coordinates pass
 * through one TScaler, which remembers any overflow, so a glyph's range is checked once at its
 * end.
 */
#include "tools/fontbuilder/FontOutlines.h"

#include <cstdio>
#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include "core/graphics/Outline.h"

namespace {

// At this scale a 16-bit value reaches from -256 to just under 256 pixels.
constexpr int64_t kUnitsPerPixel = 128;

// From font units to the format's units, rounding halves away from zero so
// that the outline is symmetric under the flip of the y axis.
class TScaler {
public:
    TScaler(int emPixels, int unitsPerEm) : mNumerator(emPixels * kUnitsPerPixel), mDenominator(unitsPerEm) {}

    // False once any value was out of the format's 16-bit range.
    bool InRange() const { return mInRange; }

    int16_t operator()(int64_t fontUnits)
    {
        // Doubling lets half a unit be added in whole numbers. With an em of 8 pixels and 2048
        // font units, 3 gives (6144 + 2048) / 4096 = 2, and -3 gives -2.
        const int64_t twice = 2 * fontUnits * mNumerator;
        const int64_t magnitude = ((twice < 0 ? -twice : twice) + mDenominator) / (2 * mDenominator);
        const int64_t value = twice < 0 ? -magnitude : magnitude;
        // The flag is never reset, and the 0 only lets the walk go on; ReadGlyph refuses the glyph
        // afterwards.
        if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
            mInRange = false;
            return 0;
        }
        return int16_t(value);
    }

private:
    int64_t mNumerator;
    int64_t mDenominator;
    bool mInRange = true;
};

struct TOutlineWriter {
    TScaler& scale;
    std::string bytes;

    void Byte(uint8_t value) { bytes += char(value); }
    void Point(const FT_Vector* point)
    {
        // Writes x, then y, each with its low byte first. FreeType's y grows upwards, so it is
        // negated here.
        for (int16_t value : {scale(point->x), scale(-point->y)}) {
            bytes += char(value & 0xff);
            bytes += char((value >> 8) & 0xff);
        }
    }
};

// The signature is FreeType's: a result of 0 lets the walk continue, and any other value stops it.
int MoveTo(const FT_Vector* to, void* user)
{
    auto* writer = static_cast<TOutlineWriter*>(user);
    writer->Byte(kOutlineMoveTo);
    writer->Point(to);
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* writer = static_cast<TOutlineWriter*>(user);
    writer->Byte(kOutlineLineTo);
    writer->Point(to);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* writer = static_cast<TOutlineWriter*>(user);
    writer->Byte(kOutlineCurveTo);
    writer->Point(control);
    writer->Point(to);
    return 0;
}

// The format has no cubic curves; TrueType outlines never hold one.
int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) { return 1; }

bool ReadGlyph(FT_Face face, uint32_t code, TScaler& scale, TBuiltGlyph& glyph)
{
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // FT_LOAD_NO_SCALE leaves the coordinates in font units and unhinted, which is what TScaler
    // expects.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        std::fprintf(stderr, "fontbuilder: U+%04X has no outline\n", code);
        return false;
    }
    FT_Outline& outline = face->glyph->outline;
    glyph.code = code;
    glyph.advance = scale(face->glyph->metrics.horiAdvance);
    TOutlineWriter writer{scale, {}};
    // A glyph without contours, such as the space, keeps a zero box and an outline of just the end
    // byte, but still has its advance.
    if (outline.n_contours > 0) {
        FT_BBox box;
        FT_Outline_Get_BBox(&outline, &box);
        glyph.minX = scale(box.xMin);
        glyph.maxX = scale(box.xMax);
        // The flip swaps the roles: the highest point, yMax, becomes the smallest value and so the
        // top.
        glyph.top = scale(-box.yMax);
        glyph.bottom = scale(-box.yMin);
        // Glyphs fill with style 1, which takes the text's colour.
        writer.Byte(kOutlineFirstStyle);
        writer.Byte(1);
        const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        // The 1 returned by CubicTo comes back here as a failure.
        if (FT_Outline_Decompose(&outline, &funcs, &writer) != 0) {
            std::fprintf(stderr, "fontbuilder: U+%04X has a cubic curve\n", code);
            return false;
        }
    }
    writer.Byte(kOutlineEnd);
    glyph.outline = std::move(writer.bytes);
    if (!scale.InRange()) {
        std::fprintf(stderr, "fontbuilder: U+%04X does not fit 16-bit units at this em size\n", code);
        return false;
    }
    return true;
}

}  // namespace

bool ReadFontGlyphs(const std::string& fontPath, int emPixels, const std::set<uint32_t>& codes,
                    std::vector<TBuiltGlyph>& glyphs)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontbuilder: FreeType did not start\n");
        return false;
    }
    FT_Face face;
    bool ok = FT_New_Face(library, fontPath.c_str(), 0, &face) == 0;
    if (!ok) {
        std::fprintf(stderr, "fontbuilder: cannot read %s\n", fontPath.c_str());
    } else {
        TScaler scale(emPixels, face->units_per_EM);
        for (uint32_t code : codes) {
            // Index 0 is the font's missing-glyph picture; without this test it would be stored
            // for every code the font lacks.
            if (FT_Get_Char_Index(face, code) == 0)
                continue;
            // The glyph is appended before it is read, so after a failure the vector ends with an
            // incomplete one and callers must not use it.
            glyphs.emplace_back();
            if (!ReadGlyph(face, code, scale, glyphs.back())) {
                ok = false;
                break;
            }
        }
        // Reached after a break too; the face is released before the library that owns it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ok;
}
