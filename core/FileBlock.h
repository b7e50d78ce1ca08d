#pragma once

#include <cstdint>
#include <cstring>

// Reading and seeking inside a block of memory, shared by memory files and
// pack members.

// Reads up to n bytes from position; in text mode every CR byte is dropped
// (the count returned is then below the bytes taken). Never reads past
// length.
inline uint32_t ReadFileBlock(const uint8_t* base, uint32_t length, uint32_t& position,
                              void* out, uint32_t n, bool text)
{
    if (!base || !out || position >= length)
        return 0;
    if (n > length - position)
        n = length - position;
    auto* dest = static_cast<uint8_t*>(out);
    if (!text) {
        std::memcpy(dest, base + position, n);
        position += n;
        return n;
    }
    uint32_t delivered = 0;
    while (position < length && delivered < n) {
        const uint8_t byte = base[position++];
        if (byte != '\r')
            dest[delivered++] = byte;
    }
    return delivered;
}

// origin 0 from the current position, 1 from the start, 2 from the end; a
// position outside the block (also one before its start) becomes the length.
// Returns true when the new position lies within the block.
inline bool SeekFileBlock(uint32_t length, uint32_t& position, int32_t offset, int origin)
{
    const uint32_t from = origin == 0 ? position : origin == 2 ? length : 0;
    const uint32_t target = from + static_cast<uint32_t>(offset);
    if (target > length) {
        position = length;
        return false;
    }
    position = target;
    return true;
}

// Reads the decimal digits at p into value and moves p behind them; false
// without a digit or when the number passes limit.
inline bool ParseFileDecimal(const char*& p, uint64_t limit, uint64_t& value)
{
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        const auto digit = static_cast<uint64_t>(*p++ - '0');
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}
