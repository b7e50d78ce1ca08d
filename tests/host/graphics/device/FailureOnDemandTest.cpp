// Failures on demand: the Nth call of a method answers a chosen code and
// does nothing, for every method and code the display, renderer and texture
// code handles; blits and flips can be still drawing; the call log shows
// what was called with what and what it answered.

#include "tests/host/graphics/support/RenderFixture.h"

#include <functional>

namespace {

// Plants failures and busy answers in the device through its control object, then makes ordinary
// calls and checks both the answer and that a failed call left no trace. Each test starts from an
// 8 by 8 render target with the 2D states set and a scene open. A planted failure names its method
// as text, the call to start at, the code and, if wanted, how many calls it lasts; busy counts are
// set by kind of operation. The control object also keeps the call log, which the last test
// switches on and off.
class FailureOnDemand : public RenderTest {
protected:
    // The base set-up runs first because the target and the states need the device it makes.
    void SetUp() override
    {
        RenderTest::SetUp();
        MakeTarget(8, 8);
        States2d();
    }
    // Covers the whole 8 by 8 target in white: the fan's four corners give the triangles 0-1-2 and
    // 0-2-3. The answer is handed back unchecked so that tests can look for a planted code.
    HRESULT DrawQuad()
    {
        D3DTLVERTEX quad[] = {Vertex(0, 0, 0xFFFFFFFF), Vertex(8, 0, 0xFFFFFFFF), Vertex(8, 8, 0xFFFFFFFF),
                              Vertex(0, 8, 0xFFFFFFFF)};
        return device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 4, 0);
    }
};

TEST_F(FailureOnDemand, AnInjectedCodeIsAnsweredAndNothingIsDone)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Xrgb8888, 8, 8);
    FillArgb(source.get(), 0xFFFFFFFF);
    TRef<IDirectDrawSurface7> made;
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 8;
    TRef<IDirectDraw7> other;
    TRef<IDirect3DDevice7> otherDevice;
    // Each entry pairs a method's name in the control's spelling with a call that reaches that
    // method. The call has to succeed when nothing is planted, since the loop makes it a second
    // time and expects DD_OK.
    struct Case {
        const char* method;
        HRESULT code;
        std::function<HRESULT()> call;
    } cases[] = {
        {"IDirectDraw7::CreateSurface", DDERR_OUTOFVIDEOMEMORY,
         [&] { return directDraw->CreateSurface(&desc, made.out(), nullptr); }},
        {"IDirectDraw7::SetCooperativeLevel", E_FAIL, [&] { return directDraw->SetCooperativeLevel(1, DDSCL_NORMAL); }},
        {"IDirectDraw7::TestCooperativeLevel", DDERR_NOEXCLUSIVEMODE,
         [&] { return directDraw->TestCooperativeLevel(); }},
        {"IDirectDraw7::QueryInterface", E_NOINTERFACE,
         [&] {
             // Stays null when the planted failure answers. On success the query hands out a
             // reference that has to be released here, as nothing else holds it.
             void* d3d = nullptr;
             HRESULT result = directDraw->QueryInterface(IID_IDirect3D7, &d3d);
             if (d3d)
                 static_cast<IDirect3D7*>(d3d)->Release();
             return result;
         }},
        {"DirectDrawCreateEx", DDERR_INVALIDPARAMS, [&] { return device->DirectDrawCreateEx(nullptr, other.out()); }},
        {"IDirect3D7::CreateDevice", DDERR_INVALIDPARAMS,
         [&] { return direct3D->CreateDevice(IID_IDirect3DRGBDevice, target.get(), otherDevice.out()); }},
        {"IDirectDrawSurface7::Blt", DDERR_SURFACELOST,
         [&] { return target->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr); }},
        {"IDirectDrawSurface7::BltFast", DDERR_INVALIDRECT,
         [&] { return target->BltFast(0, 0, source.get(), nullptr, DDBLTFAST_WAIT); }},
        {"IDirectDrawSurface7::Lock", DDERR_SURFACEBUSY,
         [&] {
             DDSURFACEDESC2 locked;
             HRESULT result = target->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
             // Unlocks only after a lock that succeeded, so that the target is not still locked
             // when the entries below blit or draw on it.
             if (result == DD_OK)
                 target->Unlock(nullptr);
             return result;
         }},
        {"IDirectDrawSurface7::GetDC", DDERR_CANTCREATEDC,
         [&] {
             HDC context = nullptr;
             HRESULT result = target->GetDC(&context);
             // The context is given back for the same reason as the lock above: the following
             // entries use this surface again.
             if (result == DD_OK)
                 target->ReleaseDC(context);
             return result;
         }},
        {"IDirect3DDevice7::DrawPrimitive", DDERR_OUTOFVIDEOMEMORY, [&] { return DrawQuad(); }},
        {"IDirect3DDevice7::SetRenderTarget", DDERR_CURRENTLYNOTAVAIL,
         [&] { return device3d->SetRenderTarget(target.get(), 0); }},
        {"IDirect3DDevice7::SetViewport", DDERR_INVALIDPARAMS,
         [&] {
             D3DVIEWPORT7 viewport;
             viewport.dwWidth = viewport.dwHeight = 4;
             return device3d->SetViewport(&viewport);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The 1 picks the very next call. With no length given the failure lasts for that single
        // call, so the second call has to work.
        control().FailCall(c.method, 1, c.code);
        EXPECT_EQ(c.call(), c.code);
        EXPECT_EQ(c.call(), DD_OK);  // once only
    }
    // A refused CreateSurface that had still made a surface would raise this count to four.
    EXPECT_EQ(control().LiveSurfaces(), 3u);  // the fixture's target, the source and the one made
    // Nothing was drawn or copied while failing: the target holds only what
    // the successful calls put there.
    EXPECT_EQ(Picture().At(0, 0), 0xFFFFFFFFu);

    // The end of a scene can fail with the code the frame end marks as broken.
    control().FailCall("IDirect3DDevice7::EndScene", 1, D3DERR_SCENE_END_FAILED);
    // The bare number pins the value of the code itself, which a comparison with the named
    // constant would not do.
    EXPECT_EQ(device3d->EndScene(), HRESULT(0x887602FB));
    EXPECT_EQ(device3d->EndScene(), D3D_OK);  // the failed call did not end the scene
    // Works because the second EndScene did close the scene, and leaves the device inside a scene
    // as the set-up had it.
    ASSERT_EQ(device3d->BeginScene(), D3D_OK);
}

