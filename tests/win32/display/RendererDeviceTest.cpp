// The renderer on the soft device through its display side: frames that
// lose the device anywhere between BeginDraw and EndDraw or whose scene fails
// to end, render targets that cannot begin, the viewport stack and its
// clamping, the index lists and the adapters' work-arounds.

#include "core/graphics/TextBlock.h"
#include "core/settings/Config.h"
#include "core/windows/ModalWindow.h"
#include "core/windows/WindowManager.h"
#include "tests/support/SoftRenderFixture.h"
#include "win32/display/RenderTargetCopy.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Drives whole frames on the soft device and judges them in three ways: by the pixels read back,
// by the device calls that Control() records and by the log lines. Most tests draw the fixed scene
// of RendererDevice, some with a fault armed through Control() or a loss raised from the scene's
// step callback. They then bring the display back with Recover and compare a new frame with a
// picture taken before the trouble. Calls are counted only after SetCallLog(true), so where a test
// turns the log on decides which calls its counts cover.
constexpr uint32_t kTeal = 0xFF208080;
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

class RendererDevice : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(160, 120);
    }
    void TearDown() override
    {
        // Settings made by a test, such as brokenindexedverts, must not reach the next one.
        ClearConfig();
        SoftRenderFixture::TearDown();
    }
    // A scene of opaque and blended quads, in steps that a test can
    // interrupt: 0 after BeginDraw, 1 after Begin2d, 2 between the draws,
    // 3 before End2d, 4 before EndDraw.
    void Scene(const std::function<void(int)>& at)
    {
        // If the display refuses to begin, the scene is silently empty: the callback never runs
        // and no EndDraw follows.
        if (!Renderer().BeginDraw(false))
            return;
        at(0);
        // The result is ignored on purpose of the tests: after a loss at step 0 the scene must
        // still run through to EndDraw, as a caller's frame would.
        Renderer().Begin2d();
        at(1);
        Renderer().SetBlendMode(TRenderer::kBlendOpaque);
        DrawFan(Quad(0, 0, 160, 120, kTeal));
        at(2);
        Renderer().SetBlendMode(TRenderer::kBlendNormal);
        DrawFan(Quad(20, 20, 140, 100, kHalfWhite));
        at(3);
        Renderer().End2d();
        at(4);
        // True asks for the frame to be presented; with false it ends unseen.
        Renderer().EndDraw(true);
    }
    // The scene undisturbed, read back after its EndDraw. It draws the same quads each time, so on
    // a working display two results are equal bit for bit, which is what makes one usable as a
    // reference.
    TArgbImage SceneFrame()
    {
        Scene([](int) {});
        return Frame();
    }
    // What the event pump does while the display is not ready.
    void Recover()
    {
        // The bound keeps a display that never comes back from hanging the test; the caller's
        // IsReady check then fails instead. A display that is ready already is left alone.
        for (int attempt = 0; attempt < 3 && !data->IsReady(); ++attempt)
            data->Restore();
    }
    // The viewport that the device itself holds, after any clamping, and not the one the renderer
    // remembers. The four numbers are packed as the pixels of a 4 x 1 image in the order x, y,
    // width, height, so that tests can compare them as one vector.
    TArgbImage DeviceViewport()
    {
        D3DVIEWPORT7 viewport;
        data->GetDevice()->GetViewport(&viewport);
        TArgbImage rect(4, 1);
        rect.pixels = {viewport.dwX, viewport.dwY, viewport.dwWidth, viewport.dwHeight};
        return rect;
    }
};

