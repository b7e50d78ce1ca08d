#pragma once
// The DirectDraw 7 records and flags: surface descriptions, pixel formats,
// capabilities, blit effects and device identifiers, with the values the
// display and texture code passes and compares.

#include "host/graphics/api/DxTypes.h"

#include <cstdint>

// Surface capabilities (DDSCAPS2::dwCaps)
constexpr uint32_t DDSCAPS_BACKBUFFER = 0x00000004;
constexpr uint32_t DDSCAPS_COMPLEX = 0x00000008;
constexpr uint32_t DDSCAPS_FLIP = 0x00000010;
constexpr uint32_t DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr uint32_t DDSCAPS_TEXTURE = 0x00001000;
constexpr uint32_t DDSCAPS_3DDEVICE = 0x00002000;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x00004000;
constexpr uint32_t DDSCAPS_ZBUFFER = 0x00020000;
constexpr uint32_t DDSCAPS_MIPMAP = 0x00400000;
constexpr uint32_t DDSCAPS_LOCALVIDMEM = 0x10000000;
// Second capability word (DDSCAPS2::dwCaps2)
constexpr uint32_t DDSCAPS2_TEXTUREMANAGE = 0x00000010;
constexpr uint32_t DDSCAPS2_HINTANTIALIASING = 0x00000100;

// Which fields of a surface description are valid (DDSURFACEDESC2::dwFlags)
constexpr uint32_t DDSD_CAPS = 0x00000001;
constexpr uint32_t DDSD_HEIGHT = 0x00000002;
constexpr uint32_t DDSD_WIDTH = 0x00000004;
constexpr uint32_t DDSD_PITCH = 0x00000008;
constexpr uint32_t DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr uint32_t DDSD_LPSURFACE = 0x00000800;
constexpr uint32_t DDSD_PIXELFORMAT = 0x00001000;
constexpr uint32_t DDSD_MIPMAPCOUNT = 0x00020000;
constexpr uint32_t DDSD_REFRESHRATE = 0x00040000;
constexpr uint32_t DDSD_TEXTURESTAGE = 0x00100000;

// Pixel format flags (DDPIXELFORMAT::dwFlags)
constexpr uint32_t DDPF_ALPHAPIXELS = 0x00000001;
constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x00000020;
constexpr uint32_t DDPF_RGB = 0x00000040;
constexpr uint32_t DDPF_ZBUFFER = 0x00000400;
constexpr uint32_t DDPF_STENCILBUFFER = 0x00004000;
constexpr uint32_t DDPF_LUMINANCE = 0x00020000;

// Blit flags
constexpr uint32_t DDBLT_COLORFILL = 0x00000400;
constexpr uint32_t DDBLT_DDFX = 0x00000800;
constexpr uint32_t DDBLT_DEPTHFILL = 0x02000000;
constexpr uint32_t DDBLT_WAIT = 0x01000000;
constexpr uint32_t DDBLTFX_NOTEARING = 0x00000008;
constexpr uint32_t DDBLTFAST_NOCOLORKEY = 0x00000000;
constexpr uint32_t DDBLTFAST_WAIT = 0x00000010;

// Lock, flip and status flags
constexpr uint32_t DDLOCK_WAIT = 0x00000001;
constexpr uint32_t DDLOCK_READONLY = 0x00000010;
constexpr uint32_t DDLOCK_WRITEONLY = 0x00000020;
constexpr uint32_t DDFLIP_WAIT = 0x00000001;
constexpr uint32_t DDGFS_CANFLIP = 0x00000001;
constexpr uint32_t DDGFS_ISFLIPDONE = 0x00000002;
constexpr uint32_t DDGBS_CANBLT = 0x00000001;
constexpr uint32_t DDGBS_ISBLTDONE = 0x00000002;

// Cooperative levels
constexpr uint32_t DDSCL_FULLSCREEN = 0x00000001;
constexpr uint32_t DDSCL_NORMAL = 0x00000008;
constexpr uint32_t DDSCL_EXCLUSIVE = 0x00000010;
constexpr uint32_t DDSCL_FPUPRESERVE = 0x00001000;

constexpr uint32_t DDWAITVB_BLOCKBEGIN = 0x00000001;

// Device enumeration
constexpr uint32_t DDENUM_ATTACHEDSECONDARYDEVICES = 0x00000001;
constexpr uint32_t DDENUM_DETACHEDSECONDARYDEVICES = 0x00000002;
constexpr int DDENUMRET_CANCEL = 0;
constexpr int DDENUMRET_OK = 1;

