/*
 * Answers for Direct3D 7 on top of a DirectDraw object: it lists the devices and depth formats of
 * the current adapter and creates rendering devices. The adapter is looked up at each use, so the
 * answers follow the display and the configuration. References form a chain in which a rendering
 * device holds this object and this object holds the DirectDraw object. Lists are copied before a
 * callback runs, because the callback may change them.
 */
#include "host/graphics/device/SoftDirect3D.h"

#include "host/graphics/device/SoftDevice3D.h"
#include "host/graphics/device/SoftSurface.h"

#include <string>

namespace {

// Gives the bit that stands for a colour depth in a device's dwDeviceRenderBitDepth mask. Depths
// of 15 and 16 share one bit, and any depth not listed counts as 32.
uint32_t RenderDepthFlag(int bits)
{
    switch (bits) {
    case 8:
        return DDBD_8;
    case 15:
    case 16:
        return DDBD_16;
    case 24:
        return DDBD_24;
    default:
        return DDBD_32;
    }
}

}  // namespace

TSoftDirect3D::TSoftDirect3D(TSoftDirectDraw* directDraw) : mDirectDraw(directDraw), mShared(directDraw->Shared())
{
    mDirectDraw->AddRef();
}

TSoftDirect3D::~TSoftDirect3D() { mDirectDraw->Release(); }

uint32_t TSoftDirect3D::Release()
{
    // Kept in a local because the member no longer exists after the delete.
    uint32_t left = --mRefs;
    if (left == 0)
        delete this;
    return left;
}

// Returns a reference into the shared configuration, so callers that run foreign code while using
// it take a copy first.
const TSoftAdapter& TSoftDirect3D::Adapter() const { return mShared->Adapter(mDirectDraw->Display()->adapter); }

// Gives the first entry with this GUID, or null. The pointer leads into the adapter's list and is
// meant for use within the call, as a change to that list can make it invalid.
const TSoft3DDevice* TSoftDirect3D::FindDevice(REFCLSID device) const
{
    for (const TSoft3DDevice& listed : Adapter().devices)
        if (listed.desc.deviceGUID == device)
            return &listed;
    return nullptr;
}

void TSoftDirect3D::ListFormats(std::vector<DDPIXELFORMAT> formats, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                void* context)
{
    // A copy: the callback may call the device, which may change the list.
    for (DDPIXELFORMAT& format : formats)
        if (callback(&format, context) == D3DENUMRET_CANCEL)
            break;
}

// Offers two interfaces: this object and the DirectDraw object it came from. Whichever is handed
// out gets the new reference. The output is set to null before the test, so an unknown interface
// leaves no stale pointer.
HRESULT TSoftDirect3D::QueryInterface(REFIID iid, void** out)
{
    return mShared->Call(
        "IDirect3D7::QueryInterface",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            if (iid == IID_IDirect3D7) {
                AddRef();
                *out = static_cast<IDirect3D7*>(this);
                return DD_OK;
            }
            if (iid == IID_IDirectDraw7) {
                mDirectDraw->AddRef();
                *out = static_cast<IDirectDraw7*>(mDirectDraw);
                return DD_OK;
            }
            return E_NOINTERFACE;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirect3D::EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context)
{
    return mShared->Call(
        "IDirect3D7::EnumDevices",
        [&] {
            if (!callback)
                return DDERR_INVALIDPARAMS;
            // A copy: the callback may call the device.
            TSoftAdapter adapter = Adapter();
            // Names and description passed to the callback live in the copy and end with this
            // call, so a callback that wants to keep them must copy them. Stopping early still
            // counts as success.
            for (TSoft3DDevice& device : adapter.devices) {
                D3DDEVICEDESC7 desc = DescribeDevice(adapter, device);
                if (callback(device.description.data(), device.name.data(), &desc, context) == D3DENUMRET_CANCEL)
                    break;
            }
            return DD_OK;
        },
        [] { return std::string(); });
}

// Each test has its own error code, so their order decides which one a caller sees when several
// apply. The output is set to null before them, and nothing is created until all have passed.
HRESULT TSoftDirect3D::CreateDevice(REFCLSID device, IDirectDrawSurface7* renderTarget, IDirect3DDevice7** out)
{
    return mShared->Call(
        "IDirect3D7::CreateDevice",
        [&] {
            if (!out)
                return DDERR_INVALIDPARAMS;
            *out = nullptr;
            const TSoft3DDevice* listed = FindDevice(device);
            // A null target and one of a foreign class both give null here; the comparison below
            // refuses surfaces of another soft device.
            auto* target = dynamic_cast<TSoftSurface*>(renderTarget);
            if (!listed || !target || &target->Shared() != mShared.get())
                return DDERR_INVALIDPARAMS;
            if (!(target->Caps().dwCaps & DDSCAPS_3DDEVICE))
                return DDERR_INVALIDCAPS;
            if (target->Lost())
                return DDERR_SURFACELOST;
            TPixelLayout layout = target->Pixels().Layout();
            // Tested ahead of the general colour test so that a palette target gets its own error
            // code.
            if (layout == TPixelLayout::Palette8)
                return DDERR_NOPALETTEATTACHED;
            if (!IsColourLayout(layout))
                return DDERR_INVALIDPIXELFORMAT;
            // Applies to devices that claim hardware rasterisation; others may draw into system
            // memory.
            if ((listed->desc.dwDevCaps & D3DDEVCAPS_HWRASTERIZATION) && (target->Caps().dwCaps & DDSCAPS_SYSTEMMEMORY))
                return D3DERR_SURFACENOTINVIDMEM;
            // The device must list the target's depth: a 16-bit target needs DDBD_16 in the mask.
            if (!(listed->desc.dwDeviceRenderBitDepth & RenderDepthFlag(BitsPerPixel(layout))))
                return DDERR_INVALIDPIXELFORMAT;
            *out = new TSoftDevice3D(this, target, device);
            return D3D_OK;
        },
        [&] { return std::string(renderTarget ? "surface" : "null"); });
}

// The GUID has to name a listed device, but the formats are the adapter's and do not differ
// between devices.
HRESULT TSoftDirect3D::EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context)
{
    return mShared->Call(
        "IDirect3D7::EnumZBufferFormats",
        [&] {
            if (!callback || !FindDevice(device))
                return DDERR_INVALIDPARAMS;
            ListFormats(Adapter().zBufferFormats, callback, context);
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirect3D::EvictManagedTextures()
{
    return mShared->Call(
        "IDirect3D7::EvictManagedTextures",
        [&] {
            // Calls Evict on every surface in the shared list, without choosing the managed ones
            // here.
            for (TSoftSurface* surface : mShared->surfaces)
                surface->Evict();
            return DD_OK;
        },
        [] { return std::string(); });
}
