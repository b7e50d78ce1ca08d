/*
 * Supplies the plain data that passes between the renderer and a Direct3D device: capability
 * records the device reports, numbered states with their values, and vertex layouts read as raw
 * memory. States travel as a number and a 32-bit value through the Set and Get calls of
 * IDirect3DDevice7, which is why the enumerations are based on uint32_t. Most records start from
 * zeros or a neutral value, while the vertex records have no defaults and must be filled in
 * completely.
 */
#pragma once
// The Direct3D 7 records, states and values the renderer sets: device
// descriptions, viewports, matrices, materials, the three 32-byte vertex
// formats, primitive types, render states and texture-stage states.

#include "host/graphics/api/DirectDrawTypes.h"

#include <cstdint>

using D3DCOLOR = uint32_t;  // alpha, red, green, blue from the high byte down
using D3DVALUE = float;

// Device capabilities (D3DDEVICEDESC7::dwDevCaps)
constexpr uint32_t D3DDEVCAPS_SEPARATETEXTUREMEMORIES = 0x00004000;
// Capability values are single bits, combined with OR and tested with AND.
constexpr uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000;
constexpr uint32_t D3DDEVCAPS_HWRASTERIZATION = 0x00080000;
// Shading capabilities (D3DPRIMCAPS::dwShadeCaps)
constexpr uint32_t D3DPSHADECAPS_COLORFLATRGB = 0x00000002;
constexpr uint32_t D3DPSHADECAPS_COLORGOURAUDRGB = 0x00000008;
constexpr uint32_t D3DPSHADECAPS_SPECULARGOURAUDRGB = 0x00000200;
constexpr uint32_t D3DPSHADECAPS_ALPHAGOURAUDBLEND = 0x00004000;
// Texture capabilities (D3DPRIMCAPS::dwTextureCaps)
constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x00000001;
// Together with D3DPTEXTURECAPS_SQUAREONLY this shapes what D3DXCreateTexture makes: with both
// set, a request for 100 by 60 becomes 128 by 128, if the maximum size allows it.
constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x00000002;
constexpr uint32_t D3DPTEXTURECAPS_ALPHA = 0x00000004;
constexpr uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x00000020;

struct D3DPRIMCAPS {
    // Comes to 56 bytes, from fourteen 32-bit fields. A default member initialiser may use sizeof
    // of its own struct, because the type counts as complete there.
    uint32_t dwSize = sizeof(D3DPRIMCAPS);
    uint32_t dwMiscCaps = 0;
    uint32_t dwRasterCaps = 0;
    uint32_t dwZCmpCaps = 0;
    uint32_t dwSrcBlendCaps = 0;
    uint32_t dwDestBlendCaps = 0;
    uint32_t dwAlphaCmpCaps = 0;
    uint32_t dwShadeCaps = 0;
    uint32_t dwTextureCaps = 0;
    uint32_t dwTextureFilterCaps = 0;
    uint32_t dwTextureBlendCaps = 0;
    uint32_t dwTextureAddressCaps = 0;
    uint32_t dwStippleWidth = 0;
    uint32_t dwStippleHeight = 0;
};

struct D3DDEVICEDESC7 {
    uint32_t dwDevCaps = 0;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    uint32_t dwDeviceRenderBitDepth = 0;
    uint32_t dwDeviceZBufferBitDepth = 0;
    uint32_t dwMinTextureWidth = 0;
    uint32_t dwMinTextureHeight = 0;
    uint32_t dwMaxTextureWidth = 0;
    uint32_t dwMaxTextureHeight = 0;
    uint32_t dwMaxTextureRepeat = 0;
    uint32_t dwMaxTextureAspectRatio = 0;
    uint32_t dwMaxAnisotropy = 0;
    uint32_t wMaxTextureBlendStages = 0;
    uint32_t wMaxSimultaneousTextures = 0;
    uint32_t dwMaxActiveLights = 0;
    // Identifies the device to IDirect3D7::CreateDevice.
    GUID deviceGUID;
};

