/*
 * Guards a graphics device behind a small state machine: begin, end and draw calls are checked
 * against four shared flags (frame, render target, 2D, 3D) and reach the display object only when
 * these allow it. Texture, blend, cull and filter settings pass straight through, with no open
 * frame needed. The viewport count and the clip stack keep pops from outrunning pushes. The single
 * instance is built on demand from an installed factory, so the factory has to be set first.
 * Ending a frame also updates the frame rate and, when switched on, draws the debug overlay
 * through the same public calls that other callers use.
 */
#include "core/graphics/Renderer.h"

#include <algorithm>
#include <limits>

#include "core/base/Clock.h"
#include "core/base/Log.h"
#include "core/graphics/TextBlock.h"
#include "core/settings/Config.h"

namespace {

TRenderer* gRenderer = nullptr;
TRenderer::TDisplayFactory gDisplayFactory;
TRenderer::TRootRectQuery gRootRectQuery;

// DrawDebugOverlay fills the placeholders in this order: four version integers, the frame rate as
// a double, the sprite count, memory, texture memory and the two maxima. A change to one side
// needs the matching change on the other.
constexpr const char* kOverlayFormat =
    "Quillmarsh Version %d.%d.%d.%d<br>%f FPS<tab pos='150'>Sprites: %d<br>Mem: %dkB<tab pos='150'>TexMem: "
    "%dkB<br>MaxMem: %dkB<tab pos='150'>MaxTexMem: %dkB<br>";
constexpr int32_t kOverlaySize = 512;
constexpr int32_t kOverlayPointSize = 16;
const TRect kOverlayBackground(0, 0, 300, 64);
// The framework keeps no count of its own allocations.
constexpr int32_t kUntrackedMemoryKb = 0;

uint32_t Now()
{
    ITimerSource* timer = GetDefaultTimerSource();
    return timer ? timer->GetTimer() : 0;
}

// Settings hold byte counts; the overlay shows kB.
int32_t SettingKb(const char* key) { return GetConfig(key).ToInt() / 1024; }

// Callers' rectangles may reach far outside the screen.
int32_t SaturatingAdd(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits because signed 32-bit overflow is undefined. For example,
    // 2147483647 + 10 stays at 2147483647 instead of turning negative.
    const int64_t sum = int64_t(a) + b;
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Only GetInstance reads the factory, so replacing it leaves an existing renderer and its display
// as they are.
void TRenderer::SetDisplayFactory(TDisplayFactory factory) { gDisplayFactory = std::move(factory); }

TRenderer* TRenderer::GetInstance()
{
    // A factory that returns null leaves the instance unset, so the next call tries again. Callers
    // must therefore be ready for null even after a factory was installed.
    if (!gRenderer && gDisplayFactory) {
        if (std::unique_ptr<IRenderDisplay> display = gDisplayFactory())
            gRenderer = new TRenderer(std::move(display));
    }
    return gRenderer;
}

void TRenderer::Destroy()
{
    // The display side goes first and may still reach the renderer.
    delete gRenderer;
    // Cleared only after the delete, so GetInstance still returns the old object while the display
    // is being destroyed. A later GetInstance builds a new renderer if the factory is still set.
    gRenderer = nullptr;
}

void TRenderer::SetRootRectQuery(TRootRectQuery query) { gRootRectQuery = std::move(query); }

// The overlay pointer carries a plain function pointer as its deleter, which has no usable
// default, so it is bound to TTextBlock::Destroy here while the block itself is still null.
TRenderer::TRenderer(std::unique_ptr<IRenderDisplay> display)
    : mOverlayText(nullptr, &TTextBlock::Destroy), mDisplay(std::move(display))
{}

TRenderer::~TRenderer() = default;

bool TRenderer::BeginDraw(bool keepPreviousFrame)
{
    // A second scene on the device would fail and close the open one.
    if (InDrawBlock()) {
        TraceLog("ERROR: Calling BeginDraw inside of a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    mInFrame = mDisplay->BeginFrame(keepPreviousFrame);
    return mInFrame;
}

void TRenderer::EndDraw(bool present)
{
    // Inside a render target this would end and present the target's scene.
    if (!mInFrame || mInRenderTarget) {
        TraceLog("ERROR: Calling EndDraw outside of a BeginDraw block!");
        return;
    }
    // The time is recorded before the overlay is drawn, so the overlay shows the updated rate. The
    // overlay in turn must come before mInFrame is cleared, because Begin2d and FillRect refuse to
    // work outside an open block.
    RecordFrameTime();
    if (mOverlayOn)
        DrawDebugOverlay();
    mInFrame = false;
    mDisplay->EndFrame(present);
}

// Writes the time into a ring of 15 slots and recomputes the rate only when the index wraps to 0,
// that is on every 15th call. With 1000 in slot 0 and a current time of 1250, the result is 15000
// / 250 = 60. The unsigned subtraction stays right when the timer itself wraps past its 32-bit
// range.
void TRenderer::RecordFrameTime()
{
    const uint32_t now = Now();
    mFrameTimes[mFrameIndex] = now;
    mFrameIndex = (mFrameIndex + 1) % kFrameRingSize;
    if (mFrameIndex == 0)
        mFramesPerSecond = float(15000.0 / double(uint32_t(now - mFrameTimes[0])));
}

void TRenderer::DrawDebugOverlay()
{
    if (!mOverlayText) {
        mOverlayText.reset(TTextBlock::Create(TString(), kOverlaySize, kOverlaySize, 0, nullptr, kOverlayPointSize,
                                              TVec4(1, 0, 0, 1)));
    }
    const int32_t maxTextureKb = SettingKb("max_texture_ram_allocated");
    const int32_t textureKb = SettingKb("texture_ram_allocated");
    const int32_t spriteCount = GetConfig("current_sprite_count").ToInt();

    // Begin2d returns false when the caller left 2D or 3D drawing open. The overlay is then drawn
    // in that state, and End2d is skipped so that the caller's state is not closed for it.
    const bool began2d = Begin2d();
    FillRect(kOverlayBackground, TVec4(0, 0, 0, 0), nullptr);
    // 4.0.25.1 is the framework's version.
    mOverlayText->SetText(TString::Format(kOverlayFormat, 4, 0, 25, 1, double(mFramesPerSecond), spriteCount,
                                          kUntrackedMemoryKb, textureKb, kUntrackedMemoryKb, maxTextureKb));
    mOverlayText->DrawAt(TRect(0, 0, kOverlaySize, kOverlaySize), 1.0f, 0, 1.0f, nullptr);
    if (began2d)
        End2d();
}

bool TRenderer::BeginRenderTarget(const TTexturePtr& texture, int32_t mode)
{
    if (!texture || texture->IsSimple() || InDrawBlock())
        return false;
    // An open target sets both flags, which is why EndDraw has to test mInRenderTarget as well as
    // mInFrame. On failure both end up false, as they were before the call.
    mInRenderTarget = mDisplay->BeginRenderTarget(texture, mode);
    mInFrame = mInRenderTarget;
    return mInRenderTarget;
}

void TRenderer::EndRenderTarget()
{
    // Ending a target that never opened would close the frame around it.
    if (!mInRenderTarget) {
        TraceLog("ERROR: Calling EndRenderTarget outside of a BeginRenderTarget block!");
        return;
    }
    mDisplay->EndRenderTarget();
    mInRenderTarget = false;
    mInFrame = false;
}

bool TRenderer::Begin2d() { return BeginDrawingState("Begin2d", mIn2d, &IRenderDisplay::Begin2d); }

bool TRenderer::Begin3d() { return BeginDrawingState("Begin3d", mIn3d, &IRenderDisplay::Begin3d); }

// Shared by Begin2d and Begin3d; state refers to the caller's own flag, mIn2d or mIn3d. Both flags
// are tested whichever state is asked for, so 2D and 3D drawing are never open together. The flag
// takes the display's answer, so a failed begin needs no matching end.
bool TRenderer::BeginDrawingState(const char* operation, bool& state, bool (IRenderDisplay::*begin)())
{
    if (mIn2d) {
        TraceLog("%s called when already in Begin2d state", operation);
        return false;
    }
    if (mIn3d) {
        TraceLog("%s called when already in Begin3d state", operation);
        return false;
    }
    if (!InDrawBlock()) {
        TraceLog("ERROR: Calling %s outside of a BeginDraw or BeginRenderTarget block!", operation);
        return false;
    }
    state = (mDisplay.get()->*begin)();
    return state;
}

void TRenderer::End2d()
{
    EndDrawingState(mIn2d, "End2d called when not in Begin2d state",
                    "ERROR: Calling End2d after EndDraw or EndRenderTarget!", &IRenderDisplay::End2d);
}

void TRenderer::End3d()
{
    EndDrawingState(mIn3d, "End3d called when not in Begin3d state", "Calling End3d after EndDraw or EndRenderTarget!",
                    &IRenderDisplay::End3d);
}

void TRenderer::EndDrawingState(bool& state, const char* notOpenLine, const char* afterBlockLine,
                                void (IRenderDisplay::*end)())
{
    if (!state) {
        TraceLog("%s", notOpenLine);
        return;
    }
    // Outside a block this logs but still goes on to close the state. Returning here would leave
    // the flag set, and every later Begin2d or Begin3d would be refused.
    if (!InDrawBlock())
        TraceLog("%s", afterBlockLine);
    (mDisplay.get()->*end)();
    state = false;
}

bool TRenderer::CanDraw(const char* operation) const
{
    if (!mIn2d && !mIn3d) {
        TraceLog("%s called when not in Begin2d or Begin3d state", operation);
        return false;
    }
    // 2D or 3D drawing outlives the frame that opened it.
    if (!InDrawBlock()) {
        TraceLog("ERROR: Calling %s outside of a BeginDraw or BeginRenderTarget block!", operation);
        return false;
    }
    return true;
}

void TRenderer::DrawVertices(int32_t primitiveType, const TVertexSet& vertices)
{
    if (CanDraw("DrawVertices"))
        mDisplay->DrawVertices(primitiveType, vertices);
}

void TRenderer::DrawIndexedVertices(int32_t primitiveType, const TVertexSet& vertices, const uint16_t* indices,
                                    uint32_t indexCount)
{
    if (CanDraw("DrawIndexedVertices"))
        mDisplay->DrawIndexedVertices(primitiveType, vertices, indices, indexCount);
}

void TRenderer::SetTexture(const TTexturePtr& texture)
{
    // A simple texture is stored as null, so GetTexture reports the same texture that was handed
    // to the display.
    mTexture = texture && texture->IsSimple() ? nullptr : texture;
    mDisplay->SetTexture(mTexture);
}

void TRenderer::SetBlendMode(int32_t mode) { mDisplay->SetBlendMode(mode); }

void TRenderer::SetCullMode(int32_t mode) { mDisplay->SetCullMode(mode); }

void TRenderer::SetTextureFilter(int32_t filter) { mDisplay->SetTextureFilter(filter); }

bool TRenderer::RequiresSquareTextures() { return mDisplay->RequiresSquareTextures(); }

void TRenderer::SetOption(const TString& key, const TString& value)
{
    if (key == "fps")
        mFpsOn = value.ToInt() != 0;
    mDisplay->SetOption(key, value);
}

TString TRenderer::GetOption(const TString& key) { return mDisplay->GetOption(key); }

TRect TRenderer::GetViewport() { return mDisplay->GetViewport(); }

bool TRenderer::GetViewportScale(float& scale) { return mDisplay->GetViewportScale(scale); }

void TRenderer::PushViewport(const TRect& viewport)
{
    mDisplay->PushViewport(viewport);
    ++mViewportDepth;
}

void TRenderer::PopViewport()
{
    if (mViewportDepth == 0) {
        TraceLog("ERROR: Calling PopViewport with no viewport pushed!");
        return;
    }
    // The count covers only viewports pushed through this class, and the check above keeps this
    // unsigned value from wrapping below 0.
    --mViewportDepth;
    mDisplay->PopViewport();
}

void TRenderer::PushClipRect(const TRect& clip)
{
    mClipRects.push_back(clip);
    mDisplay->SetClipRect(clip);
}

void TRenderer::PopClipRect()
{
    // The bottom rectangle stays, so back() below always has an element to read. After pushing A
    // and B, one pop restores A and further pops change nothing.
    if (mClipRects.size() <= 1)
        return;
    mClipRects.pop_back();
    mDisplay->SetClipRect(mClipRects.back());
}

TRect TRenderer::GetClipRect() const { return mClipRects.empty() ? TRect() : mClipRects.back(); }

void TRenderer::FillRect(const TRect& rect, const TVec4& color, const TTexturePtr& texture)
{
    if (!InDrawBlock()) {
        TraceLog("ERROR: Calling FillRect outside of a BeginDraw or BeginRenderTarget block!");
        return;
    }
    if (texture) {
        mDisplay->FillRect(rect, color, texture);
        return;
    }
    const TRect viewport = mDisplay->GetViewport();
    // Moves the rectangle from viewport to display coordinates, then clips it. With a viewport of
    // (100, 50, 500, 350), the rectangle (-20, 10, 50, 40) moves to (80, 60, 150, 90) and is cut
    // to (100, 60, 150, 90).
    const TRect moved(SaturatingAdd(rect.left, viewport.left), SaturatingAdd(rect.top, viewport.top),
                      SaturatingAdd(rect.right, viewport.left), SaturatingAdd(rect.bottom, viewport.top));
    const TRect fill = TRect::Intersect(moved, viewport);
    // Drawn as a quad, an inverted rectangle would cover the gap between
    // its edges.
    if (fill.left < fill.right && fill.top < fill.bottom)
        mDisplay->FillRect(fill, color, texture);
}

bool TRenderer::ToggleDebugOverlay()
{
    mOverlayOn = !mOverlayOn;
    return !mOverlayOn;
}

void TRenderer::SetCaptureTexture(const TTexturePtr& texture)
{
    // A refused texture leaves the one set earlier in place, while an empty one skips the size
    // check and clears it. With a root window of (0, 0, 800, 600), only an 800 by 600 texture is
    // accepted.
    if (texture) {
        // Without a root window no size can match.
        if (!gRootRectQuery)
            return;
        const TRect root = gRootRectQuery();
        if (texture->GetWidth() != root.right - root.left || texture->GetHeight() != root.bottom - root.top)
            return;
    }
    mCaptureTexture = texture;
}
