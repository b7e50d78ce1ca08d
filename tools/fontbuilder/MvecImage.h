#pragma once

#include <string>
#include <vector>

#include "tools/fontbuilder/FontOutlines.h"

// The ".mvec" file of glyphs in ascending code order: the "MVC4" header, one
// record per glyph, then the outlines in record order. Empty when the glyphs
// are too many for the format's 16-bit count.
std::string MakeMvecImage(const std::vector<TBuiltGlyph>& glyphs);

// C++ source that defines GetBuiltinFontImage over the image's bytes.
std::string MakeBuiltinFontSource(const std::string& image, const std::string& fontName);
