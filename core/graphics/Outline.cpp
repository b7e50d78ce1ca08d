/*
 * Walks outline byte code by command size, without interpreting it, to find where a stream ends.
 */
#include "core/graphics/Outline.h"

int OutlineCommandSize(uint8_t opcode)
{
    static const int kSizes[] = {0, 1, 2, 2, 5, 5, 9, 4, 1};
    return opcode < sizeof kSizes / sizeof kSizes[0] ? kSizes[opcode] : 0;
}

size_t MeasureOutline(const uint8_t* bytes, size_t available)
{
    size_t at = 0;
    while (at < available) {
        const uint8_t opcode = bytes[at];
        const size_t size = size_t(OutlineCommandSize(opcode));
        // The subtraction cannot wrap, as at stays below available.
        if (size == 0 || size > available - at)
            return 0;
        at += size;
        if (opcode == kOutlineEnd)
            return at;
    }
    return 0;
}
