#pragma once
// A texture's device image over a DirectDraw surface of the display. Only
// the plain pixel stores the cursor images use are made so far: 32-bit
// surfaces in system memory, which lock directly.

#include "core/graphics/TextureData.h"
#include "host/graphics/DirectDraw.h"

class TDxTextureData : public TTextureData {
public:
    TDxTextureData() = default;
    ~TDxTextureData() override;
    TDxTextureData(const TDxTextureData&) = delete;
    TDxTextureData& operator=(const TDxTextureData&) = delete;

    void ReleaseSurface() override;
    void Restore() override;
    bool LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels) override;
    // Without a display the sizes are kept and nothing is made.
    bool CreateSurface(uint32_t width, uint32_t height, bool clear) override;
    bool Lock(uint32_t*& pixels, uint32_t& strideInPixels) override;
    void Unlock() override;
    IDirectDrawSurface7* GetSurface() const { return mSurface; }

private:
    IDirectDrawSurface7* mSurface = nullptr;
};
