/*
 * Reads and writes runs of floats in one particle's record, with each range checked against the
 * layout's float count.
 */
#include "core/anim/ParticleInstance.h"

#include <cmath>

const float* TParticleInstance::GetFloats(uint64_t first, uint64_t count) const
{
    uint32_t floats = layout.GetFloatCount();
    // Comparing count with floats - first, not adding the two, keeps a huge 64-bit count from
    // wrapping round.
    if (!layout.data || first > floats || count > floats - first)
        return nullptr;
    return layout.data + first;
}

bool TParticleInstance::SetFloats(uint64_t first, const float* values, uint32_t count)
{
    if (!GetFloats(first, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!std::isnan(values[i]))
            layout.data[first + i] = values[i];
    }
    return true;
}
