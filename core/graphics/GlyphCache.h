#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The runs of rasterised shapes, kept per drawing state so that repeated
// text replays them instead of scanning the outline again. A shape is known
// by its bytes, not by where they lie: a freed font's memory taken over by
// another font can never bring back the old font's glyphs. The store is
// bounded; when a new shape would pass the bound, everything is dropped.
class TGlyphCache {
public:
    // One run relative to the shape's origin pixel: pixels [start, end) of
    // the row, the coverage level (coverage minus 1) and the ramp slot.
    struct TRecord {
        int16_t start;
        int16_t end;
        int16_t row;
        int8_t level;
        uint8_t slot;
    };

    // Everything that decides a shape's runs.
    struct TKey {
        std::string shape;
        uint8_t phaseX = 0;
        uint8_t phaseY = 0;
        bool oblique = false;
        float scaleX = 0;
        float scaleY = 0;
        float strokes[2] = {0, 0};
        float cosine = 1;
        float sine = 0;

        bool operator==(const TKey& other) const;
    };

    struct TRuns {
        bool found;
        const TRecord* records;
        size_t count;
    };

    // Runs held at most (four megabytes of records), and shapes.
    static constexpr size_t kMaxRecords = 64 * 8192;
    static constexpr size_t kMaxShapes = 8192;

    // The runs of a stored shape, valid until the next Store or Clear.
    TRuns Find(const TKey& key) const;
    // Stores the shape's runs, dropping everything first when they would
    // pass the bound; a shape larger than the bound alone is not stored.
    void Store(const TKey& key, const std::vector<TRecord>& records);
    void Clear();

    size_t GetShapeCount() const { return mShapes.size(); }
    size_t GetRecordCount() const { return mRecords.size(); }

private:
    struct TKeyHash {
        size_t operator()(const TKey& key) const;
    };
    struct TSpan {
        size_t first;
        size_t count;
    };

    std::unordered_map<TKey, TSpan, TKeyHash> mShapes;
    std::vector<TRecord> mRecords;
};