// The sizes count too: a 4 x 2 and a 2 x 4 picture may hold the same pixels in the same order and
// still differ. Alpha is compared along with the colours.
bool SamePicture(const TArgbImage& a, const TArgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(RendererDevice, AFrameThatLosesTheDeviceAnywhereIsDroppedAndTheNextDrawsRight)
{
    const TArgbImage reference = SceneFrame();
    // Made before the first loss and held through all five steps, so its surface is lost with the
    // others each time.
    TTexturePtr texture = MakeTexture(8, 8, 0xFF804020);
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE("lost at step " + std::to_string(step));
        // Enough frames that the display is restored, not rebuilt.
        for (int i = 0; i < 3; ++i)
            SceneFrame();
        // The scene goes on after the loss, so the remaining calls run against lost surfaces: at
        // step 0 that is everything after BeginDraw, at step 4 only EndDraw.
        Scene([&](int at) {
            if (at == step)
                Control().LoseAllSurfaces();
        });
        Recover();
        EXPECT_TRUE(data->IsReady());
        EXPECT_FALSE(Renderer().IsIn2d());
        // The texture's surface was made again.
        EXPECT_NE(GetTextureSurface(texture), nullptr);
        EXPECT_TRUE(SamePicture(SceneFrame(), reference));
    }
}

TEST_F(RendererDevice, AFrameWhoseSceneFailsToEndIsNotPresentedAndTheDisplayRepairsItself)
{
    // A scene that cannot end marks the display broken; a lost surface and
    // any other failure are logged and the display restored at once.
    const struct {
        HRESULT code;
        bool broken;
        const char* line;
    } cases[] = {
        {D3DERR_SCENE_END_FAILED, true, ""},
        {DDERR_SURFACELOST, false, "TPlatform::EndDraw: DDERR_SURFACELOST on UpdateFrame or EndScene"},
        {DDERR_GENERIC, false, "TPlatform::EndDraw: Unexpected error (see above) on UpdateFrame or EndScene"},
    };
    Control().SetCallLog(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        // Enough frames that the display is restored, not rebuilt.
        for (int i = 0; i < 3; ++i)
            SceneFrame();
        const uint32_t presents = Control().PresentCount();
        // Drops the calls of the warm-up frames and of the case before, so that the restores
        // counted below belong to this frame alone.
        Control().ClearCalls();
        Control().FailCall("IDirect3DDevice7::EndScene", 1, c.code);
        Scene([](int) {});
        EXPECT_EQ(Control().PresentCount(), presents);
        // Only the broken case is still unready here and waits for Recover. In the other two
        // EndDraw has already restored the surfaces, so Recover finds nothing to do.
        EXPECT_EQ(data->IsReady(), !c.broken);
        EXPECT_EQ(Control().CountCalls("IDirectDraw7::RestoreAllSurfaces"), c.broken ? 0 : 1);
        EXPECT_EQ(Logged("TPlatform::EndDraw:"), !c.broken);
        EXPECT_TRUE(Logged(c.line));
        // The refused end left the device's scene open.
        data->GetDevice()->EndScene();
        Recover();
        ASSERT_TRUE(data->IsReady());
        SceneFrame();
        // Exactly one more than before the failed frame: neither that frame nor the recovery
        // presented anything.
        EXPECT_EQ(Control().PresentCount(), presents + 1);
    }
}

TEST_F(RendererDevice, ADisplayLostInItsFirstFramesIsRebuiltAndDrawsRight)
{
    // A display built anew has drawn no frame yet; this is its first.
    data->SetDisplay(160, 120, false, true, true, false);
    ASSERT_TRUE(data->IsReady());
    // Turned on after SetDisplay, so that the single CreateDevice counted below is the rebuild and
    // not the first build.
    Control().SetCallLog(true);
    Scene([&](int at) {
        if (at == 2)
            Control().LoseAllSurfaces();
    });
    Recover();
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(Control().CountCalls("IDirect3D7::CreateDevice"), 1);
    const TArgbImage frame = SceneFrame();
    // This point lies outside the blended quad, which covers 20 to 140 by 20 to 100, so the opaque
    // teal shows unchanged.
    EXPECT_EQ(frame.At(5, 5), kTeal);
    // Half white over teal.
    EXPECT_EQ(frame.At(80, 60), 0xFF90C0C0u);
}

