#pragma once
// The Direct3D object of a soft DirectDraw object: lists the adapter's 3D
// devices and z-buffer formats, makes rendering devices, and evicts managed
// textures from the video memory budget.

#include "host/graphics/api/Direct3D.h"
#include "host/graphics/device/SoftDirectDraw.h"

#include <atomic>
#include <vector>

class TSoftDirect3D final : public IDirect3D7 {
public:
    // Holds a reference on the DirectDraw object.
    explicit TSoftDirect3D(TSoftDirectDraw* directDraw);

    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) override;
    HRESULT CreateDevice(REFCLSID device, IDirectDrawSurface7* renderTarget, IDirect3DDevice7** out) override;
    HRESULT EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
    HRESULT EvictManagedTextures() override;

    TSoftShared& Shared() { return *mShared; }
    const TSoftAdapter& Adapter() const;
    // The listed 3D device of the GUID, or null.
    const TSoft3DDevice* FindDevice(REFCLSID device) const;
    // Hands each format to the callback until it answers D3DENUMRET_CANCEL.
    static void ListFormats(std::vector<DDPIXELFORMAT> formats, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context);

private:
    ~TSoftDirect3D() override;

    TSoftDirectDraw* mDirectDraw;
    std::shared_ptr<TSoftShared> mShared;
    std::atomic<uint32_t> mRefs{1};
};
