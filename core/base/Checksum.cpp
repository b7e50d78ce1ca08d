#include "core/base/Checksum.h"

#include <zlib.h>

#include <algorithm>

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t before)
{
    uLong crc = before;
    // zlib counts in 32 bits: anything longer goes in pieces.
    while (size > 0) {
        const size_t piece = std::min<size_t>(size, size_t(1) << 30);
        crc = crc32(crc, data, uInt(piece));
        data += piece;
        size -= piece;
    }
    return uint32_t(crc);
}
