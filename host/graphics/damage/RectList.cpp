/*
 * Keeps the region small as rectangles arrive: a new one absorbs every stored one near it, then is
 * stored itself, or merged into another when the list is full. Meets asks the overall bounds first
 * and looks through the list only if they pass.
 */
#include "host/graphics/damage/RectList.h"

#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t Area(const RECT& r) { return int64_t(r.right - r.left) * int64_t(r.bottom - r.top); }

bool Near(const RECT& a, const RECT& b, int gap)
{
    // The comparisons are strict: with gap 0 a shared edge is no overlap, and with gap 8 boxes 7
    // pixels apart are near but 8 apart are not.
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
}

}  // namespace

void TRectList::Add(const RECT& rect)
{
    if (RectEmpty(rect))
        return;
    mBounds = UniteRects(mBounds, rect);
    RECT joined = rect;
    // Joining can make the box reach others: gather until none is near.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < mRects.size();) {
            if (Near(mRects[i], joined, kJoinGap)) {
                joined = UniteRects(joined, mRects[i]);
                // The next rectangle moves into place i, so i stays.
                mRects.erase(mRects.begin() + std::ptrdiff_t(i));
                grew = true;
            } else {
                ++i;
            }
        }
    }
    if (mRects.size() < kMaxRects) {
        mRects.push_back(joined);
        return;
    }
    // Too many: the new one joins the rectangle whose box wastes least, and
    // that box may reach others again.
    size_t best = 0;
    int64_t waste = INT64_MAX;
    for (size_t i = 0; i < mRects.size(); ++i) {
        // Two 10x10 boxes 20 apart in a row waste 400 - 200 = 200.
        int64_t w = Area(UniteRects(mRects[i], joined)) - Area(mRects[i]) - Area(joined);
        if (w < waste)
            waste = w, best = i;
    }
    joined = UniteRects(joined, mRects[best]);
    mRects.erase(mRects.begin() + std::ptrdiff_t(best));
    // One was just erased, so this call finds room and the recursion ends.
    Add(joined);
}

void TRectList::Add(const TRectList& other)
{
    for (const RECT& rect : other.mRects)
        Add(rect);
}

bool TRectList::Meets(const RECT& rect) const
{
    return Near(mBounds, rect, 0) &&
           std::any_of(mRects.begin(), mRects.end(), [&](const RECT& r) { return Near(r, rect, 0); });
}
