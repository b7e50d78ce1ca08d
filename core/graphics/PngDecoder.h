#pragma once

#include <cstdint>

// Decodes a PNG file of the file layer (disk, pack member or memory file)
// into a square BGRA buffer (core/graphics/SquareImage.h); the area outside
// the image is transparent black. A buffer pixels already holds is freed
// first; on failure pixels is null. alpha is true when the image stores an
// alpha channel, or when it is a palette image with transparency (a
// transparency chunk on a grey or RGB image fills the alpha bytes but does
// not set it).
bool DecodePng(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size, bool& alpha);

void FreePngPixels(uint8_t* pixels);