TEST_F(FailureOnDemand, TheNthCallFailsForAsManyCallsAsAsked)
{
    // Starting at the third call and lasting for two, this hits calls 3 and 4 out of the six made
    // below.
    control().FailCall("IDirect3DDevice7::DrawPrimitive", 3, DDERR_OUTOFVIDEOMEMORY, 2);
    std::vector<HRESULT> results;
    for (int i = 0; i < 6; ++i)
        results.push_back(DrawQuad());
    EXPECT_EQ(results,
              (std::vector<HRESULT>{D3D_OK, D3D_OK, DDERR_OUTOFVIDEOMEMORY, DDERR_OUTOFVIDEOMEMORY, D3D_OK, D3D_OK}));
    // Without a fixed length the failure stays until it is cleared.
    control().FailCall("IDirect3DDevice7::BeginScene", 1, DDERR_SURFACELOST, TCallGate::kEveryCall);
    // The open scene is closed first, so that the planted code is the one reason for BeginScene to
    // fail.
    ASSERT_EQ(device3d->EndScene(), D3D_OK);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(device3d->BeginScene(), DDERR_SURFACELOST);
    control().ClearFaults();
    // Succeeding here also shows that the four failed calls did not open a scene.
    EXPECT_EQ(device3d->BeginScene(), D3D_OK);
}

TEST_F(FailureOnDemand, BlitsAreStillDrawingUnlessTheyWait)
{
    TRef<IDirectDrawSurface7> source = Make(TPixelLayout::Xrgb8888, 8, 8);
    // Blt and BltFast draw on the same count of two. The plain Blt takes one, the waiting Blt
    // succeeds without using any up, and the first BltFast takes the other, so the last BltFast
    // goes through.
    control().SetStillDrawing(TStillDrawing::Blt, 2);
    EXPECT_EQ(target->Blt(nullptr, source.get(), nullptr, 0, nullptr), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(target->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(target->BltFast(0, 0, source.get(), nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(target->BltFast(0, 0, source.get(), nullptr, 0), DD_OK);
    // Status queries are counted apart from the blits themselves: two busy answers, then done.
    control().SetStillDrawing(TStillDrawing::BltStatus, 2);
    EXPECT_EQ(target->GetBltStatus(DDGBS_ISBLTDONE), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(target->GetBltStatus(DDGBS_ISBLTDONE), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(target->GetBltStatus(DDGBS_ISBLTDONE), DD_OK);
}

TEST_F(FailureOnDemand, TheCallLogShowsCallsArgumentsAndAnswers)
{
    // Switched on only now, so the calls made by the set-up are not in the log.
    control().SetCallLog(true);
    State(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    control().FailCall("IDirect3DDevice7::DrawPrimitive", 1, DDERR_OUTOFVIDEOMEMORY);
    DrawQuad();
    std::vector<TCallRecord> calls = control().Calls();
    // The render state and the draw. The failed draw is logged like the other call, while the
    // calls on the control object are not.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "IDirect3DDevice7::SetRenderState");
    // Arguments are logged as decimal numbers: D3DRENDERSTATE_SRCBLEND is 19 and D3DBLEND_ONE is
    // 2.
    EXPECT_EQ(calls[0].args, "19 2");
    EXPECT_EQ(calls[1].method, "IDirect3DDevice7::DrawPrimitive");
    // A triangle fan is 6, the D3DFVF_TLVERTEX format is 0x1C4 = 452, and there are 4 vertices.
    // The vertex pointer and the flags are left out.
    EXPECT_EQ(calls[1].args, "6 452 4");
    EXPECT_EQ(calls[1].result, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(control().CountCalls("IDirectDrawSurface7::Blt"), 0);
    control().ClearCalls();
    // The log was emptied just before, so a record found below could only come from the draw made
    // while logging is off.
    control().SetCallLog(false);
    DrawQuad();
    EXPECT_TRUE(control().Calls().empty());
}

}  // namespace
