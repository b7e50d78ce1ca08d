/*
 * Turns position-and-size copy calls into rectangle copies: BitBlt is a StretchBlt with equal
 * sizes, which checks its input and passes both rectangles to the destination context.
 */
#include "host/graphics/api/Gdi.h"

#include <cstdint>

namespace {

// The rectangle at (x, y) of the size, when its edges fit 32 bits.
bool MakeRect(int x, int y, int width, int height, RECT& rect)
{
    // Added in 64 bits because int could overflow: x = 2147483647 with width 1 gives 2147483648,
    // which is refused below.
    int64_t right = int64_t(x) + width, bottom = int64_t(y) + height;
    if (width <= 0 || height <= 0 || right > INT32_MAX || bottom > INT32_MAX)
        return false;
    rect = RECT{x, y, int32_t(right), int32_t(bottom)};
    return true;
}

}  // namespace

bool StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, uint32_t operation)
{
    RECT to, from;
    // Empty and negative sizes fail in MakeRect, so mirrored copies are refused.
    if (!destination || !source || operation != SRCCOPY || !MakeRect(x, y, width, height, to) ||
        !MakeRect(sourceX, sourceY, sourceWidth, sourceHeight, from))
        return false;
    return destination->StretchFrom(to, *source, from);
}

bool BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t operation)
{
    return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height, operation);
}
