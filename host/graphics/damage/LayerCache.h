#pragma once
// The pixels of a frame's lower layers where something above them changes
// at every frame (a scene's pictures under sparkles or smoke), kept so that
// the next frame copies them rather than draws the same layers again.
// Kept in square tiles: each holds, over the whole tile, the pixels of a
// recorded frame's commands from one that hides the tile up to an end.
// A later frame whose commands meeting the tile are the same as that
// frame's up to the end would draw the same pixels there.

#include "host/graphics/damage/FrameRecord.h"
#include "host/graphics/pixels/PixelBuffer.h"

#include <algorithm>
#include <memory>
#include <vector>

class TLayerCache {
public:
    static constexpr int kTile = 32;

    // The commands a tile's pixels were drawn by: the frame's, before 'end'.
    struct TKept {
        std::shared_ptr<const TFrameRecord> frame;
        size_t end = 0;
    };

    // Made ready for a target of this layout and size; tiles kept for
    // another are dropped. False when the memory cannot be had.
    bool Fit(const TPixelBuffer& target);
    TPixelBuffer& Pixels() { return mPixels; }

    // Every tile empty (the pixels' memory kept).
    void Drop() { std::fill(mTiles.begin(), mTiles.end(), nullptr); }

    // The tiles' box around the area, within the target.
    RECT TilesAround(const RECT& area) const;
    // What the tile holding the pixel keeps (null: nothing).
    std::shared_ptr<const TKept>& TileAt(int x, int y) { return mTiles[size_t(y / kTile * mColumns + x / kTile)]; }

private:
    TPixelBuffer mPixels;
    int mColumns = 0;
    std::vector<std::shared_ptr<const TKept>> mTiles;
};
