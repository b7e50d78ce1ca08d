#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/Rect.h"
#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/graphics/RenderDisplay.h"
#include "core/graphics/Texture.h"
#include "core/graphics/VertexSet.h"

class TTextBlock;

// The one renderer front end through which everything draws. It keeps the
// drawing state (a frame or a render target open, 2D or 3D drawing open),
// refuses calls made in the wrong state with a log line, keeps the current
// texture, the clip-rectangle stack and the frame-rate ring, draws the debug
// overlay, and passes the device work to the display side. A frame:
// BeginDraw, Begin2d, the draws, End2d, EndDraw; render targets are drawn
// before it, each between BeginRenderTarget and EndRenderTarget.
// Main thread only.
class TRenderer {
public:
    // Blend modes
    static constexpr int32_t kBlendNormal = 0;
    static constexpr int32_t kBlendOpaque = 1;
    static constexpr int32_t kBlendAdditiveAlpha = 2;
    static constexpr int32_t kBlendSubtractive = 3;
    static constexpr int32_t kBlendMultiplicative = 4;

    // Cull modes
    static constexpr int32_t kCullNone = 1;
    static constexpr int32_t kCullClockwise = 2;
    static constexpr int32_t kCullCounterClockwise = 3;

    // Primitive types
    static constexpr int32_t kLineList = 2;
    static constexpr int32_t kTriangleList = 4;
    static constexpr int32_t kTriangleFan = 6;

    using TDisplayFactory = std::function<std::unique_ptr<IRenderDisplay>()>;
    // The window manager's root window rectangle: the size of the screen that
    // a capture texture must have.
    using TRootRectQuery = std::function<TRect()>;

    // The display side installs its factory before the first GetInstance.
    static void SetDisplayFactory(TDisplayFactory factory);
    // Made with its display on the first call; null while no display factory
    // is installed.
    static TRenderer* GetInstance();
    // Deletes the display side, then the renderer; at platform shutdown.
    static void Destroy();

    static void SetRootRectQuery(TRootRectQuery query);

    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // Opens a frame; false skips it. Refused inside an open frame or render
    // target.
    bool BeginDraw(bool keepPreviousFrame);
    // Draws the debug overlay when it is on, then ends the frame, presenting
    // it when asked. 2D or 3D drawing left open stays open. Refused outside a
    // frame that BeginDraw opened.
    void EndDraw(bool present);
    // Directs the drawing into the texture, in a target mode that selects how
    // the drawing is copied back. False, without a log line, for an empty or
    // simple texture or inside an open frame or render target.
    bool BeginRenderTarget(const TTexturePtr& texture, int32_t mode);
    // Refused when no render target is open.
    void EndRenderTarget();

    // The begins refuse (false) inside 2D or 3D drawing and outside a frame
    // or render target. The ends refuse when their state is not open; outside
    // a frame they log and close it all the same.
    bool Begin2d();
    void End2d();
    bool Begin3d();
    void End3d();
    bool IsIn2d() const { return mIn2d; }
    bool IsIn3d() const { return mIn3d; }
    // A frame or a render target is open.
    bool InDrawBlock() const { return mInFrame || mInRenderTarget; }

    // Drawn only inside 2D or 3D drawing within a frame or render target.
    void DrawVertices(int32_t primitiveType, const TVertexSet& vertices);
    void DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                             uint32_t indexCount);

    // The texture of the following draws; a simple texture counts as none.
    void SetTexture(const TTexturePtr& texture);
    TTexturePtr GetTexture() const { return mTexture; }
    void SetBlendMode(int32_t mode);
    void SetCullMode(int32_t mode);
    void SetTextureFilter(int32_t filter);
    // The texture loader then gives each surface the square size of the
    // decoded buffer.
    bool RequiresSquareTextures();

    // "fps" sets the frame-rate flag (on for a non-zero number); every key,
    // "fps" included, goes to the display side.
    void SetOption(const TString& key, const TString& value);
    TString GetOption(const TString& key);
    bool IsFpsOn() const { return mFpsOn; }

    TRect GetViewport();
    // Drawing in screen pixels (pre-transformed vertices) must scale itself
    // by this factor; false while the screen is not scaled.
    bool GetViewportScale(float& scale);
    void PushViewport(const TRect& viewport);
    // Refused (with a log line) when every viewport pushed here was popped.
    void PopViewport();

    // Pushed rectangles are applied as they are, not intersected with the
    // one below.
    void PushClipRect(const TRect& clip);
    // The first rectangle pushed is never popped.
    void PopClipRect();
    // The top of the stack; (0, 0, 0, 0) when it is empty.
    TRect GetClipRect() const;

    // Without a texture the rectangle is taken relative to the viewport and
    // kept within it; with one it is passed as it is. Refused outside a frame
    // or render target.
    void FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture);

    // True when the overlay is now off.
    bool ToggleDebugOverlay();
    // The overlay's text block; null until the overlay was first drawn.
    const TTextBlock* GetOverlayText() const { return mOverlayText.get(); }

    // A texture that receives the next finished frame and is then dropped.
    // One whose size is not the root window's is refused; empty clears it.
    void SetCaptureTexture(const TTexturePtr& texture);
    TTexturePtr GetCaptureTexture() const { return mCaptureTexture; }

    // Measured over the last 15 frames, once every 15 frames; 0 until then.
    float GetFramesPerSecond() const { return mFramesPerSecond; }

private:
    static constexpr uint32_t kFrameRingSize = 15;

    explicit TRenderer(std::unique_ptr<IRenderDisplay> display);
    ~TRenderer();

    bool BeginDrawingState(const char* operation, bool& state, bool (IRenderDisplay::*begin)());
    void EndDrawingState(bool& state, const char* notOpenLine, const char* afterBlockLine,
                         void (IRenderDisplay::*end)());
    bool CanDraw(const char* operation) const;
    void RecordFrameTime();
    void DrawDebugOverlay();

    uint32_t mFrameIndex = 0;
    float mFramesPerSecond = 0;
    std::array<uint32_t, kFrameRingSize> mFrameTimes{};
    bool mOverlayOn = false;
    std::unique_ptr<TTextBlock, void (*)(TTextBlock*)> mOverlayText;
    TTexturePtr mTexture;
    TTexturePtr mCaptureTexture;
    std::vector<TRect> mClipRects;
    // Viewports pushed through the renderer and not yet popped.
    uint32_t mViewportDepth = 0;
    bool mIn2d = false;
    bool mIn3d = false;
    bool mInFrame = false;
    bool mInRenderTarget = false;
    bool mFpsOn = true;
    // Declared last, so that the display side is deleted before the state.
    std::unique_ptr<IRenderDisplay> mDisplay;
};
