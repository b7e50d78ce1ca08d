#pragma once

#include <cstdint>

// A random float of the scene model from one 32-bit draw r of the platform's
// generator (through the animation host, which a test may replace):
// r / 2^32 times n - 1, or times n when inclusive. With clamp, a value past
// n (inclusive) or at n and above (not inclusive) is held to n or n - 1, and
// a negative value becomes 0. Callers truncate it.
float GameRandomFloat(int32_t n, bool clamp, bool inclusive);

// The draw alone: the next 32-bit value over 2^32, as a float in [0, 1].
float GameRandomUnit();
