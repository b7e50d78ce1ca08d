// fontbuilder FONT EM CODES OUT.mvec [OUT.cpp]
// Turns a TrueType font into an ".mvec" vector font whose em is EM pixels,
// holding the glyphs of CODES ("32-126,160-383,8364": code points and
// ranges) that the font has, and writes it as a file and, when asked, as the
// C++ source of the built-in font.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tools/fontbuilder/FontOutlines.h"
#include "tools/fontbuilder/MvecImage.h"

namespace {

bool ParseCodes(const std::string& text, std::set<uint32_t>& codes)
{
    size_t at = 0;
    while (at < text.size()) {
        char* end;
        const unsigned long first = std::strtoul(text.c_str() + at, &end, 10);
        unsigned long last = first;
        if (*end == '-')
            last = std::strtoul(end + 1, &end, 10);
        if (end == text.c_str() + at || last < first || last > 0x10ffff || (*end != ',' && *end != '\0'))
            return false;
        for (unsigned long code = first; code <= last; ++code)
            codes.insert(uint32_t(code));
        at = size_t(end - text.c_str()) + (*end == ',' ? 1 : 0);
    }
    return !codes.empty();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file && std::fclose(file) != 0)
        written = false;
    if (!written)
        std::fprintf(stderr, "fontbuilder: cannot write %s\n", path.c_str());
    return written;
}

bool HasGlyph(const std::vector<TBuiltGlyph>& glyphs, uint32_t code)
{
    for (const TBuiltGlyph& glyph : glyphs) {
        if (glyph.code == code)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: fontbuilder FONT EM CODES OUT.mvec [OUT.cpp]\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    const int emPixels = std::atoi(argv[2]);
    std::set<uint32_t> codes;
    if (emPixels <= 0 || !ParseCodes(argv[3], codes)) {
        std::fprintf(stderr, "fontbuilder: bad em size or code list\n");
        return 2;
    }

    std::vector<TBuiltGlyph> glyphs;
    if (!ReadFontGlyphs(fontPath, emPixels, codes, glyphs))
        return 1;
    // Text layout takes the ascent from "W" and needs a space.
    if (!HasGlyph(glyphs, 'W') || !HasGlyph(glyphs, ' ')) {
        std::fprintf(stderr, "fontbuilder: the font lacks \"W\" or the space\n");
        return 1;
    }
    const std::string image = MakeMvecImage(glyphs);
    if (image.empty()) {
        std::fprintf(stderr, "fontbuilder: too many glyphs\n");
        return 1;
    }
    const std::string fontName = fontPath.substr(fontPath.find_last_of('/') + 1);
    if (!WriteFile(argv[4], image) || (argc == 6 && !WriteFile(argv[5], MakeBuiltinFontSource(image, fontName))))
        return 1;
    return 0;
}
