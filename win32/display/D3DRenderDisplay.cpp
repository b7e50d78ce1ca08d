/*
 * Turns the renderer's calls into Direct3D 7 calls on the device held by TPlatformData, and hands
 * state changes to its TRenderStates. BeginFrame and BeginRenderTarget both open a scene and
 * record it in mInScene; EndScene closes either kind and uses mTarget to tell them apart. Fills
 * become textured quads that take the same path as plain vertex lists, and that path can turn into
 * the indexed one. A render target must be ended before its texture holds the drawn picture,
 * because drawing goes to the screen's target first.
 */
#include "win32/display/D3DRenderDisplay.h"

#include "core/base/Log.h"
#include "core/graphics/QuadVertices.h"
#include "core/graphics/Renderer.h"
#include "core/settings/Config.h"
#include "win32/display/DxError.h"
#include "win32/display/PlatformData.h"
#include "win32/display/DisplayPlatform.h"
#include "win32/display/RenderStates.h"
#include "win32/display/RenderTargetCopy.h"

#include <algorithm>

namespace {

// Index lists hold 16-bit indices.
constexpr uint32_t kMaxIndexedVertices = 65535;

// The texture the renderer has on record, or null without a renderer; DrawQuad uses it to put the
// device's texture back.
TTexturePtr RendererTexture()
{
    TRenderer* renderer = TRenderer::GetInstance();
    return renderer ? renderer->GetTexture() : nullptr;
}

RECT SizeRect(int32_t width, int32_t height)
{
    RECT rect;
    rect.right = width;
    rect.bottom = height;
    return rect;
}

}  // namespace

TD3DRenderDisplay::TD3DRenderDisplay(TPlatformData& display) : mDisplay(display), mStates(display.GetRenderStates()) {}

TD3DRenderDisplay::~TD3DRenderDisplay() = default;

// Also true before a device exists, so callers need no null check of their own after it.
bool TD3DRenderDisplay::DeviceLost() { return !mDisplay.GetDevice() || !mDisplay.IsReady(); }

bool TD3DRenderDisplay::BeginFrame(bool keepPreviousFrame)
{
    mInScene = mDisplay.BeginScene(keepPreviousFrame);
    return mInScene;
}

void TD3DRenderDisplay::EndFrame(bool present) { EndScene(present); }

void TD3DRenderDisplay::EndScene(bool present)
{
    // After a failed BeginFrame there is no scene to close, and nothing is captured or presented.
    if (!mInScene)
        return;
    mInScene = false;
    IDirect3DDevice7* device = mDisplay.GetDevice();
    if (!device)
        return;
    HRESULT result = device->EndScene();
    if (result == D3DERR_SCENE_END_FAILED) {
        mDisplay.MarkBrokenThrottled();
        return;
    }
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
    TRenderer* renderer = TRenderer::GetInstance();
    // A render target's own scene is not the frame.
    if (renderer && !mTarget) {
        // The capture runs a whole render target inside this call, before the frame is presented.
        // EndRenderTarget calls EndScene again, but mTarget is set by then, so the nested call
        // skips this block and the recursion stops one level deep. The request is taken off the
        // renderer first and put back if the target cannot begin, so that a later frame can serve
        // it.
        if (TTexturePtr capture = renderer->GetCaptureTexture()) {
            renderer->SetCaptureTexture(nullptr);
            if (BeginRenderTarget(capture, 0))
                EndRenderTarget();
            else
                renderer->SetCaptureTexture(capture);
        }
    }
    // A busy window tree only skips the presenting; the scene has still ended normally and the
    // result stays a success.
    if (present && SUCCEEDED(result) && !mDisplay.GetPlatform().IsWindowTreeBusy())
        result = mDisplay.GetContext().Mouse().Present();
    if (SUCCEEDED(result))
        return;
    if (result == DDERR_SURFACELOST) {
        TraceLog("TPlatform::EndDraw: DDERR_SURFACELOST on UpdateFrame or EndScene");
    } else {
        ReportDxError(result, kDisplayHandlerSource);
        TraceLog("TPlatform::EndDraw: Unexpected error (see above) on UpdateFrame or EndScene");
    }
    // Reached for a failed EndScene as well as for a failed present, whatever the error code was.
    mDisplay.Restore();
}

