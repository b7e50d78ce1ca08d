#pragma once

#include <cstdint>
#include <span>

// The ".mvec" image of the font built into the program: our own, made at
// build time from a free TrueType font by tools/fontbuilder, which also
// writes this function's definition. The bytes are read-only; a font made
// from them works on its own copy.
std::span<const uint8_t> GetBuiltinFontImage();
