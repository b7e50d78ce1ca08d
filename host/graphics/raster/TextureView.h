#pragma once
// A texture as the rasteriser samples it: ARGB texels framed by one extra
// column and row on every side, holding the neighbours that the addressing
// mode gives past the edges, so sampling within the frame (bilinear
// footprints reaching one texel past an edge, as at the edge pixels of a
// quad showing the whole texture) needs no address arithmetic.

#include "host/graphics/api/Direct3DTypes.h"
#include "host/graphics/pixels/PixelBuffer.h"

#include <cstdint>
#include <vector>

// Texels readable past the end of a view's last row: inner loops that read
// a few texels at a time may run over the end of a row.
constexpr int kSlack = 16;

// The texels of a row that are not fully clear: [first, end), empty when
// the whole row is clear.
struct TTexelExtent {
    int first = 0, end = 0;
};

struct TTextureView {
    const uint32_t* texels = nullptr;  // texel (0, 0); texels[-1] and texels[-stride] are the frame
    int width = 0, height = 0;
    int stride = 0;  // texels per row: width + 2
    uint32_t addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
    // One for each row; null when not known.
    const TTexelExtent* extents = nullptr;
    // The box around the texels that are not fully clear: columns
    // [left, right) of rows [top, bottom), empty when all are clear.
    int left = 0, top = 0, right = 0, bottom = 0;
    // For each tile of kOpaqueTile texels a side, row by row, whether every
    // texel in it is opaque; null when not known.
    static constexpr int kOpaqueTile = 16;
    const uint8_t* opaqueTiles = nullptr;
    int tileColumns = 0;
};

// Whether every texel of columns [left, right) of rows [top, bottom), all
// within the texture, is opaque.
bool OpaqueTexels(const TTextureView& view, int left, int top, int right, int bottom);

// An index of a texel row or column turned into 0 .. size - 1 by the mode.
inline int AddressTexel(int64_t i, int size, uint32_t mode)
{
    switch (mode) {
    case D3DTADDRESS_MIRROR: {
        int64_t period = 2 * int64_t(size);
        int64_t m = i % period;
        if (m < 0)
            m += period;
        return int(m < size ? m : period - 1 - m);
    }
    case D3DTADDRESS_CLAMP:
        return int(i < 0 ? 0 : i >= size ? size - 1 : i);
    default: {
        int64_t m = i % size;
        return int(m < 0 ? m + size : m);
    }
    }
}

// Kept by a surface: rebuilt when its pixels or the addressing modes change.
class TTextureCache {
public:
    const TTextureView& View(const TPixelBuffer& pixels, uint32_t addressU, uint32_t addressV);

private:
    std::vector<uint32_t> mTexels;
    std::vector<TTexelExtent> mExtents;
    std::vector<uint8_t> mOpaqueTiles;
    TTextureView mView;
    uint64_t mVersion = UINT64_MAX;
    const uint8_t* mSource = nullptr;
};
