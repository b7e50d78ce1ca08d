/*
 * Lays slots end to end by turning component counts into running offsets.
 */
#include "core/anim/ParticleState.h"

#include <cstring>

bool TParticleState::AddSlots(uint32_t first, const uint8_t* counts, uint32_t n)
{
    if (first > kMaxSlots || n > kMaxSlots - first || (n > 0 && (!sizes || !counts)))
        return false;
    count = first + n;
    if (counts != sizes)
        std::memmove(sizes + first, counts, n);
    // Sizes 2, 1, 3 from slot 0 on give offsets 0, 2, 3, 6.
    for (uint32_t slot = first; slot < first + n; ++slot)
        offsets[slot + 1] = offsets[slot] + sizes[slot];
    return true;
}
