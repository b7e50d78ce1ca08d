#pragma once
// Everything the rasteriser needs to draw one call, taken from the device's
// render and texture-stage states when the call begins.

#include "host/graphics/api/Direct3DTypes.h"
#include "host/graphics/api/DxTypes.h"
#include "host/graphics/pixels/PixelBuffer.h"
#include "host/graphics/raster/TextureView.h"

#include <cstdint>

enum class TBlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

struct TDrawState {
    TPixelBuffer* target = nullptr;
    TPixelBuffer* depth = nullptr;  // null: no depth test and no depth write
    RECT scissor;                   // the viewport within the target

    // Texture stage 0; a null texture reads as opaque white.
    const TTextureView* texture = nullptr;
    bool magLinear = false, minLinear = false;
    uint32_t colorOp = 0, colorArg1 = 0, colorArg2 = 0;
    uint32_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    uint32_t textureFactor = 0xFFFFFFFF;
    bool specular = false;

    bool alphaTest = false;
    uint32_t alphaFunc = 0;
    uint32_t alphaRef = 0;
    bool blend = false;
    TBlendFactor srcBlend = TBlendFactor::One, destBlend = TBlendFactor::Zero;
    bool depthTest = false, depthWrite = false;
    uint32_t depthFunc = 0;

    bool simd = true;
};

// Whether the pixels need the specular colour: added to them, or read by
// the stage as an argument.
inline bool UsesSpecular(const TDrawState& s)
{
    for (uint32_t argument : {s.colorArg1, s.colorArg2, s.alphaArg1, s.alphaArg2})
        if ((argument & D3DTA_SELECTMASK) == D3DTA_SPECULAR)
            return true;
    return s.specular;
}

// Whether a pixel of alpha 0 leaves the target as it was: the alpha test
// drops it, or it blends in at no weight without writing depth.
inline bool ClearLeavesTarget(const TDrawState& state)
{
    if (state.alphaTest) {
        const uint32_t ref = state.alphaRef;
        const uint32_t func = state.alphaFunc;
        if (func == D3DCMP_NEVER || func == D3DCMP_GREATER || (func == D3DCMP_GREATEREQUAL && ref > 0) ||
            (func == D3DCMP_EQUAL && ref > 0) || (func == D3DCMP_NOTEQUAL && ref == 0) ||
            (func == D3DCMP_LESS && ref == 0))
            return true;
    }
    const bool depthWritten = state.depth && state.depthWrite;
    return state.blend && state.srcBlend == TBlendFactor::SrcAlpha &&
           (state.destBlend == TBlendFactor::InvSrcAlpha || state.destBlend == TBlendFactor::One) && !depthWritten;
}

// Whether the stage's alpha is 0 wherever the texture's is: the texture
// taken as it is, alone or times another argument.
inline bool AlphaFollowsTexture(const TDrawState& state)
{
    auto texture = [](uint32_t arg) { return !(arg & D3DTA_COMPLEMENT) && (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
    switch (state.alphaOp) {
    case D3DTOP_SELECTARG1:
        return texture(state.alphaArg1);
    case D3DTOP_SELECTARG2:
        return texture(state.alphaArg2);
    case D3DTOP_MODULATE:
        return texture(state.alphaArg1) || texture(state.alphaArg2);
    default:
        return false;
    }
}