TEST_F(RendererDevice, ARenderTargetThatCannotBeginLeavesTheStateAsItWas)
{
    const TArgbImage reference = SceneFrame();
    TTexturePtr texture = MakeTexture(32, 32, 0xFF000000);
    const TRect viewport = Renderer().GetViewport();
    struct TCase {
        const char* name;
        int32_t mode;
        const char* method;
    };
    // Each case refuses a different call on the way in: mode 0 fails as the scene begins, mode 2
    // as the screen's picture is copied.
    for (const TCase& c : {TCase{"scene refused", 0, "IDirect3DDevice7::BeginScene"},
                           TCase{"screen copy refused", 2, "IDirectDrawSurface7::Blt"}}) {
        SCOPED_TRACE(c.name);
        Control().FailCall(c.method, 1, DDERR_GENERIC);
        EXPECT_FALSE(Renderer().BeginRenderTarget(texture, c.mode));
        // No armed fault may be left over to spoil the reference frame drawn at the end of this
        // case.
        Control().ClearFaults();
        EXPECT_FALSE(Renderer().InDrawBlock());
        EXPECT_EQ(Renderer().GetViewport(), viewport);
        // A failed begin has no matching EndRenderTarget, so it must itself undo whatever it had
        // pushed or set.
        EXPECT_EQ(data->GetRenderStates().GetViewportDepth(), 0u);
        EXPECT_EQ(data->GetRenderStates().GetTargetMode(), TRenderStates::kNoTarget);
        EXPECT_TRUE(SamePicture(SceneFrame(), reference));
    }
    EXPECT_NE(Log().find("BeginRenderTarget failed because of the above DX error."), std::string::npos);
}

TEST_F(RendererDevice, PoppingAnEmptyViewportStackChangesNothing)
{
    ASSERT_TRUE(Renderer().BeginDraw(false));
    Renderer().PushViewport(TRect(10, 10, 50, 50));
    Renderer().PopViewport();
    // Taken after the balanced push and pop, so it is the viewport of the whole display. The next
    // pop is the one too many.
    const TArgbImage before = DeviceViewport();
    Renderer().PopViewport();
    EXPECT_TRUE(Logged("ERROR: Calling PopViewport with no viewport pushed!"));
    EXPECT_EQ(Renderer().GetViewport(), TRect(0, 0, 160, 120));
    EXPECT_EQ(DeviceViewport().pixels, before.pixels);
    Renderer().EndDraw(false);
}

TEST_F(RendererDevice, ViewportsAreHeldWithinTheDisplay)
{
    struct TCase {
        TRect viewport;
        std::vector<uint32_t> device;  // x, y, width, height
    };
    // Rectangles are left, top, right, bottom, while the device wants a size: 20, 30, 60, 50
    // becomes width 60 - 20 = 40 and height 50 - 30 = 20. In the first case the corner is raised
    // to 0, 0 and the far edges are cut to 160 and 120.
    const TCase cases[] = {
        {TRect(-10, -10, 5000, 5000), {0, 0, 160, 120}},
        // A left edge at or past the display's width keeps the last column.
        {TRect(200, 10, 300, 20), {159, 10, 1, 10}},
        {TRect(160, 0, 170, 120), {159, 0, 1, 120}},
        {TRect(20, 30, 60, 50), {20, 30, 40, 20}},
    };
    ASSERT_TRUE(Renderer().BeginDraw(false));
    for (const TCase& c : cases) {
        Renderer().PushViewport(c.viewport);
        EXPECT_EQ(DeviceViewport().pixels, c.device)
            << c.viewport.left << ", " << c.viewport.top << ", " << c.viewport.right << ", " << c.viewport.bottom;
        // Each case starts again from the whole display, and the stack is empty before EndDraw.
        Renderer().PopViewport();
    }
    Renderer().EndDraw(false);
}

