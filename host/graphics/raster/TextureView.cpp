/*
 * Copies a pixel buffer into framed ARGB texels and, in the same pass over the rows, notes which
 * parts are clear and which are opaque. View keeps the result and rebuilds it when the buffer's
 * version, its first row's address or an addressing mode differs from last time. OpaqueTexels then
 * answers from the tile flags without reading texels.
 */
#include "host/graphics/raster/TextureView.h"

#include <algorithm>

const TTextureView& TTextureCache::View(const TPixelBuffer& pixels, uint32_t addressU, uint32_t addressV)
{
    // The view points into this cache's vectors, so a copy of it kept from before a rebuild may
    // hold dangling pointers.
    if (mVersion == pixels.Version() && mSource == pixels.Row(0) && mView.addressU == addressU &&
        mView.addressV == addressV)
        return mView;
    int w = pixels.Width(), h = pixels.Height(), stride = w + 2;
    mTexels.resize(size_t(stride) * size_t(h + 2) + kSlack, 0);
    // Row y of the texture is row y + 1 of the frame, column x column x + 1.
    auto row = [&](int y) { return &mTexels[size_t(y + 1) * size_t(stride) + 1]; };
    mExtents.assign(size_t(h), TTexelExtent{});
    const int tile = TTextureView::kOpaqueTile, tileColumns = (w + tile - 1) / tile;
    mOpaqueTiles.assign(size_t(tileColumns) * size_t((h + tile - 1) / tile), 1);
    // The box starts inside out so that the first row with a visible texel sets it; if none has
    // one, left stays w and right 0, which reads as empty.
    mView.left = w, mView.top = h, mView.right = 0, mView.bottom = 0;
    auto clear = [](uint32_t texel) { return (texel >> 24) == 0; };
    for (int y = 0; y < h; ++y) {
        uint32_t* texels = row(y);
        RowToArgb(pixels.Layout(), pixels.Row(y), texels, w);
        int first = 0, end = w;
        while (first < end && clear(texels[first]))
            ++first;
        // Stopping at first gives a wholly clear row the empty extent {w, w}.
        while (end > first && clear(texels[end - 1]))
            --end;
        mExtents[size_t(y)] = TTexelExtent{first, end};
        uint8_t* opaque = &mOpaqueTiles[size_t(y / tile) * size_t(tileColumns)];
        for (int from = 0; from < w; from += tile) {
            uint32_t all = 0xFFFFFFFFu;
            for (int x = from; x < std::min(w, from + tile); ++x)
                all &= texels[x];
            // The AND of the tile's texels keeps alpha 0xFF only when each of them has it.
            if ((all >> 24) != 0xFF)
                opaque[from / tile] = 0;
        }
        if (first < end) {
            mView.left = std::min(mView.left, first);
            mView.right = std::max(mView.right, end);
            mView.top = std::min(mView.top, y);
            mView.bottom = y + 1;
        }
        // With wrapping and w = 4, column -1 takes texel 3 and column 4 takes texel 0.
        texels[-1] = texels[AddressTexel(-1, w, addressU)];
        texels[w] = texels[AddressTexel(w, w, addressU)];
    }
    // The frame rows come last because they copy finished rows with their side columns, which
    // gives the corners both addressing modes.
    for (int y : {-1, h}) {
        const uint32_t* from = row(AddressTexel(y, h, addressV));
        std::copy(from - 1, from + w + 1, row(y) - 1);
    }
    mView.texels = row(0);
    mView.width = w;
    mView.height = h;
    mView.stride = stride;
    mView.addressU = addressU;
    mView.addressV = addressV;
    mView.extents = mExtents.data();
    mView.opaqueTiles = mOpaqueTiles.data();
    mView.tileColumns = tileColumns;
    mVersion = pixels.Version();
    mSource = pixels.Row(0);
    return mView;
}

bool OpaqueTexels(const TTextureView& view, int left, int top, int right, int bottom)
{
    if (!view.opaqueTiles)
        return false;
    const int tile = TTextureView::kOpaqueTile;
    // Whole tiles are tested: columns 10 to 19 touch tiles 0 and 1, so a texel outside the
    // rectangle can also make the answer false.
    for (int row = top / tile; row <= (bottom - 1) / tile; ++row)
        for (int column = left / tile; column <= (right - 1) / tile; ++column)
            if (!view.opaqueTiles[size_t(row) * size_t(view.tileColumns) + size_t(column)])
                return false;
    return true;
}
