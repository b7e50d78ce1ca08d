#include "host/system/CRand.h"

#include <atomic>

namespace {

std::atomic<uint32_t> gState{1};

}  // namespace

int CRand()
{
    // Draws from other threads each take their own step of the one sequence.
    uint32_t state = gState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!gState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

void CSrand(uint32_t seed) { gState.store(seed, std::memory_order_relaxed); }
