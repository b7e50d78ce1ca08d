#include "host/graphics/raster/TextureView.h"

#include <algorithm>

const TTextureView& TTextureCache::View(const TPixelBuffer& pixels, uint32_t addressU, uint32_t addressV)
{
    if (mVersion == pixels.Version() && mSource == pixels.Row(0) && mView.addressU == addressU &&
        mView.addressV == addressV)
        return mView;
    int w = pixels.Width(), h = pixels.Height(), stride = w + 2;
    mTexels.resize(size_t(stride) * size_t(h + 2) + kSlack, 0);
    // Row y of the texture is row y + 1 of the frame, column x column x + 1.
    auto row = [&](int y) { return &mTexels[size_t(y + 1) * size_t(stride) + 1]; };
    mExtents.assign(size_t(h), TTexelExtent{});
    mView.left = w, mView.top = h, mView.right = 0, mView.bottom = 0;
    auto clear = [](uint32_t texel) { return (texel >> 24) == 0; };
    for (int y = 0; y < h; ++y) {
        uint32_t* texels = row(y);
        RowToArgb(pixels.Layout(), pixels.Row(y), texels, w);
        int first = 0, end = w;
        while (first < end && clear(texels[first]))
            ++first;
        while (end > first && clear(texels[end - 1]))
            --end;
        mExtents[size_t(y)] = TTexelExtent{first, end};
        if (first < end) {
            mView.left = std::min(mView.left, first);
            mView.right = std::max(mView.right, end);
            mView.top = std::min(mView.top, y);
            mView.bottom = y + 1;
        }
        texels[-1] = texels[AddressTexel(-1, w, addressU)];
        texels[w] = texels[AddressTexel(w, w, addressU)];
    }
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
    mVersion = pixels.Version();
    mSource = pixels.Row(0);
    return mView;
}