// Once the target mode is set and the viewport pushed, each failure must go through
// DropRenderTarget, or the viewport stack would keep an extra entry. The two checks before that
// point change neither, so they simply return.
bool TD3DRenderDisplay::BeginRenderTarget(const TTexturePtr& texture, int32_t mode)
{
    if (!texture || DeviceLost())
        return false;
    IDirectDrawSurface7* surface = GetTextureSurface(texture);
    if (!surface) {
        mDisplay.MarkBrokenThrottled();
        return false;
    }
    mTarget = texture;
    mTargetMode = mode;
    mStates.SetTargetMode(mode);
    mDisplay.WaitForFlip();
    const int32_t width = texture->GetWidth(), height = texture->GetHeight();
    mStates.PushViewport(TRect(0, 0, width, height));
    mDisplay.GetPlatform().InvalidateWindowTree();
    if (mode == 2 || mode == 3) {
        const TRect& screen = mDisplay.GetDisplayRect();
        // The same rectangle serves as source and destination, so the copy is not scaled, and it
        // is cut to what both surfaces hold: a 1024x256 texture on an 800x600 screen takes
        // 800x256.
        const RECT area = SizeRect(std::min(width, screen.right), std::min(height, screen.bottom));
        const HRESULT result = surface->Blt(&area, mDisplay.GetContext().GetBackBuffer(), &area, DDBLT_WAIT, nullptr);
        if (FAILED(result)) {
            ReportDxError(result, kDisplayHandlerSource);
            TraceLog("BeginRenderTarget failed because of the above DX error.");
            DropRenderTarget();
            return false;
        }
    }
    mDisplay.WaitForFlip();
    mInScene = mDisplay.BeginScene(false);
    if (!mInScene) {
        DropRenderTarget();
        return false;
    }
    // The mask collects over the texture's own, not over the screen's
    // picture.
    if (mode == TRenderStates::kMaskTarget) {
        mDisplay.GetContext().Clear(D3DCLEAR_TARGET);
        // DrawQuad puts the texture back but not the blend mode, so the mode is saved here. Opaque
        // blending lays the texture down unmixed as the base for the mask.
        const int32_t blendMode = mStates.GetBlendMode();
        mStates.SetBlendMode(TRenderer::kBlendOpaque);
        DrawQuad(TRect(0, 0, width, height), TVec4(1, 1, 1, 1), texture);
        mStates.SetBlendMode(blendMode);
    }
    return true;
}

// Undoes the target mode and the viewport pushed by BeginRenderTarget, so it must run exactly once
// for each push.
void TD3DRenderDisplay::DropRenderTarget()
{
    mTarget = nullptr;
    mStates.SetTargetMode(TRenderStates::kNoTarget);
    mStates.PopViewport();
}

void TD3DRenderDisplay::EndRenderTarget()
{
    if (!mTarget)
        return;
    // The scene must end while mTarget is still set; otherwise EndScene would take it for a screen
    // frame and serve the capture texture.
    EndScene(false);
    // This copy keeps the texture at hand after DropRenderTarget clears the member.
    const TTexturePtr texture = mTarget;
    const int32_t mode = mTargetMode;
    DropRenderTarget();
    IDirectDrawSurface7* screen = mDisplay.GetScreenTarget();
    if (!screen || !mDisplay.GetDevice())
        return;
    // A mask takes only the alpha from the screen target, so it leaves before the colour copy and
    // before MakeTextureOpaque, which would overwrite the mask.
    if (mode == TRenderStates::kMaskTarget) {
        CopyTargetAlphaToTexture(screen, texture);
        return;
    }
    const TRect& display = mDisplay.GetDisplayRect();
    const int32_t width = std::min(texture->GetWidth(), display.right);
    const int32_t height = std::min(texture->GetHeight(), display.bottom);
    // Starting as a failure sends displays of other depths than 32 bits straight to
    // CopyTargetToTexture, which also takes over when the blit fails.
    HRESULT result = DDERR_GENERIC;
    if (mDisplay.GetDisplayDepth() == 32) {
        const RECT area = SizeRect(width, height);
        result = GetTextureSurface(texture)->Blt(&area, screen, &area, DDBLT_WAIT, nullptr);
        if (FAILED(result))
            ReportDxError(result, kDisplayHandlerSource);
    }
    if (FAILED(result))
        CopyTargetToTexture(screen, TRect(0, 0, width, height), texture);
    if (mode != 1)
        MakeTextureOpaque(texture);
}

