/*
 * Answers the IDirect3D7 calls of the software renderer that list its 3D devices and depth formats
 * and evict textures. The adapter data comes from the DirectDraw object this one was made from, by
 * way of the state both share. Each interface method passes its work as a lambda to the shared
 * Call, together with the method's name.
 */
#include "host/graphics/SoftDirect3D.h"

#include "host/graphics/SoftSurface.h"

#include <string>

TSoftDirect3D::TSoftDirect3D(TSoftDirectDraw* directDraw) : mDirectDraw(directDraw), mShared(directDraw->Shared())
{
    // The reference keeps the DirectDraw object alive for as long as this one uses it; the
    // destructor gives it back.
    mDirectDraw->AddRef();
}

TSoftDirect3D::~TSoftDirect3D()
{
    mDirectDraw->Release();
}

uint32_t TSoftDirect3D::Release()
{
    // The count is kept in a local because mRefs no longer exists after the delete.
    uint32_t left = --mRefs;
    if (left == 0)
        delete this;
    return left;
}

const TSoftAdapter& TSoftDirect3D::Adapter() const
{
    // Looked up afresh on each call, so the answer follows the display's present adapter.
    return mShared->Adapter(mDirectDraw->Display()->adapter);
}

const TSoft3DDevice* TSoftDirect3D::FindDevice(REFCLSID device) const
{
    for (const TSoft3DDevice& listed : Adapter().devices)
        if (listed.desc.deviceGUID == device)
            return &listed;
    return nullptr;
}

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
            // The reference is taken on the object handed out, so here the DirectDraw object's
            // count rises and not this one's.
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
            for (TSoft3DDevice& device : adapter.devices) {
                // The description and the strings live in locals, so the callback must copy what
                // it wants to keep.
                D3DDEVICEDESC7 desc = DescribeDevice(adapter, device);
                if (callback(device.description.data(), device.name.data(), &desc, context) == D3DENUMRET_CANCEL)
                    break;
            }
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirect3D::CreateDevice(REFCLSID, IDirectDrawSurface7*, IDirect3DDevice7** out)
{
    return mShared->Call(
        "IDirect3D7::CreateDevice",
        [&] {
            if (out)
                *out = nullptr;
            return E_NOTIMPL;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirect3D::EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context)
{
    return mShared->Call(
        "IDirect3D7::EnumZBufferFormats",
        [&] {
            if (!callback || !FindDevice(device))
                return DDERR_INVALIDPARAMS;
            // Copied as well, so nothing the callback does to a format or the adapter disturbs the
            // loop.
            std::vector<DDPIXELFORMAT> formats = Adapter().zBufferFormats;
            for (DDPIXELFORMAT& format : formats)
                if (callback(&format, context) == D3DENUMRET_CANCEL)
                    break;
            return DD_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDirect3D::EvictManagedTextures()
{
    return mShared->Call(
        "IDirect3D7::EvictManagedTextures",
        [&] {
            // Every surface in the shared list is asked; Evict must not add to or remove from that
            // list during the walk.
            for (TSoftSurface* surface : mShared->surfaces)
                surface->Evict();
            return DD_OK;
        },
        [] { return std::string(); });
}
