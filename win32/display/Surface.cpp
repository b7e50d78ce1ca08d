/*
 * Creates a DirectDraw surface and holds its reference, dropping any earlier surface first so that
 * Create can be called again.
 */
#include "win32/display/Surface.h"

HRESULT CSurface::Create(IDirectDraw7* directDraw, DDSURFACEDESC2& desc)
{
    Release();
    HRESULT result = directDraw->CreateSurface(&desc, &mSurface, nullptr);
    if (FAILED(result))
        return result;
    mDesc = DDSURFACEDESC2();
    return mSurface->GetSurfaceDesc(&mDesc);
}

void CSurface::Release()
{
    if (mSurface)
        mSurface->Release();
    mSurface = nullptr;
}
