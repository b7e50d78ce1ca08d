#pragma once
// A surface of the soft device: pixel memory in one layout, its capabilities,
// the surfaces attached to it (the back buffer of a flip chain, a z-buffer),
// a clipper, and the lost and locked states. While lost, every call that
// touches the pixels answers DDERR_SURFACELOST; the memory stays valid, and
// a restore leaves it scribbled so code that trusts old contents shows.

#include "host/graphics/api/DirectDraw.h"
#include "host/graphics/device/SoftShared.h"
#include "host/graphics/raster/TextureView.h"

#include <atomic>
#include <memory>

class TSoftClipper;

class TSoftSurface final : public IDirectDrawSurface7 {
public:
    // A surface of width x height in the layout, not yet charged to video
    // memory; null when the memory cannot be had.
    static TSoftSurface* Make(std::shared_ptr<TSoftShared> shared, std::shared_ptr<TSoftDisplay> display,
                              TPixelLayout layout, int width, int height, const DDSCAPS2& caps);

    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT AddAttachedSurface(IDirectDrawSurface7* surface) override;
    HRESULT DeleteAttachedSurface(uint32_t flags, IDirectDrawSurface7* surface) override;
    HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) override;
    HRESULT Blt(const RECT* destRect, IDirectDrawSurface7* source, const RECT* sourceRect, uint32_t flags,
                DDBLTFX* effects) override;
    HRESULT BltFast(uint32_t x, uint32_t y, IDirectDrawSurface7* source, const RECT* sourceRect,
                    uint32_t flags) override;
    HRESULT Flip(IDirectDrawSurface7* target, uint32_t flags) override;
    HRESULT GetFlipStatus(uint32_t flags) override;
    HRESULT GetBltStatus(uint32_t flags) override;
    HRESULT Lock(const RECT* rect, DDSURFACEDESC2* desc, uint32_t flags, void* event) override;
    HRESULT Unlock(const RECT* rect) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc) override;
    HRESULT GetCaps(DDSCAPS2* caps) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override;
    HRESULT IsLost() override;
    HRESULT Restore() override;
    HRESULT SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT GetClipper(IDirectDrawClipper** out) override;
    HRESULT GetDC(HDC* out) override;
    HRESULT ReleaseDC(HDC context) override;

    // For the other objects of the device (called with the mutex held).
    TPixelBuffer& Pixels() { return mPixels; }
    const DDSCAPS2& Caps() const { return mCaps; }
    TSoftShared& Shared() { return *mShared; }
    const std::shared_ptr<TSoftDisplay>& Display() const { return mDisplay; }
    bool Lost() const { return mLost; }
    bool Busy() const { return mLocked; }
    TSoftSurface* Depth() const { return mDepth; }
    void Lose() { mLost = true; }
    // Makes a lost surface usable again, its contents scribbled.
    void RestoreNow();
    // Adds capability bits (where the memory was placed).
    void AddCaps(uint32_t caps) { mCaps.dwCaps |= caps; }
    // Records video memory charged for the surface (freed with it).
    void SetCharge(int adapter, uint64_t bytes) { mChargeAdapter = adapter, mCharged = bytes; }
    uint64_t Charged() const { return mCharged; }
    // Frees a managed texture's video memory (it keeps its pixels).
    void Evict();
    // Links a back buffer into this primary's flip chain (one reference).
    void AttachBackBuffer(TSoftSurface* back) { mBackBuffer = back; }
    // The pixels as a texture sampled with these addressing modes.
    const TTextureView& TextureView(uint32_t addressU, uint32_t addressV)
    {
        return mTextureCache.View(mPixels, addressU, addressV);
    }
    // The surface behind an interface pointer of the same device, or null.
    TSoftSurface* Own(IDirectDrawSurface7* surface) const;
    // Shows 'area' of this primary surface in its window now.
    void ShowArea(const RECT& area, bool fullScreen);

private:
    TSoftSurface(std::shared_ptr<TSoftShared> shared, std::shared_ptr<TSoftDisplay> display, const DDSCAPS2& caps);
    ~TSoftSurface() override;

    HRESULT DoBlt(const RECT* destRect, TSoftSurface* source, const RECT* sourceRect, uint32_t flags,
                  const DDBLTFX* effects);
    HRESULT DoBltFast(uint32_t x, uint32_t y, TSoftSurface* source, const RECT* sourceRect, uint32_t flags);
    HRESULT DoFlip(uint32_t flags);
    HRESULT DoLock(const RECT* rect, DDSURFACEDESC2* desc);
    HRESULT DoAttach(TSoftSurface* surface);
    HRESULT DoDetach(TSoftSurface* surface);
    void Describe(DDSURFACEDESC2& desc) const;
    bool IsPrimary() const { return (mCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0; }
    // Shows 'area' of this primary surface in its window, or holds the
    // present while presents are made on demand.
    void PresentArea(const RECT& area, bool fullScreen);
    // Draws the recorded frames that use this surface's or the other's
    // pixels (the other may be null).
    void FinishFramesWith(const TSoftSurface* other);
    // The pixels of version 'before' were written within 'area'.
    void Wrote(uint64_t before, const RECT& area);
    bool Clipped() const { return mClipper != nullptr; }

    class TContext;

    std::shared_ptr<TSoftShared> mShared;
    std::shared_ptr<TSoftDisplay> mDisplay;
    std::atomic<uint32_t> mRefs{1};
    DDSCAPS2 mCaps;
    TPixelBuffer mPixels;
    bool mLost = false;
    bool mLocked = false;
    RECT mLockArea{};
    std::unique_ptr<TContext> mContext;   // the device context while GetDC holds it
    TSoftSurface* mBackBuffer = nullptr;  // one reference each
    TSoftSurface* mDepth = nullptr;
    TSoftClipper* mClipper = nullptr;
    TTextureCache mTextureCache;
    int mChargeAdapter = -1;
    uint64_t mCharged = 0;
};