// Driver capabilities
constexpr uint32_t DDCAPS_BLT = 0x00000040;
constexpr uint32_t DDCAPS_BLTCOLORFILL = 0x04000000;
constexpr uint32_t DDCAPS_BLTSTRETCH = 0x00000200;
constexpr uint32_t DDCKEYCAPS_SRCBLT = 0x00000200;

// Render bit depths (D3DDEVICEDESC7::dwDeviceRenderBitDepth)
constexpr uint32_t DDBD_8 = 0x00000800;
constexpr uint32_t DDBD_16 = 0x00000400;
constexpr uint32_t DDBD_24 = 0x00000200;
constexpr uint32_t DDBD_32 = 0x00000100;

// Channel widths and positions of a surface's pixels. Colour formats fill
// the RGB fields; z-buffers the z fields (the unions of the record).
struct DDPIXELFORMAT {
    uint32_t dwSize = 32;
    uint32_t dwFlags = 0;
    uint32_t dwFourCC = 0;
    union {
        uint32_t dwRGBBitCount = 0;
        uint32_t dwZBufferBitDepth;
    };
    union {
        uint32_t dwRBitMask = 0;
        uint32_t dwStencilBitDepth;
    };
    union {
        uint32_t dwGBitMask = 0;
        uint32_t dwZBitMask;
    };
    union {
        uint32_t dwBBitMask = 0;
        uint32_t dwStencilBitMask;
    };
    union {
        uint32_t dwRGBAlphaBitMask = 0;
        uint32_t dwRGBZBitMask;
    };
};

struct DDSCAPS2 {
    uint32_t dwCaps = 0;
    uint32_t dwCaps2 = 0;
    uint32_t dwCaps3 = 0;
    uint32_t dwCaps4 = 0;
};

struct DDCOLORKEY {
    uint32_t dwColorSpaceLowValue = 0;
    uint32_t dwColorSpaceHighValue = 0;
};

// The size every caller puts into dwSize; other sizes are refused.
constexpr uint32_t DDSURFACEDESC2_SIZE = 124;

struct DDSURFACEDESC2 {
    uint32_t dwSize = DDSURFACEDESC2_SIZE;
    uint32_t dwFlags = 0;
    uint32_t dwHeight = 0;
    uint32_t dwWidth = 0;
    int32_t lPitch = 0;
    uint32_t dwBackBufferCount = 0;
    union {
        uint32_t dwMipMapCount = 0;
        uint32_t dwRefreshRate;
    };
    uint32_t dwAlphaBitDepth = 0;
    void* lpSurface = nullptr;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    uint32_t dwTextureStage = 0;
};

// Driver capabilities: a record of 380 bytes of which these fields are kept.
constexpr uint32_t DDCAPS_SIZE = 380;

struct DDCAPS {
    uint32_t dwSize = DDCAPS_SIZE;
    uint32_t dwCaps = 0;
    uint32_t dwCaps2 = 0;
    uint32_t dwCKeyCaps = 0;
    uint32_t dwFXCaps = 0;
    uint32_t dwVidMemTotal = 0;
    uint32_t dwVidMemFree = 0;
    DDSCAPS2 ddsCaps;
    uint8_t reserved[DDCAPS_SIZE - 11 * 4] = {};
};
static_assert(sizeof(DDCAPS) == DDCAPS_SIZE);

struct DDBLTFX {
    uint32_t dwSize = sizeof(DDBLTFX);
    uint32_t dwDDFX = 0;
    uint32_t dwFillColor = 0;  // in the destination's pixel format
    uint32_t dwFillDepth = 0;  // for DDBLT_DEPTHFILL
};

struct DDDEVICEIDENTIFIER2 {
    char szDriver[512] = {};
    char szDescription[512] = {};
    uint64_t liDriverVersion = 0;  // high 32 bits, then low 32 bits
    uint32_t dwVendorId = 0;
    uint32_t dwDeviceId = 0;
    uint32_t dwSubSysId = 0;
    uint32_t dwRevision = 0;
    GUID guidDeviceIdentifier;
    uint32_t dwWHQLLevel = 0;
};

// Called per display mode; DDENUMRET_CANCEL stops the enumeration.
using LPDDENUMMODESCALLBACK2 = HRESULT (*)(DDSURFACEDESC2* mode, void* context);
// Called per DirectDraw device; the primary driver has no GUID (null).
using LPDDENUMCALLBACKEXA = int (*)(GUID* guid, char* description, char* driverName, void* context, void* monitor);
