// Full-screen presents held until the picture is read: whatever a display
// does to its front buffer between two reads, the picture read is the one
// the presents made one by one would have left, and the presenter is spared
// the presents nobody looked at.

#include "tests/host/graphics/support/SoftDeviceFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A full-screen flip chain with a device on its back buffer, on a device of
// its own whose presents are held or not.
struct TFlipChain {
    // Holding is chosen before anything is drawn, so it covers the chain's whole life. The steps
    // build on each other: the mode needs the exclusive level, the chain needs both, and the
    // device needs the back buffer. The checks are EXPECT because ASSERT returns from the
    // function, which a constructor does not allow.
    explicit TFlipChain(bool onDemand)
    {
        device.Control().SetPresentOnDemand(onDemand);
        EXPECT_EQ(device.DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
        EXPECT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = 0x2218;  // primary, flip chain, complex, 3D device
        desc.dwBackBufferCount = 1;
        EXPECT_EQ(directDraw->CreateSurface(&desc, front.out(), nullptr), DD_OK);
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER};
        EXPECT_EQ(front->GetAttachedSurface(&caps, back.out()), DD_OK);
        back3d = DeviceOn(back.get());
    }

    // Serves both the back buffer and, in one of the ways, the front. The IDirect3D7 reference
    // ends with this function, while the device made from it lives on with the caller.
    TRef<IDirect3DDevice7> DeviceOn(IDirectDrawSurface7* target)
    {
        void* d3d = nullptr;
        EXPECT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
        TRef<IDirect3D7> direct3D(static_cast<IDirect3D7*>(d3d));
        TRef<IDirect3DDevice7> made;
        EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DTnLHalDevice, target, made.out()), D3D_OK);
        return made;
    }

    // A scene of the device cleared to the colour.
    static void Clear(IDirect3DDevice7* device, uint32_t colour)
    {
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), D3D_OK);
        EXPECT_EQ(device->EndScene(), D3D_OK);
    }
    // Draws into the back buffer and flips it to the front. The 3D device stays on the back
    // surface, which then holds the former front picture, so each frame clears it anew.
    void Frame(uint32_t colour)
    {
        Clear(back3d.get(), colour);
        EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    }
    // Taking the picture is the moment at which a held present has to come out. The copies are
    // kept in order so that two runs can be compared read by read.
    void Read() { reads.push_back(device.Control().Screenshot()); }

    // Members are destroyed from the last to the first, so the device outlives the interfaces
    // obtained from it.
    TSoftGraphicsDevice device;
    TRef<IDirectDraw7> directDraw;
    TRef<IDirectDrawSurface7> front, back;
    TRef<IDirect3DDevice7> back3d;
    std::vector<TArgbImage> reads;
};

TRef<IDirectDrawSurface7> Filled(TFlipChain& chain, int width, int height, uint32_t colour)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = uint32_t(width);
    desc.dwHeight = uint32_t(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    TRef<IDirectDrawSurface7> surface;
    EXPECT_EQ(chain.directDraw->CreateSurface(&desc, surface.out(), nullptr), DD_OK);
    DDBLTFX fx;
    fx.dwFillColor = colour;
    EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    return surface;
}

