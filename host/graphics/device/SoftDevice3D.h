/*
 * Declares a reference-counted device whose interface calls read and change the members below,
 * while the private Draw and DoClear turn them into commands for mRecorder. The recorder belongs
 * to this one device, whereas mShared is used in common with the surfaces and the Direct3D object.
 * The count starts at one for the creator, and Release destroys the device when it reaches zero.
 */
#pragma once
// A rendering device of the soft device: the render and texture-stage
// states, transforms, viewport and material of Direct3D 7, one texture
// stage, scenes, clears, and drawing of vertex lists through the vertex
// pipeline and the rasteriser into its render target.

#include "host/graphics/api/Direct3D.h"
#include "host/graphics/device/FrameRecorder.h"
#include "host/graphics/device/SoftShared.h"
#include "host/graphics/raster/DrawState.h"
#include "host/graphics/raster/VertexPipeline.h"

#include <atomic>

// Declarations are enough here because the header uses pointers to these classes; code that calls
// them includes their own headers.
class TSoftDirect3D;
class TSoftSurface;

class TSoftDevice3D final : public IDirect3DDevice7 {
public:
    // Holds references on the Direct3D object and the render target.
    TSoftDevice3D(TSoftDirect3D* direct3D, TSoftSurface* target, const GUID& device);

    // Touches just the atomic count, without the lock and without passing through mShared.Call.
    uint32_t AddRef() override { return ++mRefs; }
    uint32_t Release() override;

    HRESULT GetCaps(D3DDEVICEDESC7* desc) override;
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT GetDirect3D(IDirect3D7** out) override;
    HRESULT SetRenderTarget(IDirectDrawSurface7* surface, uint32_t flags) override;
    HRESULT GetRenderTarget(IDirectDrawSurface7** out) override;
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                  uint32_t stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT7* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL7* material) override;
    HRESULT GetMaterial(D3DMATERIAL7* material) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) override;
    HRESULT SetTexture(uint32_t stage, IDirectDrawSurface7* texture) override;
    HRESULT GetTexture(uint32_t stage, IDirectDrawSurface7** out) override;
    HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value) override;
    HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t* value) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices, uint32_t vertexCount,
                          uint32_t flags) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                 uint32_t flags) override;

private:
    // Private, so a device cannot live on the stack or be deleted by its holders; Release is the
    // way to end it.
    ~TSoftDevice3D() override;

    // Serves both public draw calls and treats null indices as a draw without indices. It expects
    // to run inside mShared.Call, as its callers do.
    HRESULT Draw(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices, uint32_t vertexCount,
                 const uint16_t* indices, uint32_t indexCount);
    HRESULT DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z);
    // The states of a draw now; the texture's view is left to the drawing.
    TDrawState DrawStateNow();
    TTransformState TransformStateNow() const;
    // Has to follow each change of mTarget, or the viewport could reach past the new target.
    void FullViewport();
    D3DMATRIX* Transform(D3DTRANSFORMSTATETYPE type);

    TSoftDirect3D* mDirect3D;
    TSoftShared& mShared;
    // One from the start, so CreateDevice can hand out a new device without adding a reference.
    std::atomic<uint32_t> mRefs{1};
    // Kept so that GetCaps can find the device in the adapter's list again.
    GUID mDevice;
    // A counted reference that is not null during the device's life: the constructor uses it at
    // once and SetRenderTarget refuses a surface it cannot resolve.
    TSoftSurface* mTarget;
    // Null while no texture is bound, otherwise a counted reference.
    TSoftSurface* mTexture = nullptr;
    bool mInScene = false;
    // Indexed directly by the state's number, so callers must check the range first. Zero is the
    // starting value of every state the constructor does not name.
    uint32_t mRenderStates[D3DRENDERSTATE_COUNT] = {};
    uint32_t mStageStates[D3DTSS_COUNT] = {};
    D3DMATRIX mWorld, mView, mProjection;
    D3DVIEWPORT7 mViewport;
    D3DMATERIAL7 mMaterial;
    // Built from mShared and therefore declared after it, as members are initialised in the order
    // of declaration.
    TFrameRecorder mRecorder;
};