// The depth range defaults to the full 0..1, but the width and height start at 0 and must be set
// to give a usable area.
struct D3DVIEWPORT7 {
    uint32_t dwX = 0;
    uint32_t dwY = 0;
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    float dvMinZ = 0.0f;
    float dvMaxZ = 1.0f;
};

// Row vectors times matrix, as Direct3D multiplies.
struct D3DMATRIX {
    // The defaults form the identity matrix, so a fresh D3DMATRIX leaves vectors unchanged.
    float _11 = 1, _12 = 0, _13 = 0, _14 = 0;
    float _21 = 0, _22 = 1, _23 = 0, _24 = 0;
    float _31 = 0, _32 = 0, _33 = 1, _34 = 0;
    // With row vectors the translation sits in this row: with the other rows at identity, _41 = 5
    // moves x from 2 to 7.
    float _41 = 0, _42 = 0, _43 = 0, _44 = 1;
};
using D3DXMATRIX = D3DMATRIX;

// Floating-point channels in the order red, green, blue, alpha, unlike D3DCOLOR, which has alpha
// in its highest byte.
struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DMATERIAL7 {
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    float power = 0;
};

struct D3DRECT {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Flexible vertex format bits (the three 32-byte formats below are all the
// renderer uses; any layout of these bits is read).
constexpr uint32_t D3DFVF_XYZ = 0x002;
// The position is already in screen space and carries the reciprocal of w, so it stands in place
// of D3DFVF_XYZ rather than beside it.
constexpr uint32_t D3DFVF_XYZRHW = 0x004;
constexpr uint32_t D3DFVF_NORMAL = 0x010;
// Accounts for the four bytes of dwReserved in D3DLVERTEX; without it, later fields would be
// looked for four bytes too early.
constexpr uint32_t D3DFVF_RESERVED1 = 0x020;
constexpr uint32_t D3DFVF_DIFFUSE = 0x040;
constexpr uint32_t D3DFVF_SPECULAR = 0x080;
// These bits are a count, not flags: masking and shifting D3DFVF_TEX1 gives 0x100 >> 8 = 1 set of
// texture coordinates.
constexpr uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr uint32_t D3DFVF_TEX1 = 0x100;
constexpr uint32_t D3DFVF_VERTEX = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr uint32_t D3DFVF_LVERTEX = D3DFVF_XYZ | D3DFVF_RESERVED1 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
constexpr uint32_t D3DFVF_TLVERTEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

struct D3DVERTEX {
    float x, y, z, nx, ny, nz, tu, tv;
};
struct D3DLVERTEX {
    float x, y, z;
    // Fills the gap after the position so that color lies at byte 16, as it does in D3DTLVERTEX.
    uint32_t dwReserved;
    D3DCOLOR color, specular;
    float tu, tv;
};
struct D3DTLVERTEX {
    float sx, sy, sz, rhw;
    D3DCOLOR color, specular;
    float tu, tv;
};
// Vertices are passed as untyped pointers with a format code, so member order and size have to
// match the D3DFVF_ combinations above; eight 4-byte fields make 32.
static_assert(sizeof(D3DVERTEX) == 32 && sizeof(D3DLVERTEX) == 32 && sizeof(D3DTLVERTEX) == 32);

// The type decides how vertices are shared: six vertices make two triangles as a list, but four as
// a strip or a fan.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Row vectors pass through world, then view, then projection.
enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

// Bits for the flags of IDirect3DDevice7::Clear; 0x3 clears the target and the z-buffer in one
// call.
constexpr uint32_t D3DCLEAR_TARGET = 0x1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;
constexpr uint32_t D3DCLEAR_STENCIL = 0x4;

// The numbers are part of the interface and have gaps, so a table indexed by state needs
// D3DRENDERSTATE_COUNT entries.
enum D3DRENDERSTATETYPE : uint32_t {
    D3DRENDERSTATE_ANTIALIAS = 2,
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_FILLMODE = 8,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHAREF = 24,
    D3DRENDERSTATE_ALPHAFUNC = 25,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_TEXTUREFACTOR = 60,
    D3DRENDERSTATE_WRAP0 = 128,
    D3DRENDERSTATE_CLIPPING = 136,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
    D3DRENDERSTATE_COLORVERTEX = 141,
    D3DRENDERSTATE_NORMALIZENORMALS = 143,
    // This state and the next three take a D3DMCS_ value, which picks the material or one of the
    // two vertex colours.
    D3DRENDERSTATE_DIFFUSEMATERIALSOURCE = 145,
    D3DRENDERSTATE_SPECULARMATERIALSOURCE = 146,
    D3DRENDERSTATE_AMBIENTMATERIALSOURCE = 147,
    D3DRENDERSTATE_EMISSIVEMATERIALSOURCE = 148,
};
// Render states are numbered below this.
constexpr uint32_t D3DRENDERSTATE_COUNT = 256;

constexpr uint32_t D3DANTIALIAS_NONE = 0;
constexpr uint32_t D3DANTIALIAS_SORTINDEPENDENT = 2;
constexpr uint32_t D3DZB_FALSE = 0;
constexpr uint32_t D3DZB_TRUE = 1;
constexpr uint32_t D3DSHADE_FLAT = 1;
constexpr uint32_t D3DSHADE_GOURAUD = 2;
// The value names the winding that is dropped, not the one that is drawn.
constexpr uint32_t D3DCULL_NONE = 1;
constexpr uint32_t D3DCULL_CW = 2;
constexpr uint32_t D3DCULL_CCW = 3;
constexpr uint32_t D3DMCS_MATERIAL = 0;
constexpr uint32_t D3DMCS_COLOR1 = 1;
constexpr uint32_t D3DMCS_COLOR2 = 2;

enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
};

// Each value less one is a set of bits, 1 for less, 2 for equal and 4 for greater:
// D3DCMP_LESSEQUAL is 4, and 3 = 1 | 2.
enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    // Sets the addressing of both directions at once; the next two states set u and v separately.
    D3DTSS_ADDRESS = 12,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
};
// Stage states are numbered below this.
constexpr uint32_t D3DTSS_COUNT = 32;

