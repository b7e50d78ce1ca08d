#pragma once
#include <cstdint>

// An indexed list of float vectors: slot i holds sizes[i] floats (1-4) from
// data[offsets[i]] on, each slot right after the one before. It serves both as
// the evaluation stack and as the layout of one particle's members.
struct TParticleState {
    // Slots a state can index (offsets holds one entry more).
    static constexpr uint32_t kMaxSlots = 255;

    float* data = nullptr;
    // Room for a count per slot in use.
    uint8_t* sizes = nullptr;
    uint32_t offsets[kMaxSlots + 1] = {};
    uint32_t count = 0;

    // Makes the slots from first on those of n component counts (copied into
    // sizes unless counts is sizes itself), each placed after the one before.
    // Refused (false, nothing changed) when the slots would pass kMaxSlots.
    bool AddSlots(uint32_t first, const uint8_t* counts, uint32_t n);

    // The floats that the slots in use take.
    uint32_t GetFloatCount() const { return count <= kMaxSlots ? offsets[count] : 0; }
};
