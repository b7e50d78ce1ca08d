/*
 * Declares abstract interfaces whose calls report an HRESULT and hand objects back through out
 * pointers. A caller starts from IDirectDraw7, sets the cooperative level and, for full screen,
 * the display mode, and then creates surfaces. Surfaces are attached, blitted, flipped or locked
 * for direct access, and a clipper limits blits to a window.
 */
#pragma once
// The DirectDraw 7 objects the display and texture code works with: the
// DirectDraw object of a display device, its surfaces and clippers. The soft
// device implements them (SoftDirectDraw, SoftSurface, SoftClipper).

#include "host/graphics/api/DirectDrawTypes.h"
#include "host/graphics/api/Gdi.h"
#include "host/window/WinConstants.h"

// Declared ahead because IDirectDraw7 hands out pointers to both before their definitions.
class IDirectDrawSurface7;
class IDirectDrawClipper;

class IDirectDraw7 : public IUnknown {
public:
    // IID_IDirect3D7 gives the Direct3D object of the same device.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    // Has to succeed before surfaces are created or the display mode is changed.
    virtual HRESULT SetCooperativeLevel(HWND window, uint32_t flags) = 0;
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) = 0;
    virtual HRESULT EnumDisplayModes(uint32_t flags, DDSURFACEDESC2* filter, void* context,
                                     LPDDENUMMODESCALLBACK2 callback) = 0;
    virtual HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate,
                                   uint32_t flags) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* desc) = 0;
    // The description selects the kind, size and format of the surface. The last argument exists
    // for COM aggregation, which DirectDraw does not offer, so callers pass null.
    virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) = 0;
    virtual HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** out, IUnknown* outer) = 0;
    virtual HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, uint32_t flags) = 0;
    virtual HRESULT WaitForVerticalBlank(uint32_t flags, void* event) = 0;
    virtual HRESULT GetAvailableVidMem(DDSCAPS2* caps, uint32_t* total, uint32_t* free) = 0;
    // Brings back the memory of lost surfaces but not their pixels, which must be drawn or loaded
    // again.
    virtual HRESULT RestoreAllSurfaces() = 0;
    virtual HRESULT FlipToGDISurface() = 0;
    virtual HRESULT GetMonitorFrequency(uint32_t* frequency) = 0;
};

class IDirectDrawSurface7 : public IUnknown {
public:
    virtual HRESULT AddAttachedSurface(IDirectDrawSurface7* surface) = 0;
    virtual HRESULT DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface7* surface) = 0;
    // The attached surface with the capabilities asked (DDSCAPS_BACKBUFFER,
    // DDSCAPS_ZBUFFER), with one more reference.
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) = 0;
    virtual HRESULT Blt(const RECT* destRect, IDirectDrawSurface7* source, const RECT* sourceRect, uint32_t flags,
                        DDBLTFX* effects) = 0;
    virtual HRESULT BltFast(uint32_t x, uint32_t y, IDirectDrawSurface7* source, const RECT* sourceRect,
                            uint32_t flags) = 0;
    // Exchanges the memory behind the front and back buffers, so the interface pointers keep their
    // roles and drawing goes on through the same back buffer pointer.
    virtual HRESULT Flip(IDirectDrawSurface7* target, uint32_t flags) = 0;
    virtual HRESULT GetFlipStatus(uint32_t flags) = 0;
    virtual HRESULT GetBltStatus(uint32_t flags) = 0;
    // Fills desc with the address and pitch of the pixels. Rows lie a pitch apart, which may
    // exceed the width in bytes, and the address holds until the matching Unlock.
    virtual HRESULT Lock(const RECT* rect, DDSURFACEDESC2* desc, uint32_t flags, void* event) = 0;
    virtual HRESULT Unlock(const RECT* rect) = 0;
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) = 0;
    virtual HRESULT GetCaps(DDSCAPS2* caps) = 0;
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* format) = 0;
    virtual HRESULT IsLost() = 0;
    virtual HRESULT Restore() = 0;
    virtual HRESULT SetClipper(IDirectDrawClipper* clipper) = 0;
    virtual HRESULT GetClipper(IDirectDrawClipper** out) = 0;
    // The context must go back through ReleaseDC before the surface is used for other drawing.
    virtual HRESULT GetDC(HDC* out) = 0;
    virtual HRESULT ReleaseDC(HDC context) = 0;
};

class IDirectDrawClipper : public IUnknown {
public:
    // Ties the clip region to the window's visible area, so the caller keeps no rectangle list of
    // its own.
    virtual HRESULT SetHWnd(uint32_t flags, HWND window) = 0;
    virtual HRESULT GetHWnd(HWND* window) = 0;
};
