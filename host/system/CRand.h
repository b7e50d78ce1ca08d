#pragma once
#include <cstdint>

// The C library's rand/srand as the system knows them: a 15-bit generator
// (0 to kCRandMax) with the Windows C library's step, starting from seed 1.
// glibc's rand has another range and sequence, so the system never calls it.
// One generator serves the whole process: the platform seeds it at start-up
// and the script runtime's math.random draws from the same state.

constexpr int kCRandMax = 32767;

// The next value, 0 to kCRandMax.
int CRand();

// Restarts the sequence from the seed.
void CSrand(uint32_t seed);
