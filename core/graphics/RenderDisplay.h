#pragma once

#include <cstdint>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/Texture.h"
#include "core/graphics/VertexSet.h"

// The display side of the renderer: the device work behind TRenderer's calls.
// The platform's display implements it over the graphics device and installs
// a factory for it (TRenderer::SetDisplayFactory); the renderer owns the one
// instance. TRenderer checks the order of the calls, so an implementation is
// only called in the right state. Failures of the device are handled and
// logged here. Main thread only.
class IRenderDisplay {
public:
    virtual ~IRenderDisplay() = default;

    // Opens a frame on the screen (restoring lost surfaces on the way); false
    // when no frame can be drawn now. With keepPreviousFrame the shown picture
    // is copied into the new frame first.
    virtual bool BeginFrame(bool keepPreviousFrame) = 0;
    // Ends the frame, presenting it when asked. When the renderer holds a
    // capture texture, takes it and renders the finished frame into it, or
    // hands it back when that cannot be done now.
    virtual void EndFrame(bool present) = 0;
    // Directs drawing into the texture, in a target mode 0 to 4 that selects
    // how the drawing is copied back; false when that cannot be done.
    virtual bool BeginRenderTarget(const TTexturePtr& texture, int32_t mode) = 0;
    // Copies what was drawn into the texture and returns to the screen.
    virtual void EndRenderTarget() = 0;

    // The device states of 2D and 3D drawing; the begins report whether the
    // state could be opened.
    virtual bool Begin2d() = 0;
    virtual void End2d() = 0;
    virtual bool Begin3d() = 0;
    virtual void End3d() = 0;

    // Primitive types: 2 line list, 4 triangle list, 6 triangle fan.
    virtual void DrawVertices(int32_t primitiveType, const TVertexSet& vertices) = 0;
    // Every index must lie below the vertex count; a list that breaks this
    // is refused.
    virtual void DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                                     uint32_t indexCount) = 0;
    // Fills a rectangle of the current target with the colour, through the
    // texture when one is given.
    virtual void FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture) = 0;

    // The texture of the following draws; empty for none.
    virtual void SetTexture(const TTexturePtr& texture) = 0;
    // 0 normal, 1 opaque, 2 additive alpha, 3 subtractive, 4 multiplicative.
    virtual void SetBlendMode(int32_t mode) = 0;
    // 1 none, 2 clockwise, 3 counter-clockwise.
    virtual void SetCullMode(int32_t mode) = 0;
    // 0 point, 1 linear.
    virtual void SetTextureFilter(int32_t filter) = 0;
    // "antialias", "hint_antialias", "new_subtractive", "new_render_blend";
    // other keys are ignored.
    virtual void SetOption(const TString& key, const TString& value) = 0;
    // "antialias", "hint_antialias", "new_subtractive", "16bitmode": "1" or
    // "0"; "" for any other key.
    virtual TString GetOption(const TString& key) = 0;
    // The device takes only square textures.
    virtual bool RequiresSquareTextures() = 0;

    virtual TRect GetViewport() = 0;
    // The factor by which the device scales the screen's pixels (a game
    // drawn at its host's size); false while they are not scaled, as inside
    // a render target, which is drawn at its own size.
    virtual bool GetViewportScale(float& scale) = 0;
    // Saves the current viewport and sets the new one.
    virtual void PushViewport(const TRect& viewport) = 0;
    // Restores the viewport saved by the last push; the renderer never pops
    // more than it pushed.
    virtual void PopViewport() = 0;
    // Limits drawing to the rectangle (display coordinates) within the
    // viewport.
    virtual void SetClipRect(const TRect& clip) = 0;
};