bool TD3DRenderDisplay::Begin2d() { return mStates.Begin2d(); }

void TD3DRenderDisplay::End2d()
{
    // Clearing the texture through the renderer, not only in the states, keeps the renderer's own
    // record in step.
    if (TRenderer* renderer = TRenderer::GetInstance())
        renderer->SetTexture(nullptr);
    mStates.End2d();
}

bool TD3DRenderDisplay::Begin3d() { return mStates.Begin3d(); }

// Running out of video memory has its own recovery in TPlatformData; other errors are reported and
// mark the display broken.
void TD3DRenderDisplay::ReportDrawFailure(HRESULT result)
{
    if (result == DDERR_OUTOFVIDEOMEMORY) {
        TraceLog("DrawVertices out of video memory");
        mDisplay.OutOfVideoMemory();
        return;
    }
    ReportDxError(result, kDisplayHandlerSource);
    mDisplay.MarkBrokenThrottled();
}

// Gives the indices 0, 1, 2 and so on, kept between calls and grown by doubling: a first request
// for 100 grows from 1 to 128. The count must not exceed kMaxIndexedVertices, since the capacity
// stops there and the loop would never end. The pointer holds until a later call grows the list.
const uint16_t* TD3DRenderDisplay::IdentityIndices(uint32_t count)
{
    if (mIdentityIndices.size() < count) {
        uint32_t capacity = std::max<uint32_t>(uint32_t(mIdentityIndices.size()), 1);
        while (capacity < count)
            capacity = std::min(capacity * 2, kMaxIndexedVertices);
        mIdentityIndices.resize(capacity);
        for (uint32_t i = 0; i < capacity; ++i)
            mIdentityIndices[i] = uint16_t(i);
    }
    return mIdentityIndices.data();
}

void TD3DRenderDisplay::DrawVertices(int32_t primitiveType, const TVertexSet& vertices)
{
    if (DeviceLost() || !vertices.vertices || vertices.count == 0)
        return;
    // Adapters whose plain lists draw wrong take them as indexed lists.
    if (IsEnabled("brokenindexedverts")) {
        // Vertices past the 65535th are left out, which also keeps the count within what
        // IdentityIndices can serve.
        const uint32_t count = std::min(vertices.count, kMaxIndexedVertices);
        TVertexSet drawn = vertices;
        drawn.count = count;
        DrawIndexedVertices(primitiveType, drawn, IdentityIndices(count), count);
        return;
    }
    const uint32_t format = mStates.PrepareVertexMode(vertices.mode);
    const HRESULT result = mDisplay.GetDevice()->DrawPrimitive(D3DPRIMITIVETYPE(primitiveType), format,
                                                               vertices.vertices, vertices.count, 0);
    if (FAILED(result))
        ReportDrawFailure(result);
}

// A single index out of range refuses the whole list. The check protects the expansion in
// DrawIndexedVertices, which reads the vertex array directly by index.
bool TD3DRenderDisplay::IndicesFit(const TVertexSet& vertices, const uint16_t* indices, uint32_t indexCount)
{
    for (uint32_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertices.count) {
            TraceLog("DrawIndexedVertices: index %d of %d vertices refused", int(indices[i]), int(vertices.count));
            return false;
        }
    }
    return true;
}

