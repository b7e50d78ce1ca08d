/*
 * Builds the default adapter and configuration, and the descriptions of an adapter's 3D devices.
 * Texture size and shape limits belong to the adapter: MakeDevice leaves them out of the stored
 * description, and DescribeDevice merges them into a copy at each call. A change to an adapter's
 * limits therefore shows in the next description, without rebuilding its devices.
 */
#include "host/graphics/device/SoftAdapter.h"

#include "host/graphics/pixels/PixelFormat.h"

#include <cstdio>

namespace {

TSoft3DDevice MakeDevice(const char* name, const char* description, const GUID& guid, uint32_t devCaps)
{
    TSoft3DDevice device;
    device.name = name;
    device.description = description;
    D3DDEVICEDESC7& d = device.desc;
    d.dwDevCaps = devCaps;
    // Lines and triangles get the same capabilities; the power-of-two and square-only bits are
    // left for DescribeDevice to decide.
    for (D3DPRIMCAPS* caps : {&d.dpcLineCaps, &d.dpcTriCaps}) {
        caps->dwShadeCaps = D3DPSHADECAPS_COLORFLATRGB | D3DPSHADECAPS_COLORGOURAUDRGB |
                            D3DPSHADECAPS_SPECULARGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND;
        caps->dwTextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA;
    }
    d.dwDeviceRenderBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    d.dwDeviceZBufferBitDepth = DDBD_16 | DDBD_24 | DDBD_32;
    d.dwMinTextureWidth = 1;
    d.dwMinTextureHeight = 1;
    d.dwMaxTextureRepeat = 8192;
    d.wMaxTextureBlendStages = 1;
    d.wMaxSimultaneousTextures = 1;
    d.deviceGUID = guid;
    return device;
}

}  // namespace

TSoftAdapter DefaultSoftAdapter()
{
    TSoftAdapter adapter;
    adapter.description = "Soft Display Adapter";
    adapter.driverName = "softdisplay";
    // The identifier holds fixed-size character arrays, so snprintf cuts a name that is too long
    // and still ends it with a null.
    std::snprintf(adapter.identifier.szDriver, sizeof adapter.identifier.szDriver, "%s", adapter.driverName.c_str());
    std::snprintf(adapter.identifier.szDescription, sizeof adapter.identifier.szDescription, "%s",
                  adapter.description.c_str());
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined; the
    // result is 0x0000000700000001, with 7 in the high half and 1 in the low.
    adapter.identifier.liDriverVersion = uint64_t(7) << 32 | 1;
    adapter.identifier.dwVendorId = 0x5346;
    adapter.identifier.dwDeviceId = 0x0007;
    adapter.identifier.guidDeviceIdentifier = GUID{0x50534654, 0x4456, 0x0007, {1, 2, 3, 4, 5, 6, 7, 8}};
    // Five sizes at two depths give ten modes, all the 16-bit ones listed before the 32-bit ones.
    for (int bits : {16, 32})
        for (auto [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}})
            adapter.modes.push_back(TDisplayMode{w, h, bits, 60});
    // Besides the names and GUID, only the last argument differs between the three devices: no
    // flags here, then rasterization, then rasterization with transform and lighting.
    adapter.devices.push_back(MakeDevice("RGB Emulation", "Soft software rasteriser", IID_IDirect3DRGBDevice, 0));
    adapter.devices.push_back(
        MakeDevice("Direct3D HAL", "Soft hardware rasteriser", IID_IDirect3DHALDevice, D3DDEVCAPS_HWRASTERIZATION));
    adapter.devices.push_back(MakeDevice("Direct3D T&L HAL", "Soft hardware transform and lighting",
                                         IID_IDirect3DTnLHalDevice,
                                         D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_HWTRANSFORMANDLIGHT));
    for (TPixelLayout z : {TPixelLayout::Z24S8, TPixelLayout::Z16, TPixelLayout::Z24, TPixelLayout::Z32})
        adapter.zBufferFormats.push_back(FormatOf(z));
    for (TPixelLayout t : {TPixelLayout::Argb8888, TPixelLayout::Xrgb8888, TPixelLayout::Rgb565, TPixelLayout::Argb1555,
                           TPixelLayout::Xrgb1555, TPixelLayout::Argb4444})
        adapter.textureFormats.push_back(FormatOf(t));
    return adapter;
}

TSoftDeviceConfig DefaultSoftConfig()
{
    TSoftDeviceConfig config;
    config.adapters.push_back(DefaultSoftAdapter());
    return config;
}

D3DDEVICEDESC7 DescribeDevice(const TSoftAdapter& adapter, const TSoft3DDevice& device)
{
    D3DDEVICEDESC7 desc = device.desc;
    const TTextureLimits& limits = adapter.textures;
    desc.dwMaxTextureWidth = limits.maxWidth;
    desc.dwMaxTextureHeight = limits.maxHeight;
    desc.dwMaxTextureAspectRatio = limits.maxAspectRatio;
    for (D3DPRIMCAPS* caps : {&desc.dpcLineCaps, &desc.dpcTriCaps}) {
        // Both bits are cleared first so that the adapter's limits alone decide them, even if the
        // stored description had them set.
        caps->dwTextureCaps &= ~(D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY);
        if (limits.powerOfTwo)
            caps->dwTextureCaps |= D3DPTEXTURECAPS_POW2;
        if (limits.squareOnly)
            caps->dwTextureCaps |= D3DPTEXTURECAPS_SQUAREONLY;
    }
    return desc;
}
