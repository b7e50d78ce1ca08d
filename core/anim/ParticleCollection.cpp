/*
 * Cuts one block of floats into equal records and splices their list nodes between free and live,
 * so taking or releasing a record allocates nothing.
 */
#include "core/anim/ParticleCollection.h"

#include <cstddef>

TParticleCollection::~TParticleCollection() { Clear(); }

void TParticleCollection::Allocate(int32_t count, int32_t floatsPerRecord, float* storage)
{
    // Must run before mExternal changes, since that flag still tells whether the old block is
    // owned.
    Clear();
    if (count < 0)
        count = 0;
    if (floatsPerRecord < 0)
        floatsPerRecord = 0;
    mStride = floatsPerRecord * int32_t(sizeof(float));
    mExternal = storage != nullptr;
    mRecords = storage ? storage : new float[size_t(count) * size_t(floatsPerRecord)];
    mCapacity = count;
    for (int32_t i = 0; i < count; ++i)
        free.push_back(mRecords + size_t(i) * size_t(floatsPerRecord));
    liveCount = 0;
}

void TParticleCollection::Clear()
{
    if (!mExternal)
        delete[] mRecords;
    mRecords = nullptr;
    mCapacity = 0;
    mStride = 0;
    mExternal = false;
    liveCount = 0;
    live.clear();
    free.clear();
}

float* TParticleCollection::TakeFree()
{
    if (free.empty())
        return nullptr;
    live.splice(live.begin(), free, free.begin());
    return live.front();
}

TParticleCollection::TRecordList::iterator TParticleCollection::Release(TRecordList::iterator it)
{
    // Read before the splice: afterwards the node belongs to free, and its successor would be a
    // free record.
    auto next = std::next(it);
    free.splice(free.begin(), live, it);
    return next;
}
