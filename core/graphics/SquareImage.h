#pragma once

#include <cstdint>

// The image decoders hand on square buffers of 32-bit pixels (bytes blue,
// green, red, alpha), rows top to bottom, each row side x 4 bytes, the image
// in the top-left corner.

// Images with a larger side are refused: no asset comes near it, and the
// square buffer of such an image would take more than 256 MiB.
constexpr uint32_t kMaxImageSide = 8192;

// The smallest power of two, counting from 1, not below the larger side.
uint32_t SquareSide(uint32_t width, uint32_t height);

// A zeroed square buffer for an image of this size, freed with std::free.
// Null when a side is 0 or above kMaxImageSide, or memory runs out.
uint8_t* AllocateSquarePixels(uint32_t width, uint32_t height, uint32_t& side);
