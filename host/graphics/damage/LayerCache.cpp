/*
 * Fits the kept-pixel buffer to a target and rounds areas outward to whole tiles; refitting starts
 * with empty tiles.
 */
#include "host/graphics/damage/LayerCache.h"

#include "host/graphics/pixels/SurfaceBlit.h"

bool TLayerCache::Fit(const TPixelBuffer& target)
{
    if (!mPixels.Empty() && mPixels.Layout() == target.Layout() && mPixels.Width() == target.Width() &&
        mPixels.Height() == target.Height())
        return true;
    // Emptied before allocating, so a failure leaves no tile vouching for old pixels.
    mTiles.clear();
    mColumns = 0;
    if (!mPixels.Allocate(target.Layout(), target.Width(), target.Height(), 0))
        return false;
    mColumns = (target.Width() + kTile - 1) / kTile;
    mTiles.resize(size_t(mColumns) * size_t((target.Height() + kTile - 1) / kTile));
    return true;
}

RECT TLayerCache::TilesAround(const RECT& area) const
{
    // Left 40 goes down to 32 and right 70 up to 96.
    const RECT tiles{area.left / kTile * kTile, area.top / kTile * kTile, (area.right + kTile - 1) / kTile * kTile,
                     (area.bottom + kTile - 1) / kTile * kTile};
    return IntersectRects(tiles, WholeRect(mPixels));
}
