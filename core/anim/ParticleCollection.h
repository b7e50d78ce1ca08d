#pragma once
#include <cstdint>
#include <list>

// The records of one particle system: equal runs of floats in one block,
// each record on the live list (drawn, in list order) or on the free list.
// The system moves records between the lists and keeps the live count.
class TParticleCollection {
public:
    using TRecordList = std::list<float*>;

    TParticleCollection() = default;
    TParticleCollection(const TParticleCollection&) = delete;
    TParticleCollection& operator=(const TParticleCollection&) = delete;
    virtual ~TParticleCollection();

    // count records of floatsPerRecord floats, all free. With storage null the
    // block is allocated here (not cleared) and owned; otherwise the caller's
    // block is used and never freed here. A negative count or record length
    // counts as 0.
    void Allocate(int32_t count, int32_t floatsPerRecord, float* storage);
    // No records and no storage (the caller's storage is left alone).
    void Clear();
    int32_t GetCount() const { return liveCount; }
    int32_t GetCapacity() const { return mCapacity; }
    // Floats per record.
    int32_t GetRecordFloats() const { return mStride / int32_t(sizeof(float)); }

    // Moves the first free record to the front of the live list; null when
    // none is free. The live count is left to the caller.
    float* TakeFree();
    // Moves the live record at it to the front of the free list; gives the
    // live record that followed it.
    TRecordList::iterator Release(TRecordList::iterator it);

    TRecordList live;
    TRecordList free;
    int32_t liveCount = 0;

private:
    float* mRecords = nullptr;
    int32_t mCapacity = 0;
    // Bytes per record.
    int32_t mStride = 0;
    bool mExternal = false;
};
