/*
 * Keeps the runs of all stored shapes end to end in one vector, with a hash map giving each key
 * its first index and count. Spans hold indices, not pointers, so they survive the vector's
 * growth; Find makes the pointer on demand. Shapes are not evicted singly: both containers empty
 * together, so a span never outlives its records.
 */
#include "core/graphics/GlyphCache.h"

#include <cstring>
#include <functional>

bool TGlyphCache::TKey::operator==(const TKey& other) const
{
    // Floats compare by their bits, as a cached state is exactly the one it
    // was drawn with.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return shape == other.shape && phaseX == other.phaseX && phaseY == other.phaseY && oblique == other.oblique &&
           same(scaleX, other.scaleX) && same(scaleY, other.scaleY) && same(strokes[0], other.strokes[0]) &&
           same(strokes[1], other.strokes[1]) && same(cosine, other.cosine) && same(sine, other.sine);
}

// Floats are hashed by their bytes to agree with operator==. Oblique and strokes are left out:
// keys differing only there collide, and operator== tells them apart.
size_t TGlyphCache::TKeyHash::operator()(const TKey& key) const
{
    size_t hash = std::hash<std::string>()(key.shape);
    auto mix = [&hash](const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    mix(&key.phaseX, 1);
    mix(&key.phaseY, 1);
    mix(&key.scaleX, sizeof key.scaleX);
    mix(&key.scaleY, sizeof key.scaleY);
    mix(&key.cosine, sizeof key.cosine);
    mix(&key.sine, sizeof key.sine);
    return hash;
}

TGlyphCache::TRuns TGlyphCache::Find(const TKey& key) const
{
    const auto found = mShapes.find(key);
    if (found == mShapes.end())
        return {false, nullptr, 0};
    return {true, mRecords.data() + found->second.first, found->second.count};
}

void TGlyphCache::Store(const TKey& key, const std::vector<TRecord>& records)
{
    if (records.size() > kMaxRecords)
        return;
    if (mRecords.size() + records.size() > kMaxRecords || mShapes.size() >= kMaxShapes)
        Clear();
    // Must precede the insert, while the size is still the new first index.
    mShapes[key] = {mRecords.size(), records.size()};
    mRecords.insert(mRecords.end(), records.begin(), records.end());
}

void TGlyphCache::Clear()
{
    mShapes.clear();
    mRecords.clear();
}
