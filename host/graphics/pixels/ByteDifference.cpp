/*
 * Narrows a difference from either end by whole words, then settles the exact position byte by
 * byte.
 */
#include "host/graphics/pixels/ByteDifference.h"

#include <cstring>

namespace {

uint64_t Word(const uint8_t* bytes)
{
    uint64_t word;
    // Copying allows any alignment, and byte order is irrelevant because words are only tested for
    // equality.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

size_t FirstDifference(const uint8_t* a, const uint8_t* b, size_t n)
{
    size_t i = 0;
    while (i + sizeof(uint64_t) <= n && Word(a + i) == Word(b + i))
        i += sizeof(uint64_t);
    // Handles both the differing word and a tail under eight bytes: with n 20 and byte 13
    // different, it starts at 8 and stops at 13.
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

size_t EndOfDifference(const uint8_t* a, const uint8_t* b, size_t n)
{
    size_t end = n;
    while (end >= sizeof(uint64_t) && Word(a + end - sizeof(uint64_t)) == Word(b + end - sizeof(uint64_t)))
        end -= sizeof(uint64_t);
    while (end > 0 && a[end - 1] == b[end - 1])
        --end;
    return end;
}
