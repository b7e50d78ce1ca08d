#pragma once
// The device side of the renderer's drawing state: the render and
// texture-stage states of 2D and 3D drawing and of the five blend modes, the
// 2D projection with its sub-pixel offset and the 3D perspective, and the
// viewport and clip rectangle with their clamping to the display. The
// display owns one for its life; the pixel offset found by the probe stays
// with it across rebuilds of the device.

#include "core/base/Rect.h"
#include "host/graphics/api/Direct3D.h"

#include <cstdint>
#include <vector>

class TPlatformData;

class TRenderStates {
public:
    // The render-target mode that collects a mask: the colour written is the
    // drawn alpha.
    static constexpr int32_t kMaskTarget = 4;
    static constexpr int32_t kNoTarget = -1;

    explicit TRenderStates(TPlatformData& display) : mDisplay(display) {}
    TRenderStates(const TRenderStates&) = delete;
    TRenderStates& operator=(const TRenderStates&) = delete;

    // The states every new device starts from; the viewport and clip
    // rectangle become the display unless viewports are pushed.
    void ApplyDefaults();

    bool Begin2d();
    // World and view back to identity (the texture is dropped by the caller).
    void End2d();
    bool Begin3d();

    // 0 normal, 1 opaque, 2 additive alpha, 3 subtractive, 4 multiplicative.
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const { return mBlendMode; }
    // Stage 0 of the device; hasTexture tells the mask target whether the
    // colour comes from the texture or the vertices.
    void SetTexture(IDirectDrawSurface7* surface, bool hasTexture);
    // 1 none, 2 clockwise, 3 counter-clockwise.
    void SetCullMode(int32_t mode);
    // 1 wrap, 2 mirror, anything else clamp.
    void SetTextureAddress(int32_t u, int32_t v);
    // 0 point, 1 linear.
    void SetTextureFilter(int32_t filter);
    void SetProjectionTransform(const D3DMATRIX& matrix);
    // aspect 0: from the visible rectangle.
    void SetPerspective(float nearZ, float farZ, float fieldOfView, float aspect);
    // Sets lighting for the vertex mode and, in 2D, the projection; the
    // vertex format the device reads.
    uint32_t PrepareVertexMode(int32_t vertexMode);

    // A render target in this mode is open (kNoTarget: none); the blend and
    // stage states follow it.
    void SetTargetMode(int32_t mode);
    int32_t GetTargetMode() const { return mTargetMode; }

    TRect GetViewport() const { return mViewport; }
    // Keeps the old viewport when the device refuses the new one.
    void SetViewport(const TRect& viewport);
    // Sets the rectangle without applying it (the target changed under it).
    void SetViewportRect(const TRect& viewport)
    {
        mViewport = viewport;
        mProjectionDirty = true;
    }
    void PushViewport(const TRect& viewport);
    // Refused (false) when nothing was pushed.
    bool PopViewport();
    size_t GetViewportDepth() const { return mViewportStack.size(); }
    void SetClipRect(const TRect& clip);
    // The viewport cut by the clip rectangle, on the device.
    bool ApplyViewport();
    // The rectangle held within the bounds, as the device's viewport.
    HRESULT ApplyDeviceViewport(const TRect& rect, const TRect& bounds);
    // The factor the device's viewport is scaled by: an embedded game's
    // screen at its host's size. False when it is not scaled, as inside a
    // render target, which is drawn at its own size.
    bool GetViewportScale(float& scale) const;

    float GetPixelOffset() const { return mPixelOffset; }
    void SetPixelOffset(float offset) { mPixelOffset = offset; }
    bool IsProjectionDirty() const { return mProjectionDirty; }

private:
    void ApplyTextureStages(int32_t mode);
    void Render(D3DRENDERSTATETYPE state, uint32_t value);
    void Stage(D3DTEXTURESTAGESTATETYPE state, uint32_t value);
    void Transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix);
    void Build2dProjection();
    // viewport ∩ display ∩ clip.
    TRect VisibleRect() const;
    IDirect3DDevice7* Device() const;

    TPlatformData& mDisplay;
    TRect mViewport;
    TRect mClip;
    std::vector<TRect> mViewportStack;
    int32_t mBlendMode = 0;
    int32_t mTargetMode = kNoTarget;
    bool mHasTexture = false;
    bool mProjectionDirty = true;
    float mNearZ = 0.1f;
    float mFarZ = 1000.0f;
    // Where pixel centres fall for the 2D projection; the probe of the
    // display finds it.
    float mPixelOffset = -0.5f;
};
