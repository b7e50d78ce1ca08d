/*
 * Makes a throwaway DirectDraw object and a Direct3D object on it, walks the listed 3D devices
 * until the hardware one turns up, and translates its description into the caller's record. The
 * search keeps its own copy of that description, so both objects can be released before the record
 * is filled. Nothing is held between calls.
 */
#include "win32/display/DeviceCapsQuery.h"

#include "host/graphics/api/Direct3D.h"
#include "host/graphics/api/GraphicsDevice.h"

namespace {

struct THardwareSearch {
    D3DDEVICEDESC7 desc;
    bool found = false;
};

HRESULT FindHardwareDevice(char*, char*, D3DDEVICEDESC7* desc, void* context)
{
    // The description is copied because the pointer is good only during the callback.
    auto& search = *static_cast<THardwareSearch*>(context);
    if (!(desc->deviceGUID == IID_IDirect3DHALDevice))
        return D3DENUMRET_OK;
    search.desc = *desc;
    search.found = true;
    return D3DENUMRET_CANCEL;
}

// Direct3D 7 knows no shaders, primitive limit, stretch filters or vertex
// format caps: those stay 0.
void FillCaps(const D3DDEVICEDESC7& desc, TGraphicsCaps& caps)
{
    caps = TGraphicsCaps();
    caps.maxTextureWidth = desc.dwMaxTextureWidth;
    caps.maxTextureHeight = desc.dwMaxTextureHeight;
    caps.maxSimultaneousTextures = desc.wMaxSimultaneousTextures;
    caps.textureAddressCaps = desc.dpcTriCaps.dwTextureAddressCaps;
    caps.primitiveMiscCaps = desc.dpcTriCaps.dwMiscCaps;
    caps.rasterCaps = desc.dpcTriCaps.dwRasterCaps;
    caps.devCaps = desc.dwDevCaps;
}

}  // namespace

IGraphicsDeviceCaps::Result TDeviceCapsQuery::QueryCaps(TGraphicsCaps& caps)
{
    IDirectDraw7* directDraw = nullptr;
    if (FAILED(mDevice.DirectDrawCreateEx(nullptr, &directDraw)) || !directDraw)
        return Unavailable;
    IDirect3D7* direct3D = nullptr;
    HRESULT result = directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D));
    if (FAILED(result) || !direct3D) {
        directDraw->Release();
        return Unavailable;
    }
    THardwareSearch search;
    // The enumeration's own result is ignored: if it fails, found stays false and the answer is
    // Filled, as for an adapter without the hardware device.
    direct3D->EnumDevices(&FindHardwareDevice, &search);
    direct3D->Release();
    directDraw->Release();
    FillCaps(search.found ? search.desc : D3DDEVICEDESC7(), caps);
    return Filled;
}
