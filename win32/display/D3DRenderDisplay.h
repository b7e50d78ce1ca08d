#pragma once
// The renderer's display side over the platform's display and its Direct3D
// device: frames, render targets, vertex draws and fills, and the drawing
// states kept by the display's TRenderStates.
//
// A render target is drawn on the screen's target, in a viewport of the
// texture's size, and copied back into the texture when it ends; the window
// manager is asked for a full redraw, since the screen's picture is gone.
// The mode says how the texture's picture is made:
//   0  the drawing's colours, opaque;
//   1  the drawing's colours as the copy gives them;
//   2, 3  like 0, over a copy of the screen's picture;
//   4  a mask: the drawn alpha collects in the texture's alpha, over the
//      texture's own mask; its colours are kept.
// The finished frame reaches the renderer's capture texture through a
// render target of mode 0.

#include "core/graphics/RenderDisplay.h"
#include "host/graphics/api/DxTypes.h"

#include <vector>

class TPlatformData;
class TRenderStates;

class TD3DRenderDisplay : public IRenderDisplay {
public:
    explicit TD3DRenderDisplay(TPlatformData& display);
    ~TD3DRenderDisplay() override;

    bool BeginFrame(bool keepPreviousFrame) override;
    void EndFrame(bool present) override;
    bool BeginRenderTarget(const TTexturePtr& texture, int32_t mode) override;
    void EndRenderTarget() override;

    bool Begin2d() override;
    void End2d() override;
    bool Begin3d() override;
    void End3d() override {}

    void DrawVertices(int32_t primitiveType, const TVertexSet& vertices) override;
    void DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                             uint32_t indexCount) override;
    void FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture) override;

    void SetTexture(const TTexturePtr& texture) override;
    void SetBlendMode(int32_t mode) override;
    void SetCullMode(int32_t mode) override;
    void SetTextureFilter(int32_t filter) override;
    void SetOption(const TString& key, const TString& value) override;
    TString GetOption(const TString& key) override;
    bool RequiresSquareTextures() override;

    TRect GetViewport() override;
    bool GetViewportScale(float& scale) override;
    void PushViewport(const TRect& viewport) override;
    void PopViewport() override;
    void SetClipRect(const TRect& clip) override;

private:
    // Ends the scene, serves the capture texture at the end of a screen
    // frame and presents when asked; a lost or failing device is restored.
    void EndScene(bool present);
    bool DeviceLost();
    void DropRenderTarget();
    // A quad of the colour over the rectangle of the current target, through
    // the texture when one is given; the renderer's states are put back.
    void DrawQuad(const TRect& rect, const TVec4& color, const TTexturePtr& texture);
    const uint16_t* IdentityIndices(uint32_t count);
    bool IndicesFit(const TVertexSet& vertices, const uint16_t* indices, uint32_t indexCount);
    void ReportDrawFailure(HRESULT result);

    TPlatformData& mDisplay;
    TRenderStates& mStates;
    TTexturePtr mTarget;
    int32_t mTargetMode = 0;
    bool mInScene = false;
    std::vector<uint16_t> mIdentityIndices;
    std::vector<TVertex> mExpanded;
};