TEST_F(RendererDevice, AViewportTheDeviceRefusesKeepsTheOldOne)
{
    ASSERT_TRUE(Renderer().BeginDraw(false));
    Control().FailCall("IDirect3DDevice7::SetViewport", 1, DDERR_INVALIDPARAMS);
    Renderer().PushViewport(TRect(10, 20, 30, 40));
    EXPECT_TRUE(Logged("Bad viewport: 10, 20, 30, 40"));
    EXPECT_EQ(Renderer().GetViewport(), TRect(0, 0, 160, 120));
    // The caller cannot tell that its push was refused and pops as usual, so this pop must also
    // leave the whole display in force.
    Renderer().PopViewport();
    EXPECT_EQ(Renderer().GetViewport(), TRect(0, 0, 160, 120));
    Renderer().EndDraw(false);
}

TEST_F(RendererDevice, DrawsOutsideAFrameNeverReachTheDevice)
{
    Control().SetCallLog(true);
    const std::vector<TVertex> quad = Quad(0, 0, 10, 10, kTeal);
    // Two guards are tried without a BeginDraw: the fan is stopped for want of a 2d or 3d state,
    // the FillRect for want of a draw block.
    DrawFan(quad);
    Renderer().FillRect(TRect(0, 0, 10, 10), TVec4(1, 1, 1, 1), nullptr);
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::DrawPrimitive"), 0);
    EXPECT_TRUE(Logged("DrawVertices called when not in Begin2d or Begin3d state"));
    EXPECT_TRUE(Logged("ERROR: Calling FillRect outside of a BeginDraw or BeginRenderTarget block!"));
}

TEST_F(RendererDevice, IndexListsAreCheckedAgainstTheVertexCount)
{
    Control().SetCallLog(true);
    const std::vector<TVertex> quad = Quad(0, 0, 10, 10, kTeal);
    TVertexSet set{TVertexSet::kLit, quad.data(), 4};
    const uint16_t inside[] = {0, 1, 2, 0, 2, 3};
    // With four vertices the valid indices are 0 to 3, so the last one is the first past the end.
    // That one index has the whole list refused, not just its triangle.
    const uint16_t outside[] = {0, 1, 2, 0, 2, 4};
    Scene([&](int at) {
        // Step 3 comes after both quads but before End2d, where drawing is still allowed.
        if (at != 3)
            return;
        Renderer().DrawIndexedVertices(TRenderer::kTriangleList, set, outside, 6);
        // The good list follows the bad one, which shows that a refusal does not stop later draws.
        // The scene's own quads go out as plain draws, so it is the only indexed call counted.
        Renderer().DrawIndexedVertices(TRenderer::kTriangleList, set, inside, 6);
    });
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::DrawIndexedPrimitive"), 1);
    EXPECT_TRUE(Logged("DrawIndexedVertices: index 4 of 4 vertices refused"));
}

TEST_F(RendererDevice, PlainListsGoIndexedWhereTheAdapterNeedsIt)
{
    // Set after SetUp has started the renderer, and still in force for the next frame.
    SetConfig("brokenindexedverts", "1");
    Control().SetCallLog(true);
    Scene([](int) {});
    std::vector<std::string> indexed;
    for (const TCallRecord& call : Control().Calls())
        if (call.method == "IDirect3DDevice7::DrawIndexedPrimitive")
            indexed.push_back(call.args);
    // Two quads of four vertices, each with the index list 0, 1, 2, 3.
    EXPECT_EQ(indexed, (std::vector<std::string>{"6 482 4 4", "6 482 4 4"}));
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::DrawPrimitive"), 0);
}

// Starts no renderer in SetUp, unlike RendererDevice, because the adapter's description has to be
// in place before StartRenderer.
class ExpandingAdapter : public SoftRenderFixture {};