enum D3DTEXTUREOP : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

// Texture-stage arguments and their modifiers
constexpr uint32_t D3DTA_SELECTMASK = 0x0F;
constexpr uint32_t D3DTA_DIFFUSE = 0x00;
// The result of the previous stage; at stage 0 there is none, and the span renderer reads the
// diffuse colour instead.
constexpr uint32_t D3DTA_CURRENT = 0x01;
constexpr uint32_t D3DTA_TEXTURE = 0x02;
constexpr uint32_t D3DTA_TFACTOR = 0x03;
constexpr uint32_t D3DTA_SPECULAR = 0x04;
constexpr uint32_t D3DTA_COMPLEMENT = 0x10;
constexpr uint32_t D3DTA_ALPHAREPLICATE = 0x20;

enum D3DTEXTUREADDRESS : uint32_t {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
};

constexpr uint32_t D3DTFG_POINT = 1;
constexpr uint32_t D3DTFG_LINEAR = 2;
constexpr uint32_t D3DTFN_POINT = 1;
constexpr uint32_t D3DTFN_LINEAR = 2;
// The mip filter values start with none, so point and linear are one higher here than in the
// D3DTFG_ and D3DTFN_ sets.
constexpr uint32_t D3DTFP_NONE = 1;
constexpr uint32_t D3DTFP_POINT = 2;
constexpr uint32_t D3DTFP_LINEAR = 3;

// Returned by the enumeration callbacks to stop or go on. Stopping is 0, the same number as S_OK,
// so a callback that returns S_OK ends the enumeration.
constexpr int D3DENUMRET_CANCEL = 0;
constexpr int D3DENUMRET_OK = 1;

// Called per 3D device of an adapter.
using LPD3DENUMDEVICESCALLBACK7 = HRESULT (*)(char* description, char* name, D3DDEVICEDESC7* desc, void* context);
// Called per texture or z-buffer format.
using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(DDPIXELFORMAT* format, void* context);
