#pragma once
// A region as a few rectangles that do not overlap: where a frame must be
// drawn again, or where pixels may differ from those shown. Rectangles that
// overlap or nearly touch are joined into their bounding box, and past a
// handful the two whose box wastes least are joined, so the region only
// ever grows: it always covers every rectangle added.

#include "host/graphics/api/DxTypes.h"

#include <vector>

class TRectList {
public:
    // Rectangles kept at most.
    static constexpr size_t kMaxRects = 12;
    // Rectangles closer than this many pixels are joined.
    static constexpr int kJoinGap = 8;

    void Add(const RECT& rect);
    void Add(const TRectList& other);
    void Clear()
    {
        mRects.clear();
        mBounds = RECT{};
    }
    bool Empty() const { return mRects.empty(); }
    const std::vector<RECT>& Rects() const { return mRects; }
    // Whether any rectangle shares a pixel with 'rect'.
    bool Meets(const RECT& rect) const;

private:
    std::vector<RECT> mRects;
    RECT mBounds{};  // the box round them all: most rectangles asked about lie outside it
};