TEST_F(ExpandingAdapter, IndexListsAreDrawnAsPlainCopiesOfTheirVertices)
{
    std::snprintf(Control().Adapter().identifier.szDescription, sizeof(DDDEVICEIDENTIFIER2::szDescription), "%s",
                  "SiS Mirage 3 Graphics");
    StartRenderer(160, 120);
    Control().SetCallLog(true);
    const std::vector<TVertex> quad = Quad(0, 0, 10, 10, kTeal);
    TVertexSet set{TVertexSet::kLit, quad.data(), 4};
    // Six indices over four vertices: 1 and 2 are used twice, so the plain copy holds six
    // vertices.
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(Renderer().BeginDraw(false));
    ASSERT_TRUE(Renderer().Begin2d());
    Renderer().DrawIndexedVertices(TRenderer::kTriangleList, set, indices, 6);
    Renderer().End2d();
    Renderer().EndDraw(false);
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::DrawIndexedPrimitive"), 0);
    // One list is kept for the whole search, so that begin, end and the record found all belong to
    // it.
    const std::vector<TCallRecord> calls = Control().Calls();
    auto draw = std::find_if(calls.begin(), calls.end(),
                             [](const TCallRecord& c) { return c.method == "IDirect3DDevice7::DrawPrimitive"; });
    // Stops the test here, since the end iterator must not be dereferenced below.
    ASSERT_NE(draw, calls.end());
    EXPECT_EQ(draw->args, "4 482 6");
}

TEST_F(RendererDevice, TheCaptureTextureReceivesTheFinishedFrameOnce)
{
    auto* root = new TModalWindow;
    root->SetSize(160, 120);
    impl->GetWindowManager()->SetRootWindow(root);
    TTexturePtr capture = MakeTexture(160, 120, 0);
    Renderer().SetCaptureTexture(capture);
    ASSERT_EQ(Renderer().GetCaptureTexture(), capture);
    const uint32_t presents = Control().PresentCount();
    const TArgbImage frame = SceneFrame();
    // The request serves one frame: the renderer lets go of the texture once it is filled, and a
    // later frame leaves it alone.
    EXPECT_EQ(Renderer().GetCaptureTexture(), nullptr);
    EXPECT_TRUE(SamePicture(Pixels(capture), frame));
    EXPECT_EQ(Control().PresentCount(), presents + 1);
    // A frame ended without presenting is not shown.
    ASSERT_TRUE(Renderer().BeginDraw(false));
    Renderer().EndDraw(false);
    EXPECT_EQ(Control().PresentCount(), presents + 1);
}

TEST_F(RendererDevice, AltF1TurnsOnTheOverlayWhichDrawsWithinTheFrame)
{
    // Drawn before the overlay is turned on, so every later difference is the overlay's doing.
    const TArgbImage reference = SceneFrame();
    // The first call of the pump does its one-time work.
    Next();
    Post(WM_SYSKEYDOWN, VK_F1, KF_ALTDOWN_BIT);
    Next();
    // Its text is written in red over the frame's top left corner and
    // changes nothing else; the frame rate is measured over the ring of
    // frames.
    for (int i = 0; i < 15; ++i) {
        const TArgbImage frame = SceneFrame();
        ASSERT_EQ(frame.pixels.size(), reference.pixels.size());
        int written = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const uint32_t now = frame.At(x, y), before = reference.At(x, y);
                if (now == before)
                    continue;
                ++written;
                EXPECT_TRUE(x < 300 && y < 64) << x << ", " << y;
                // Red text raises red and lowers green on both backgrounds, teal (0x20, 0x80) and
                // its blend with white (0x90, 0xC0). Comparing directions instead of one exact
                // colour also admits pixels that the text covers only in part.
                EXPECT_GT(now >> 16 & 0xFF, before >> 16 & 0xFF) << x << ", " << y;
                EXPECT_LT(now >> 8 & 0xFF, before >> 8 & 0xFF) << x << ", " << y;
            }
        }
        // Without this a frame with no text at all would pass, since the checks above look only at
        // changed pixels.
        EXPECT_GT(written, 100);
    }
    // The text is dereferenced next, so a missing one must end the test here.
    ASSERT_NE(Renderer().GetOverlayText(), nullptr);
    EXPECT_NE(Renderer().GetOverlayText()->GetText().Find(" FPS"), -1);
    EXPECT_GT(Renderer().GetFramesPerSecond(), 0.0f);
    Post(WM_SYSKEYDOWN, VK_F1, KF_ALTDOWN_BIT);
    Next();
    // It was off: toggling turns it on again.
    EXPECT_FALSE(Renderer().ToggleDebugOverlay());
}

}  // namespace