// One script of drawing steps, played once on each of two chains. It has to do the same thing both
// times, so it works only through the chain it is given.
struct TWayOfDrawing {
    std::string name;
    std::function<void(TFlipChain&)> play;  // reads the picture where it matters
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// parameter.
void PrintTo(const TWayOfDrawing& way, std::ostream* out) { *out << way.name; }

// The names become parts of test names, so they have to be unique and made of letters, digits or
// underscores. A script without a read would compare nothing and still pass.
const TWayOfDrawing kWays[] = {
    {"FlipsInARow",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         // The first frame is replaced before anyone looks. The held chain may skip it, but the
         // read has to show this second colour.
         chain.Frame(0xFF604020);
         chain.Read();
         chain.Frame(0xFF406020);
         chain.Read();
     }},
    {"ABlitOntoTheFrontAfterAFlip",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         TRef<IDirectDrawSurface7> patch = Filled(chain, 32, 16, 0xFFE0E0E0);
         // 32 by 16 pixels, the size of the patch, so nothing is scaled. The next frame flips this
         // patched picture away; the final read should show only the second patch, at 10, 20, on
         // the new colour.
         RECT area{100, 100, 132, 116};
         EXPECT_EQ(chain.front->Blt(&area, patch.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
         chain.Frame(0xFF604020);
         EXPECT_EQ(chain.front->BltFast(10, 20, patch.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
         chain.Read();
     }},
    {"TheFrontReadWhileLockedAndWrittenToWithoutAPresent",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         DDSURFACEDESC2 desc;
         ASSERT_EQ(chain.front->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
         // Writes the pixel at 0, 0 straight into the surface's memory, with no call that could
         // announce the change. The picture is read once during the lock and once after it.
         static_cast<uint32_t*>(desc.lpSurface)[0] = 0xFFFFFFFF;
         chain.Read();
         EXPECT_EQ(chain.front->Unlock(nullptr), DD_OK);
         chain.Read();
     }},
    {"TheFrontsDeviceContextCopiedIntoWithoutAPresent",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         TRef<IDirectDrawSurface7> patch = Filled(chain, 32, 16, 0xFFE0E0E0);
         HDC from = nullptr, into = nullptr;
         ASSERT_EQ(patch->GetDC(&from), DD_OK);
         ASSERT_EQ(chain.front->GetDC(&into), DD_OK);
         // The destination measures 64 by 32, so the patch is stretched to twice its size. Reads
         // come both before and after the contexts are given back.
         RECT source{0, 0, 32, 16}, destination{200, 200, 264, 232};
         EXPECT_TRUE(into->StretchFrom(destination, *from, source));
         chain.Read();
         EXPECT_EQ(chain.front->ReleaseDC(into), DD_OK);
         EXPECT_EQ(patch->ReleaseDC(from), DD_OK);
         chain.Read();
     }},
    {"TheFrontScribbledByARestore",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         // Losing and restoring may change the front's contents without a flip. The frame
         // afterwards checks that normal presenting goes on from there.
         chain.device.Control().LoseAllSurfaces();
         EXPECT_EQ(chain.directDraw->RestoreAllSurfaces(), DD_OK);
         chain.Read();
         chain.Frame(0xFF604020);
         chain.Read();
     }},
    {"ADeviceDrawingStraightOntoTheFront",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         // A second device has the front as its target, so its clear changes the shown picture
         // with no flip after it.
         TRef<IDirect3DDevice7> onFront = chain.DeviceOn(chain.front.get());
         TFlipChain::Clear(onFront.get(), 0xFFFFFF00);
         chain.Read();
     }},
    {"TheFrontReleased",
     [](TFlipChain& chain) {
         chain.Frame(0xFF204060);
         // The surfaces go while the last present may still be held, and the read must still give
         // that frame's picture.
         chain.back3d.Reset();
         chain.back.Reset();
         chain.front.Reset();
         chain.Read();
     }},
};

class PresentOnDemand : public ::testing::TestWithParam<TWayOfDrawing> {};

TEST_P(PresentOnDemand, ReadsThePictureThePresentsWouldHaveLeft)
{
    // Two separate devices, so neither run can influence the other. The chain that presents at
    // once is the reference.
    TFlipChain presented(false), held(true);
    GetParam().play(presented);
    GetParam().play(held);
    // Has to stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(held.reads.size(), presented.reads.size());
    for (size_t i = 0; i < held.reads.size(); ++i) {
        // Two empty pictures would count as equal, so the reference has to hold pixels.
        ASSERT_FALSE(presented.reads[i].pixels.empty()) << "read " << i;
        // Compared inside one condition, so a failure names the read without printing the 307200
        // pixels of each picture.
        EXPECT_TRUE(held.reads[i].width == presented.reads[i].width &&
                    held.reads[i].height == presented.reads[i].height &&
                    held.reads[i].pixels == presented.reads[i].pixels)
            << "read " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, PresentOnDemand, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return info.param.name; });

TEST(PresentsOnDemand, ReachThePresenterOnlyWhenThePictureIsRead)
{
    TFlipChain held(true);
    for (uint32_t colour : {0xFF204060u, 0xFF604020u, 0xFF406020u})
        held.Frame(colour);
    held.Read();
    // Three flips and one read give a single present: the first two pictures were replaced unseen.
    EXPECT_EQ(held.device.Control().PresentCount(), 1u);
    held.Frame(0xFF204060);
    // No Read follows this frame, yet its present has to be in the count.
    EXPECT_EQ(held.device.Control().PresentCount(), 2u);
}

}  // namespace
