#pragma once
// The D3DX utility calls of the texture and display code: texture creation
// that may enlarge the size or change the format to what the device takes,
// loading pixels into a texture, and the orthographic projection matrix.
// They work through the device interfaces only, so a failure injected into
// IDirectDraw7::CreateSurface or IDirectDrawSurface7::Lock makes them fail.

#include "host/graphics/api/Direct3D.h"

enum D3DX_SURFACEFORMAT : uint32_t {
    D3DX_SF_UNKNOWN = 0,
    D3DX_SF_R8G8B8 = 1,
    D3DX_SF_A8R8G8B8 = 2,
    D3DX_SF_X8R8G8B8 = 3,
    D3DX_SF_R5G6B5 = 4,
    D3DX_SF_R5G5B5 = 5,
    D3DX_SF_A1R5G5B5 = 8,
    D3DX_SF_X4R4G4B4 = 9,
    D3DX_SF_A4R4G4B4 = 10,
};

constexpr uint32_t D3DX_TEXTURE_NOMIPMAP = 0x100;
constexpr uint32_t D3DX_FT_POINT = 1;
constexpr uint32_t D3DX_FT_LINEAR = 2;
constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFF;

HRESULT D3DXInitialize();
HRESULT D3DXUninitialize();

// Makes a texture of at least *width by *height in *format on the device's
// DirectDraw object. The size grows to powers of two and to a square when the
// device asks for them, and is held to its maximum texture size; the format
// becomes the nearest one the device lists (EnumTextureFormats). The three
// values come back as made. Only the top level is made: *mipCount (when
// given) is 1 whatever *flags asks.
HRESULT D3DXCreateTexture(IDirect3DDevice7* device, uint32_t* flags, uint32_t* width, uint32_t* height,
                          D3DX_SURFACEFORMAT* format, void* palette, IDirectDrawSurface7** out, uint32_t* mipCount);

// Converts the source pixels (destRect's size, rows sourcePitch bytes apart,
// 0 for packed rows) into the texture at destRect (null: the whole texture).
// A rectangle reaching past the texture is scaled down to end at its edges,
// with point or linear filtering. Level 0 and D3DX_DEFAULT load the top
// level; sources in D3DX_SF_A8R8G8B8 and D3DX_SF_X8R8G8B8 are read.
HRESULT D3DXLoadTextureFromMemory(IDirect3DDevice7* device, IDirectDrawSurface7* texture, uint32_t mipLevel,
                                  const void* source, void* palette, D3DX_SURFACEFORMAT sourceFormat,
                                  uint32_t sourcePitch, const RECT* destRect, uint32_t filter);

// The left-handed orthographic projection of the box (left, right, bottom,
// top, near, far) onto x and y in -1..1 and z in 0..1.
D3DXMATRIX* D3DXMatrixOrthoOffCenter(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                     float zFar);
