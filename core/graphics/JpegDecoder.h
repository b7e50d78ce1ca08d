#pragma once

#include <cstdint>

// Decodes a JPEG file of the file layer (disk, pack member or memory file)
// into a zeroed square BGRA buffer (core/graphics/SquareImage.h) with alpha
// 255 over the image; grey images give their value in blue, green and red.
// On failure (also a damaged or unsupported file) pixels is null.
bool DecodeJpeg(const char* name, uint8_t*& pixels, uint32_t& width, uint32_t& height, uint32_t& size);

void FreeJpegPixels(uint8_t* pixels);
