#pragma once
// A texture's device image over a DirectDraw surface of the display.
// Ordinary textures are made through D3DX, which may enlarge them or change
// their format to what the device takes; drawable and simple surfaces are
// made directly in the back buffer's format, with an alpha format chosen
// once from the device's texture formats (32 bits for drawable surfaces
// once the device refused a 16-bit target; a new drawable alpha surface is
// tried as the target to find out). Surfaces that are not 32-bit ARGB
// are locked through a converted copy, written back on Unlock. After a
// display reset the surface is rebuilt from the image files, or made empty
// again for textures made by size.

#include "core/graphics/TextureData.h"
#include "host/graphics/api/D3DX.h"
#include "host/graphics/api/DirectDraw.h"

#include <memory>

class TPlatformData;

class TDxTextureData : public TTextureData {
public:
    TDxTextureData() = default;
    ~TDxTextureData() override;
    TDxTextureData(const TDxTextureData&) = delete;
    TDxTextureData& operator=(const TDxTextureData&) = delete;

    void ReleaseSurface() override;
    void Restore() override;
    bool LoadFromMemory(uint32_t strideInPixels, uint32_t rows, const uint32_t* pixels) override;
    bool CreateSurface(uint32_t width, uint32_t height, bool clear) override;
    void CopyTo(int32_t x, int32_t y, const TRect* sourceRect, TTexturePtr target) override;
    void Clear() override;
    bool Lock(uint32_t*& pixels, uint32_t& strideInPixels) override;
    void Unlock() override;

    // The surface, null while there is none (the display side draws into it).
    IDirectDrawSurface7* GetSurface() const { return mSurface; }
    // Forgets the alpha format chosen from the device's texture formats (a
    // new device may list others).
    static void ForgetAlphaFormat();

private:
    struct TAttempt;

    // The plain DirectDraw path of drawable and simple surfaces; the result
    // code of the last creation call (the surface is null on failure).
    HRESULT CreatePlainSurface(TPlatformData& display, TAttempt& attempt);
    HRESULT CreateAlphaSurface(TPlatformData& display, DDSURFACEDESC2& desc, const DDSURFACEDESC2& back);
    void AttachDepthBuffer(TPlatformData& display);
    void ProbeAsRenderTarget(TPlatformData& display);
    HRESULT CreateThroughD3dx(TPlatformData& display, const TAttempt& attempt);
    bool ReadSurface(uint32_t* buffer, uint32_t stride);
    bool WriteSurface(uint32_t strideInPixels, const uint32_t* pixels);

    IDirectDrawSurface7* mSurface = nullptr;
    uint32_t mLoadLevel = 0;
    bool mMadeByD3dx = false;
    std::unique_ptr<uint32_t[]> mLockBuffer;
};
