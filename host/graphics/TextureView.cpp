/*
 * Keeps an ARGB copy of a texture with one extra column and row, rebuilt when the pixel version,
 * source address or addressing modes change.
 */
#include "host/graphics/TextureView.h"

#include <algorithm>

const TTextureView& TTextureCache::View(const TPixelBuffer& pixels, uint32_t addressU, uint32_t addressV)
{
    if (mVersion == pixels.Version() && mSource == pixels.Row(0) && mView.addressU == addressU &&
        mView.addressV == addressV)
        return mView;
    int w = pixels.Width(), h = pixels.Height(), stride = w + 1;
    mTexels.resize(size_t(stride) * size_t(h + 1) + kSlack, 0);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = &mTexels[size_t(y) * size_t(stride)];
        RowToArgb(pixels.Layout(), pixels.Row(y), row, w);
        // Holds what addressing gives for index w, so bilinear reads of i + 1 need no check at the
        // right edge.
        row[w] = row[AddressTexel(w, w, addressU)];
    }
    // Runs after the loop because it copies a finished row, padding column included.
    const uint32_t* below = &mTexels[size_t(AddressTexel(h, h, addressV)) * size_t(stride)];
    std::copy(below, below + stride, &mTexels[size_t(h) * size_t(stride)]);
    mView.texels = mTexels.data();
    mView.width = w;
    mView.height = h;
    mView.stride = stride;
    mView.addressU = addressU;
    mView.addressV = addressV;
    mVersion = pixels.Version();
    mSource = pixels.Row(0);
    return mView;
}
