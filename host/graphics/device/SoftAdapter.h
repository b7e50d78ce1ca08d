#pragma once
// What the soft device pretends to be: its display devices (adapters) with
// their identifiers, video memory, display modes, 3D devices, z-buffer and
// texture formats and texture limits, and the desktop. Tests change these
// through the control object to steer the display code into every branch.

#include "host/graphics/api/Direct3DTypes.h"
#include "host/window/WindowSystem.h"

#include <string>
#include <vector>

struct TSoft3DDevice {
    std::string name;
    std::string description;
    // Its texture size and shape fields are filled from the adapter's
    // texture limits whenever the device is described.
    D3DDEVICEDESC7 desc;
};

struct TTextureLimits {
    uint32_t maxWidth = 2048;
    uint32_t maxHeight = 2048;
    bool powerOfTwo = false;
    bool squareOnly = false;
    uint32_t maxAspectRatio = 2048;
};

struct TSoftAdapter {
    // The primary adapter is listed without a GUID.
    bool hasGuid = false;
    GUID guid;
    std::string description;
    std::string driverName;
    DDDEVICEIDENTIFIER2 identifier;
    uint32_t videoMemory = 128u << 20;  // bytes for video-memory surfaces
    std::vector<TDisplayMode> modes;
    bool colourKeyBlits = true;
    std::vector<TSoft3DDevice> devices;  // in enumeration order
    std::vector<DDPIXELFORMAT> zBufferFormats;
    std::vector<DDPIXELFORMAT> textureFormats;
    TTextureLimits textures;
    bool refuses16BitRenderTargets = false;  // SetRenderTarget answers DDERR_CURRENTLYNOTAVAIL
    bool refusesAntialiasHint = false;       // CreateSurface answers DDERR_INVALIDCAPS
    uint32_t monitorFrequency = 60;
};

struct TSoftDeviceConfig {
    std::vector<TSoftAdapter> adapters;  // the first is the primary
    TDisplayMode desktop{1024, 768, 32, 60};
    int pitchPadding = 32;  // bytes added to every row of surface memory
};

// One primary adapter "Soft Display Adapter" with 128 MiB, the usual modes
// at 16 and 32 bits, three 3D devices (software, hardware, hardware with
// transform and lighting, in that order), z-buffers of 24+8, 16, 24 and 32
// bits and the texture formats 8888, x888, 565, 1555, x555 and 4444.
TSoftAdapter DefaultSoftAdapter();
TSoftDeviceConfig DefaultSoftConfig();
// The description of one of the adapter's 3D devices as enumerated.
D3DDEVICEDESC7 DescribeDevice(const TSoftAdapter& adapter, const TSoft3DDevice& device);
