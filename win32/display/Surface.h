#pragma once
// One DirectDraw surface made by CDisplay::CreateSurface, with its
// description as read back after creation. It owns its reference.

#include "host/graphics/api/DirectDraw.h"

class CSurface {
public:
    CSurface() = default;
    ~CSurface() { Release(); }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Creates the surface on the DirectDraw object and reads its description.
    HRESULT Create(IDirectDraw7* directDraw, DDSURFACEDESC2& desc);
    void Release();

    IDirectDrawSurface7* Get() const { return mSurface; }
    const DDSURFACEDESC2& Desc() const { return mDesc; }

private:
    IDirectDrawSurface7* mSurface = nullptr;
    DDSURFACEDESC2 mDesc;
};
