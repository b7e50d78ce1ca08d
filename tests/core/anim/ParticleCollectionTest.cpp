/*
 * Follows records through a collection's free and live lists, with storage of its own and with
 * storage from the caller. Taking moves the front free record to the front of the live list, and
 * releasing moves it back to the front of the free list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/anim/ParticleCollection.h"

namespace {

TEST(ParticleCollection, RecordsMoveBetweenTheLists)
{
    TParticleCollection collection;
    collection.Allocate(3, 5, nullptr);
    EXPECT_EQ(collection.GetCapacity(), 3);
    EXPECT_EQ(collection.GetRecordFloats(), 5);
    ASSERT_EQ(collection.free.size(), 3u);
    float* first = collection.free.front();
    // The free list starts in storage order, with neighbouring records 5 floats apart.
    EXPECT_EQ(*std::next(collection.free.begin()), first + 5);

    EXPECT_EQ(collection.TakeFree(), first);
    float* second = collection.TakeFree();
    EXPECT_EQ(collection.live.front(), second);
    // Released records are the first to be taken again.
    auto next = collection.Release(collection.live.begin());
    // After two takes the live list is second, first. Release returns the iterator after the
    // removed entry, so a caller can release records while walking the list.
    EXPECT_EQ(*next, first);
    EXPECT_EQ(collection.free.front(), second);
    EXPECT_EQ(collection.TakeFree(), second);
    // This takes the third and last record. With a capacity of 3 the next request gets null
    // instead of more storage.
    EXPECT_NE(collection.TakeFree(), nullptr);
    EXPECT_EQ(collection.TakeFree(), nullptr);
}

TEST(ParticleCollection, EmptyAndCallerStorage)
{
    TParticleCollection collection;
    collection.Allocate(0, 10, nullptr);
    EXPECT_TRUE(collection.live.empty());
    EXPECT_TRUE(collection.free.empty());
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_EQ(collection.TakeFree(), nullptr);

    std::vector<float> storage(20, 7.0f);
    collection.Allocate(2, 10, storage.data());
    // Two records of 10 floats fill the 20 given, so the last begins at float 10.
    EXPECT_EQ(collection.free.back(), storage.data() + 10);
    collection.Clear();
    EXPECT_EQ(collection.GetCapacity(), 0);
    EXPECT_TRUE(collection.free.empty());
    // The caller's storage is neither freed nor written.
    EXPECT_EQ(storage[19], 7.0f);
}

}  // namespace
