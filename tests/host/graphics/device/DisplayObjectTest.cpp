// The DirectDraw objects as the display code meets them: devices listed and
// made by GUID, display modes, cooperative levels, the windowed primary and
// the full-screen flip chain, flips that are still drawing, and what the
// presenter shows.

#include "host/graphics/presenters/MemoryPresenter.h"
#include "host/window/WindowSystemFake.h"
#include "tests/host/graphics/support/SoftDeviceFixture.h"

#include <string>
#include <vector>

namespace {

// Sets up a software graphics device through its control object and adapter records, drives it
// through the DirectDraw interfaces, and compares answers, codes and pixels with fixed values. The
// first tests share a fixture that brings a device, its control object and a DirectDraw object;
// the presenter tests build their own device over a faked window system. Adapter records are
// changed before the calls that read them. In full screen the order matters: cooperative level
// first, then display mode, then flip chain. Pictures are read back through the control's
// screenshot.
const GUID kSecondGuid{0x11111111, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

struct TListed {
    bool hasGuid;
    std::string description;
};

// The context is the caller's vector. A null GUID stands for the primary device, so its absence is
// recorded as a flag. Answering DDENUMRET_OK keeps the enumeration going to the next device.
int ListDevice(GUID* guid, char* description, char*, void* context, void*)
{
    static_cast<std::vector<TListed>*>(context)->push_back({guid != nullptr, description});
    return DDENUMRET_OK;
}

HRESULT ListMode(DDSURFACEDESC2* mode, void* context)
{
    auto* modes = static_cast<std::vector<std::string>*>(context);
    modes->push_back(std::to_string(mode->dwWidth) + "x" + std::to_string(mode->dwHeight) + "x" +
                     std::to_string(mode->ddpfPixelFormat.dwRGBBitCount));
    // Cancels once three modes are stored. The adapter in the test has four, so a result of
    // exactly three shows that the enumeration heeds this answer.
    return modes->size() == 3 ? DDENUMRET_CANCEL : DDENUMRET_OK;
}

class DisplayObject : public SoftDeviceTest {};

TEST_F(DisplayObject, DevicesAreListedAndMadeByTheirGuid)
{
    // The record is taken by reference, so the writes below change what the device itself reports.
    TSoftAdapter& second = control().Adapter(1);
    second.hasGuid = true;
    second.guid = kSecondGuid;
    second.description = "Second Adapter";
    std::vector<TListed> listed;
    ASSERT_EQ(device->DirectDrawEnumerateEx(&ListDevice, &listed, 0), DD_OK);
    // Flags of zero list the primary device alone, although the second adapter has its GUID by
    // now.
    ASSERT_EQ(listed.size(), 1u);
    listed.clear();
    ASSERT_EQ(device->DirectDrawEnumerateEx(&ListDevice, &listed, DDENUM_ATTACHEDSECONDARYDEVICES), DD_OK);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_FALSE(listed[0].hasGuid);
    EXPECT_TRUE(listed[1].hasGuid);
    EXPECT_EQ(listed[1].description, "Second Adapter");

    TRef<IDirectDraw7> made;
    ASSERT_EQ(device->DirectDrawCreateEx(&kSecondGuid, made.out()), DD_OK);
    GUID unknown{9};
    // The reference still holds the object made by the call before. A refused GUID has to leave it
    // empty, not holding the old object.
    EXPECT_EQ(device->DirectDrawCreateEx(&unknown, made.out()), DDERR_INVALIDPARAMS);
    EXPECT_FALSE(made);
}

TEST_F(DisplayObject, ModesAreListedAndOnlyListedModesAreSetInFullScreen)
{
    control().Adapter().modes = {{800, 600, 16, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}, {640, 480, 32, 60}};
    std::vector<std::string> modes;
    ASSERT_EQ(directDraw->EnumDisplayModes(0, nullptr, &modes, &ListMode), DD_OK);
    EXPECT_EQ(modes, (std::vector<std::string>{"800x600x16", "800x600x32", "1024x768x32"}));

    // 800x600x32 is a listed mode, so this refusal comes from the missing exclusive level alone.
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 32, 0, 0), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    // With the level set, 24 bits is still refused, because the adapter lists 800x600 at 16 and 32
    // bits only.
    EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 24, 0, 0), DDERR_INVALIDMODE);
    ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 mode;
    ASSERT_EQ(directDraw->GetDisplayMode(&mode), DD_OK);
    EXPECT_EQ(mode.dwWidth, 800u);
    EXPECT_EQ(LayoutOf(mode.ddpfPixelFormat), TPixelLayout::Rgb565);
    ASSERT_EQ(directDraw->RestoreDisplayMode(), DD_OK);
    ASSERT_EQ(directDraw->GetDisplayMode(&mode), DD_OK);
    EXPECT_EQ(mode.dwWidth, 1024u);  // the desktop

    // Exclusive is refused without full screen, and the pair together is refused without a window.
    EXPECT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    EXPECT_EQ(directDraw->SetCooperativeLevel(0, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayObject, CapsIdentifierAndVideoMemoryComeFromTheAdapter)
{
    TSoftAdapter& adapter = control().Adapter();
    adapter.colourKeyBlits = false;
    // Twelve megabytes, 12582912 bytes. Nothing has been placed in video memory here, so the free
    // amount in the caps and the total further down are both expected to equal it.
    adapter.videoMemory = 12u << 20;
    std::snprintf(adapter.identifier.szDescription, 512, "%s", "Some Graphics 3");
    DDCAPS caps;
    ASSERT_EQ(directDraw->GetCaps(&caps, nullptr), DD_OK);
    EXPECT_EQ(caps.dwCKeyCaps & DDCKEYCAPS_SRCBLT, 0u);
    EXPECT_EQ(caps.dwVidMemFree, 12u << 20);
    DDCAPS wrong;
    // A size field that is not the structure's own is refused. The call above passed with the size
    // the structure starts out with.
    wrong.dwSize = 100;
    EXPECT_EQ(directDraw->GetCaps(&wrong, nullptr), DDERR_INVALIDPARAMS);
    DDDEVICEIDENTIFIER2 id;
    ASSERT_EQ(directDraw->GetDeviceIdentifier(&id, 0), DD_OK);
    EXPECT_STREQ(id.szDescription, "Some Graphics 3");
    uint32_t total = 0, free = 0, hertz = 0;
    DDSCAPS2 video{DDSCAPS_VIDEOMEMORY};
    ASSERT_EQ(directDraw->GetAvailableVidMem(&video, &total, &free), DD_OK);
    EXPECT_EQ(total, 12u << 20);
    ASSERT_EQ(directDraw->GetMonitorFrequency(&hertz), DD_OK);
    EXPECT_EQ(hertz, 60u);
}

TEST_F(DisplayObject, TheFlipChainNeedsFullScreenAndFlipsItsBuffers)
{
    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = 0x2218;  // primary, flip, complex, 3D device
    desc.dwBackBufferCount = 1;
    TRef<IDirectDrawSurface7> front;
    // The same description succeeds once the exclusive level and a mode are set, so nothing in the
    // description itself is at fault here.
    EXPECT_EQ(directDraw->CreateSurface(&desc, front.out(), nullptr), DDERR_NOEXCLUSIVEMODE);

    ASSERT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
    ASSERT_EQ(directDraw->CreateSurface(&desc, front.out(), nullptr), DD_OK);
    TRef<IDirectDrawSurface7> second;
    // One primary at a time: the refusal depends on the first chain still being held.
    EXPECT_EQ(directDraw->CreateSurface(&desc, second.out(), nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER};
    TRef<IDirectDrawSurface7> back;
    ASSERT_EQ(front->GetAttachedSurface(&backCaps, back.out()), DD_OK);
    DDSURFACEDESC2 backDesc;
    ASSERT_EQ(back->GetSurfaceDesc(&backDesc), DD_OK);
    // The description gave neither width nor height; the chain takes its 640 from the display
    // mode.
    EXPECT_EQ(backDesc.dwWidth, 640u);
    EXPECT_TRUE(backDesc.ddsCaps.dwCaps & DDSCAPS_3DDEVICE);

    // Front is blue and back is red, so an exchange can be seen in both surfaces.
    FillArgb(front.get(), 0xFF0000FF);
    FillArgb(back.get(), 0xFFFF0000);
    uint32_t presents = control().PresentCount();
    // The next two flips answer that drawing still goes on, and the third goes through.
    control().SetStillDrawing(TStillDrawing::Flip, 2);
    EXPECT_EQ(front->Flip(nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(front->Flip(nullptr, 0), DDERR_WASSTILLDRAWING);
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    // The two references stay as they are while the contents change places: front now reads the
    // red painted into back, and back reads the blue.
    EXPECT_EQ(Read(front.get()).At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Read(back.get()).At(0, 0), 0xFF0000FFu);
    EXPECT_GT(control().PresentCount(), presents);
    TArgbImage shown = control().Screenshot();
    EXPECT_EQ(shown.width, 640);
    // The last pixel of a 640 by 480 picture, so the flip has to reach the far corner too.
    EXPECT_EQ(shown.At(639, 479), 0xFFFF0000u);

    // The status query has a count of its own, apart from the one for flips: one busy answer, then
    // done.
    control().SetStillDrawing(TStillDrawing::FlipStatus, 1);
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DD_OK);
    // Five busy answers are asked for, yet a flip that waits succeeds in a single call.
    control().SetStillDrawing(TStillDrawing::Flip, 5);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(back->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
}

TEST(MemoryPresenter, TheWindowShowsThePrimaryUnderItsClientArea)
{
    TWindowSystemFake windows;
    ASSERT_TRUE(windows.RegisterClass("game", 0, [](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; }));
    HWND window = windows.CreateWindow({0, "game", "", 0, 0, 0, 4, 3, 0});
    windows.clientOriginX = 10;
    windows.clientOriginY = 20;
    TSoftGraphicsDevice device(std::make_shared<TMemoryPresenter>(&windows));
    TRef<IDirectDraw7> directDraw;
    ASSERT_EQ(device.DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
    // Only the primary is made here. The second reference starts empty and is filled by
    // CreateSurface further down.
    TRef<IDirectDrawSurface7> primary = MakeWindowedPrimary(directDraw.get(), window), back;
    ASSERT_TRUE(primary);
    DDSURFACEDESC2 primaryDesc;
    ASSERT_EQ(primary->GetSurfaceDesc(&primaryDesc), DD_OK);
    EXPECT_EQ(primaryDesc.dwWidth, 1024u);  // the desktop

    DDSURFACEDESC2 desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 4;
    desc.dwHeight = 3;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    ASSERT_EQ(directDraw->CreateSurface(&desc, back.out(), nullptr), DD_OK);
    DDBLTFX fx;
    fx.dwFillColor = 0xFF00FF00;
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    // A blit to the windowed primary uses desktop coordinates. The client area starts at 10, 20
    // and measures 4 by 3, so right is 10 + 4 = 14 and bottom is 20 + 3 = 23.
    RECT client{10, 20, 14, 23};
    fx.dwDDFX = DDBLTFX_NOTEARING;
    // No flip follows: the blit onto the primary is enough to change what the window shows.
    ASSERT_EQ(primary->Blt(&client, back.get(), nullptr, DDBLT_WAIT | DDBLT_DDFX, &fx), DD_OK);
    TArgbImage shown = device.Control().Screenshot();
    // The picture has the client area's size, not the 1024 pixel width of the primary.
    ASSERT_EQ(shown.width, 4);
    ASSERT_EQ(shown.height, 3);
    for (uint32_t pixel : shown.pixels)
        EXPECT_EQ(pixel, 0xFF00FF00u);
}

// The presenter takes from each row only what differs from the row it
// showed, comparing words of eight bytes: a change of one or two pixels at
// every place of a row (the first, the last, across a word's edge) shows,
// and nothing else moves.
TEST(MemoryPresenter, EachPresentShowsEveryPixelThatChanged)
{
    // The odd width leaves half a word at the end of a row: 37 pixels of 4 bytes are 148 bytes,
    // which is 18 words and one pixel over. The changes go to the second row, so the first one
    // shows whether anything else moves.
    constexpr int kWidth = 37, kHeight = 2;
    TWindowSystemFake windows;
    ASSERT_TRUE(windows.RegisterClass("game", 0, [](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; }));
    HWND window = windows.CreateWindow({0, "game", "", 0, 0, 0, kWidth, kHeight, 0});
    TSoftGraphicsDevice device(std::make_shared<TMemoryPresenter>(&windows));
    TRef<IDirectDraw7> directDraw;
    ASSERT_EQ(device.DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
    TRef<IDirectDrawSurface7> primary = MakeWindowedPrimary(directDraw.get(), window);
    ASSERT_TRUE(primary);
    // A running picture of what the window should show. Changes pile up in it, so a pixel lost in
    // an earlier present would also fail the later comparisons.
    std::vector<uint32_t> expected(size_t(kWidth) * kHeight, 0xFF000000u);
    DDBLTFX fx;
    fx.dwFillColor = 0xFF000000u;
    RECT whole{0, 0, kWidth, kHeight};
    ASSERT_EQ(primary->Blt(&whole, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    uint32_t colour = 0xFF102030u;
    // One pixel has 37 places and two pixels have 36, which makes 73 presents. Two pixels at x = 1
    // fill bytes 4 to 11 of the row and so cross the word's edge at 8.
    for (int width = 1; width <= 2; ++width)
        for (int x = 0; x + width <= kWidth; ++x) {
            // The colour grows with each step, so no blit repeats an earlier one. After 73 steps
            // the red byte has reached 236, so nothing carries into the alpha byte, which stays
            // 0xFF.
            colour += 0x00030507u;
            fx.dwFillColor = colour;
            RECT change{x, 1, x + width, 2};
            ASSERT_EQ(primary->Blt(&change, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
            // Row 1 starts at index 37, so column 36 lands on index 73, the last of the 74 pixels.
            for (int column = x; column < x + width; ++column)
                expected[size_t(kWidth) + size_t(column)] = colour;
            const TArgbImage shown = device.Control().Screenshot();
            ASSERT_EQ(shown.width, kWidth);
            ASSERT_EQ(shown.pixels, expected) << width << " pixels at " << x;
        }
}

}  // namespace
