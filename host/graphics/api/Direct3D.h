#pragma once
// The Direct3D 7 objects the renderer draws with: the Direct3D object of a
// display device (device enumeration and creation) and a rendering device.
// The soft device implements them (SoftDirect3D, SoftDevice3D).

#include "host/graphics/api/Direct3DTypes.h"
#include "host/graphics/api/DirectDraw.h"

class IDirect3DDevice7;

class IDirect3D7 : public IUnknown {
public:
    // IID_IDirectDraw7 gives the DirectDraw object of the same device.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, void* context) = 0;
    // A device of the listed GUID that draws into the render target.
    virtual HRESULT CreateDevice(REFCLSID device, IDirectDrawSurface7* renderTarget, IDirect3DDevice7** out) = 0;
    virtual HRESULT EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
    virtual HRESULT EvictManagedTextures() = 0;
};

class IDirect3DDevice7 : public IUnknown {
public:
    virtual HRESULT GetCaps(D3DDEVICEDESC7* desc) = 0;
    virtual HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT GetDirect3D(IDirect3D7** out) = 0;
    virtual HRESULT SetRenderTarget(IDirectDrawSurface7* surface, uint32_t flags) = 0;
    virtual HRESULT GetRenderTarget(IDirectDrawSurface7** out) = 0;
    // No rectangles: the whole viewport.
    virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                          uint32_t stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT7* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL7* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL7* material) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) = 0;
    virtual HRESULT SetTexture(uint32_t stage, IDirectDrawSurface7* texture) = 0;
    virtual HRESULT GetTexture(uint32_t stage, IDirectDrawSurface7** out) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value) = 0;
    virtual HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t* value) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices,
                                  uint32_t vertexCount, uint32_t flags) = 0;
    // Every index must name one of the vertexCount vertices.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices,
                                         uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                         uint32_t flags) = 0;
};
