/*
 * Keeps two shared blocks behind a COM reference count: the TSoftShared of the whole device and a
 * TSoftDisplay of its own, which its surfaces hold too. The interface methods enter the shared
 * call gate, and the private helpers expect its mutex to be held already. A new object carries one
 * reference for its creator and deletes itself when Release takes the last.
 */
#pragma once
// The DirectDraw object of one adapter of the soft device: cooperative
// level, display modes, surface and clipper creation against the adapter's
// video memory, device identifier, and restoring lost surfaces.

#include "host/graphics/api/DirectDraw.h"
#include "host/graphics/device/SoftShared.h"

#include <atomic>
#include <memory>

class TSoftSurface;

class TSoftDirectDraw final : public IDirectDraw7 {
public:
    TSoftDirectDraw(std::shared_ptr<TSoftShared> shared, int adapter);

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT SetCooperativeLevel(HWND window, uint32_t flags) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) override;
    HRESULT EnumDisplayModes(uint32_t flags, DDSURFACEDESC2* filter, void* context,
                             LPDDENUMMODESCALLBACK2 callback) override;
    HRESULT SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate,
                           uint32_t flags) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT GetDisplayMode(DDSURFACEDESC2* desc) override;
    HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) override;
    HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** out, IUnknown* outer) override;
    HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, uint32_t flags) override;
    HRESULT WaitForVerticalBlank(uint32_t flags, void* event) override;
    HRESULT GetAvailableVidMem(DDSCAPS2* caps, uint32_t* total, uint32_t* free) override;
    HRESULT RestoreAllSurfaces() override;
    HRESULT FlipToGDISurface() override;
    HRESULT GetMonitorFrequency(uint32_t* frequency) override;

    const std::shared_ptr<TSoftShared>& Shared() const { return mShared; }
    // Surfaces of this object hold the same pointer, so comparing it tells whose they are.
    const std::shared_ptr<TSoftDisplay>& Display() const { return mDisplay; }

private:
    // Private, so that the object can end only through Release and must live on the heap.
    ~TSoftDirectDraw() override = default;

    // The body of CreateSurface, kept apart from the gate and the logging.
    HRESULT DoCreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out);
    HRESULT CreatePrimary(const DDSURFACEDESC2& desc, const DDSCAPS2& caps, IDirectDrawSurface7** out);
    // Places a new surface in video or system memory as its caps ask.
    HRESULT Place(TSoftSurface* surface);
    // Looked up by index on each use, so a changed configuration takes effect at once; do not keep
    // the reference across a callback.
    const TSoftAdapter& Adapter() const { return mShared->Adapter(mDisplay->adapter); }
    TDisplayMode CurrentMode() const;

    std::shared_ptr<TSoftShared> mShared;
    std::shared_ptr<TSoftDisplay> mDisplay;
    std::atomic<uint32_t> mRefs{1};
};
