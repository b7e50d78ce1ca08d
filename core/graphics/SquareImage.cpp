/*
 * Rounds image sides up to a power of two and allocates zeroed pixels for them.
 */
#include "core/graphics/SquareImage.h"

#include <cstddef>
#include <cstdlib>

uint32_t SquareSide(uint32_t width, uint32_t height)
{
    const uint32_t larger = width > height ? width : height;
    uint32_t side = 1;
    // Stopping at 2^31 keeps the shift from wrapping to 0 and looping forever; 300 by 200 gives
    // 512.
    while (side < larger && side < (1u << 31))
        side <<= 1;
    return side;
}

uint8_t* AllocateSquarePixels(uint32_t width, uint32_t height, uint32_t& side)
{
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    side = SquareSide(width, height);
    return static_cast<uint8_t*>(std::calloc(size_t(side) * side, 4));
}
