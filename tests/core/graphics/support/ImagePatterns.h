#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sample rows whose values tell each pixel's place, for checking that every
// pixel lands where it belongs.

// The red, green and blue of pixel (x, y) in the patterns below.
uint32_t PatternRed(uint32_t x, uint32_t y);
uint32_t PatternGreen(uint32_t x, uint32_t y);
uint32_t PatternBlue(uint32_t x, uint32_t y);
// The same as a colour word 0xAARRGGBB.
uint32_t PatternPixel(uint32_t x, uint32_t y, uint32_t alpha = 0xFF);

// Interleaved 8-bit red, green, blue rows.
std::vector<uint8_t> RgbPattern(uint32_t width, uint32_t height);

// Bytes of a file's chunk or marker: replaces count bytes at offset with the
// big-endian value.
void PutBigEndian(std::string& bytes, size_t offset, uint32_t value, int count);
