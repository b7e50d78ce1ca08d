#pragma once
// What the system information report needs of the graphics device: the
// capabilities it writes in the "DxInfo" record.

#include <cstdint>

struct TGraphicsCaps {
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t pixelShaderVersion = 0;
    uint32_t vertexShaderVersion = 0;
    uint32_t maxSimultaneousTextures = 0;
    uint32_t maxPrimitiveCount = 0;
    uint32_t stretchRectFilterCaps = 0;
    uint32_t textureAddressCaps = 0;
    uint32_t primitiveMiscCaps = 0;
    uint32_t rasterCaps = 0;
    uint32_t devCaps = 0;
    uint32_t fvfCaps = 0;
};

class IGraphicsDeviceCaps {
public:
    enum Result {
        Filled,       // caps holds the device's capabilities (0 for what it lacks)
        Unavailable,  // there is a device, but it gives no capabilities
    };
    virtual ~IGraphicsDeviceCaps() = default;
    virtual Result QueryCaps(TGraphicsCaps& caps) = 0;
};
