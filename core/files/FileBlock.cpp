/*
 * Serves reads from a block of memory through a position that stays within 0..mLength. Attach
 * starts on a block, Close forgets it without freeing it, and the two parsers take numbers out of
 * text for derived classes.
 */
#include "core/files/FileBlock.h"

#include <cstring>

int TFileBlock::Close()
{
    mBase = nullptr;
    mLength = 0;
    mPosition = 0;
    mEnd = true;
    return 0;
}

void TFileBlock::Attach(const uint8_t* base, uint32_t length, int mode)
{
    mBase = base;
    mLength = length;
    mPosition = 0;
    mMode = mode;
    mEnd = false;
}

void TFileBlock::Unget()
{
    Seek(-1, kSeekCurrent);
    mEnd = false;
}

void TFileBlock::Seek(int32_t offset, int origin)
{
    const uint32_t from = origin == kSeekCurrent ? mPosition : origin == kSeekEnd ? mLength : 0;
    // Unsigned arithmetic wraps: offset -5 at position 2 gives 4294967293, which in a block of 10
    // bytes is above mLength, so the position becomes 10.
    const uint32_t target = from + static_cast<uint32_t>(offset);
    if (target > mLength) {
        mPosition = mLength;
        return;
    }
    mPosition = target;
    mEnd = false;
}

uint32_t TFileBlock::Read(void* buffer, uint32_t count)
{
    // The position never passes mLength, so the subtraction cannot wrap. Asking for exactly what
    // is left does not set mEnd.
    if (count > mLength - mPosition) {
        mEnd = true;
        count = mLength - mPosition;
    }
    if (!mBase || !buffer || count == 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    if (mMode != kReadText) {
        std::memcpy(out, mBase + mPosition, count);
        mPosition += count;
        return count;
    }
    uint32_t delivered = 0;
    while (mPosition < mLength && delivered < count) {
        const uint8_t byte = mBase[mPosition++];
        if (byte != '\r')
            out[delivered++] = byte;
    }
    return delivered;
}

uint32_t TFileBlock::Write(const void*, uint32_t) { return 0; }

bool TFileBlock::ParseDecimal(const char*& p, uint64_t limit, uint64_t& value)
{
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        const auto digit = static_cast<uint64_t>(*p++ - '0');
        // Tested before multiplying, so value cannot overflow. With limit 255, 25 followed by 5
        // passes, as (255 - 5) / 10 is 25; followed by 6 it meets 24 and is refused.
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

bool TFileBlock::ParseDecimalBehind(const char*& p, char separator, uint64_t limit, uint64_t& value)
{
    const char* found = std::strchr(p, separator);
    if (!found)
        return false;
    p = found + 1;
    return ParseDecimal(p, limit, value);
}
