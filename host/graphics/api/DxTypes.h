/*
 * Gives a signed 32-bit result type whose sign alone separates success from failure, and the GUID
 * and reference-counting types that go with it. Result constants are fixed at compile time, either
 * written out as COM values or composed by MakeDdResult, so callers can compare them directly or
 * pass them to SUCCEEDED and FAILED. GUIDs are told apart by value through the operators. Object
 * lifetime runs through AddRef and Release, which the implementing classes supply.
 */
#pragma once
// The result codes, identifiers and rectangles shared by the DirectDraw,
// Direct3D and D3DX vocabulary of the graphics device. Our own definitions,
// with the numeric values the display code compares against.

#include "host/window/WinConstants.h"  // RECT

#include <cstdint>

using HRESULT = int32_t;

// Tests the sign, not equality with zero: S_FALSE (1) also succeeds, while a code with bit 31 set
// is negative as int32_t and fails.
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

// A DirectDraw failure code: facility 0x876 with the error number.
constexpr HRESULT MakeDdResult(uint32_t code) { return HRESULT(0x88760000u | code); }

constexpr HRESULT S_OK = 0;
// A success code other than zero, so code that must tell it from S_OK has to compare values;
// SUCCEEDED accepts both.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT DD_OK = 0;
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

// These four share their values with the general COM codes, so a switch cannot have a case for
// both names of a pair.
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
// MakeDdResult(10) is 0x88760000 | 0x0A = 0x8876000A; bit 31 is set, so FAILED holds for it and
// for the codes below.
constexpr HRESULT DDERR_CANNOTATTACHSURFACE = MakeDdResult(10);
constexpr HRESULT DDERR_CANNOTDETACHSURFACE = MakeDdResult(20);
constexpr HRESULT DDERR_CANTCREATEDC = MakeDdResult(562);
constexpr HRESULT DDERR_CURRENTLYNOTAVAIL = MakeDdResult(40);
constexpr HRESULT DDERR_INVALIDCAPS = MakeDdResult(100);
constexpr HRESULT DDERR_INVALIDMODE = MakeDdResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDdResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDdResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDdResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDdResult(180);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeDdResult(205);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDdResult(225);
constexpr HRESULT DDERR_NOTFOUND = MakeDdResult(255);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDdResult(380);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED = MakeDdResult(410);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDdResult(430);
constexpr HRESULT DDERR_SURFACELOST = MakeDdResult(450);
constexpr HRESULT DDERR_SURFACENOTATTACHED = MakeDdResult(460);
constexpr HRESULT DDERR_UNSUPPORTEDFORMAT = MakeDdResult(510);
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDdResult(540);
constexpr HRESULT DDERR_NOPALETTEATTACHED = MakeDdResult(572);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDdResult(581);
constexpr HRESULT DDERR_NOTLOCKED = MakeDdResult(584);
constexpr HRESULT DDERR_WRONGMODE = MakeDdResult(587);
constexpr HRESULT DDERR_UNSUPPORTEDMODE = MakeDdResult(590);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDdResult(564);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDdResult(582);

// Direct3D errors share the DirectDraw facility; their numbers, 719 and up, stay clear of the
// DDERR ones, which end at 590, so one comparison tells them apart.
constexpr HRESULT D3DERR_INVALIDPRIMITIVETYPE = MakeDdResult(719);
constexpr HRESULT D3DERR_INVALIDVERTEXTYPE = MakeDdResult(720);
constexpr HRESULT D3DERR_SURFACENOTINVIDMEM = MakeDdResult(747);
constexpr HRESULT D3DERR_SCENE_IN_SCENE = MakeDdResult(760);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = MakeDdResult(761);
constexpr HRESULT D3DERR_SCENE_BEGIN_FAILED = MakeDdResult(762);
constexpr HRESULT D3DERR_SCENE_END_FAILED = MakeDdResult(763);
constexpr HRESULT D3DERR_ZBUFFER_NOTPRESENT = MakeDdResult(769);

// Sixteen bytes without padding (4 + 2 + 2 + 8); a default-constructed one is all zero.
struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
};
using REFGUID = const GUID&;
using REFIID = const GUID&;
using REFCLSID = const GUID&;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// Interface identifiers understood by QueryInterface.
extern const GUID IID_IDirectDraw7;
extern const GUID IID_IDirect3D7;
// Device identifiers of the 3D devices an adapter lists.
extern const GUID IID_IDirect3DRGBDevice;
extern const GUID IID_IDirect3DHALDevice;
extern const GUID IID_IDirect3DTnLHalDevice;

// The reference-counted base of every device object: a new object holds one
// reference; the last Release destroys it.
class IUnknown {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    // Protected, so that holders of an IUnknown pointer cannot delete the object past its
    // reference count; virtual, so that an implementation's own delete runs the derived
    // destructor.
    virtual ~IUnknown() = default;
};
