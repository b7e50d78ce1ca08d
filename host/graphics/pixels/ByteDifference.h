#pragma once
// Where two runs of bytes differ, found eight bytes at a time: a waiting
// screen compares every changed row with the one before, and a byte at a
// time that cost more than drawing the rows.

#include <cstddef>
#include <cstdint>

// The first byte where the two runs of n bytes differ; n where none does.
size_t FirstDifference(const uint8_t* a, const uint8_t* b, size_t n);
// One past the last byte where the two runs of n bytes differ; 0 where none
// does.
size_t EndOfDifference(const uint8_t* a, const uint8_t* b, size_t n);