void TD3DRenderDisplay::DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                                            uint32_t indexCount)
{
    if (DeviceLost() || !vertices.vertices || !indices || indexCount == 0)
        return;
    if (!IndicesFit(vertices, indices, indexCount))
        return;
    const uint32_t format = mStates.PrepareVertexMode(vertices.mode);
    IDirect3DDevice7* device = mDisplay.GetDevice();
    HRESULT result;
    // The one adapter whose indexed lists draw wrong gets plain copies.
    if (mDisplay.GetContext().ExpandsIndexedDrawing()) {
        // Indices 0, 1, 2, 0, 2, 3 become six vertices in that order, so the primitive type stays
        // valid. The buffer is a member so that its memory is reused by the next draw.
        mExpanded.resize(indexCount);
        for (uint32_t i = 0; i < indexCount; ++i)
            mExpanded[i] = vertices.vertices[indices[i]];
        result = device->DrawPrimitive(D3DPRIMITIVETYPE(primitiveType), format, mExpanded.data(), indexCount, 0);
    } else {
        result = device->DrawIndexedPrimitive(D3DPRIMITIVETYPE(primitiveType), format, vertices.vertices,
                                              vertices.count, indices, indexCount, 0);
    }
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
}

void TD3DRenderDisplay::DrawQuad(const TRect& rect, const TVec4& color, const TTexturePtr& texture)
{
    // The offset shifts all four corners alike, so the quad keeps its size.
    const float o = mStates.GetPixelOffset();
    TVec4 uv(0, 0, 1, 1);
    if (TTextureData* data = texture ? texture->GetData() : nullptr) {
        if (data->surfaceWidth > 0 && data->surfaceHeight > 0) {
            const float w = float(data->surfaceWidth), h = float(data->surfaceHeight);
            // A picture may fill only part of its surface, so the coordinates are cut to that
            // part: offset 64 and width 128 on a 256 wide surface give 0.25 to 0.75. Without
            // texture data or a surface size the full 0 to 1 range stays.
            uv = TVec4(float(data->offsetX) / w, float(data->offsetY) / h, float(data->offsetX + data->width) / w,
                       float(data->offsetY + data->height) / h);
        }
    }
    TVertex corners[4];
    BuildQuad(corners, TVec4(float(rect.left) + o, float(rect.top) + o, float(rect.right) + o, float(rect.bottom) + o),
              TColor32(color), uv);
    const TTexturePtr previous = RendererTexture();
    // Only the states change here; the renderer's record still names the previous texture, which
    // is what the last line restores.
    mStates.SetTexture(GetTextureSurface(texture), texture != nullptr);
    TVertexSet quad;
    quad.mode = TVertexSet::kTransformed;
    quad.vertices = corners;
    quad.count = 4;
    DrawVertices(TRenderer::kTriangleFan, quad);
    mStates.SetTexture(GetTextureSurface(previous), previous != nullptr);
}

// Fills outside a scene are dropped. BeginRenderTarget calls DrawQuad directly, after it has
// opened its own scene.
void TD3DRenderDisplay::FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture)
{
    if (!mInScene)
        return;
    DrawQuad(rect, color, texture);
}

void TD3DRenderDisplay::SetTexture(const TTexturePtr& texture)
{
    // The flag is passed apart from the surface, so a texture that has no surface can be told from
    // no texture.
    mStates.SetTexture(GetTextureSurface(texture), texture != nullptr);
}

void TD3DRenderDisplay::SetBlendMode(int32_t mode) { mStates.SetBlendMode(mode); }

void TD3DRenderDisplay::SetCullMode(int32_t mode) { mStates.SetCullMode(mode); }

void TD3DRenderDisplay::SetTextureFilter(int32_t filter) { mStates.SetTextureFilter(filter); }

void TD3DRenderDisplay::SetOption(const TString& key, const TString& value) { mDisplay.SetOption(key, value); }

TString TD3DRenderDisplay::GetOption(const TString& key) { return mDisplay.GetOption(key); }

bool TD3DRenderDisplay::RequiresSquareTextures() { return mDisplay.IsSquareTextureOnly(); }

TRect TD3DRenderDisplay::GetViewport() { return mStates.GetViewport(); }

bool TD3DRenderDisplay::GetViewportScale(float& scale) { return mStates.GetViewportScale(scale); }

void TD3DRenderDisplay::PushViewport(const TRect& viewport) { mStates.PushViewport(viewport); }

void TD3DRenderDisplay::PopViewport() { mStates.PopViewport(); }

void TD3DRenderDisplay::SetClipRect(const TRect& clip) { mStates.SetClipRect(clip); }
