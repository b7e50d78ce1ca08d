// Copies of a drawn target back into a texture at every depth the display
// can have, the switch of the device's render target, and the pixel-offset
// probe's runs.

#include "host/graphics/device/CallGate.h"
#include "tests/support/SoftRenderFixture.h"
#include "win32/display/PixelOffsetProbe.h"
#include "win32/display/RenderTargetCopy.h"

#include <cstring>

namespace {

struct TLayout {
    const char* name;
    uint32_t bits, red, green, blue;
};

constexpr TLayout kRgb565{"565", 16, 0xF800, 0x07E0, 0x001F};
constexpr TLayout kRgb555{"555", 16, 0x7C00, 0x03E0, 0x001F};
constexpr TLayout kRgb888{"888", 24, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr TLayout kXrgb8888{"x888", 32, 0xFF0000, 0x00FF00, 0x0000FF};

class RenderTargetCopy : public SoftRenderFixture {
protected:
    void SetUp() override
    {
        SoftRenderFixture::SetUp();
        StartRenderer(160, 120);
    }
    // A 4 x 4 target surface of the layout, zero but for one pixel.
    IDirectDrawSurface7* Target(const TLayout& layout, int x, int y, uint32_t pixel, uint32_t caps = 0)
    {
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
        desc.dwWidth = desc.dwHeight = 4;
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = layout.bits;
        desc.ddpfPixelFormat.dwRBitMask = layout.red;
        desc.ddpfPixelFormat.dwGBitMask = layout.green;
        desc.ddpfPixelFormat.dwBBitMask = layout.blue;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | caps;
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(data->GetDirectDraw()->CreateSurface(&desc, &surface, nullptr), DD_OK) << layout.name;
        if (!surface)
            return nullptr;
        mSurfaces.emplace_back(surface);
        DDSURFACEDESC2 locked;
        EXPECT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        auto* bytes = static_cast<uint8_t*>(locked.lpSurface);
        for (int row = 0; row < 4; ++row)
            std::memset(bytes + row * locked.lPitch, 0, size_t(4 * layout.bits / 8));
        std::memcpy(bytes + y * locked.lPitch + x * int(layout.bits / 8), &pixel, layout.bits / 8);
        surface->Unlock(nullptr);
        return surface;
    }
    void TearDown() override
    {
        for (IDirectDrawSurface7* surface : mSurfaces)
            surface->Release();
        mSurfaces.clear();
        SoftRenderFixture::TearDown();
    }

private:
    std::vector<IDirectDrawSurface7*> mSurfaces;
};

TEST_F(RenderTargetCopy, PixelByPixelEachDepthBecomesOpaqueEightBitChannels)
{
    struct TCase {
        TLayout layout;
        uint32_t pixel, texel;
    };
    const TCase cases[] = {
        // Blue (p & 0x1F) << 3, green (p & 0x7E0) >> 3, red (p & 0xF800) >> 8.
        {kRgb565, 0x1234, 0xFF1044A0}, {kRgb565, 0xFFFF, 0xFFF8FCF8},   {kRgb555, 0x7FFF, 0xFFF8F8F8},
        {kRgb555, 0x4210, 0xFF808080}, {kRgb888, 0x123456, 0xFF123456}, {kXrgb8888, 0x00ABCDEF, 0xFFABCDEF},
    };
    // Without device contexts the copy locks both.
    Control().FailCall("IDirectDrawSurface7::GetDC", 1, DDERR_GENERIC, TCallGate::kEveryCall);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.layout.name);
        TTexturePtr texture = MakeTexture(4, 4, 0x11223344);
        // The rectangle's corner is taken in both pictures.
        CopyTargetToTexture(Target(c.layout, 2, 1, c.pixel), TRect(2, 1, 4, 4), texture);
        const TArgbImage texels = Pixels(texture);
        EXPECT_EQ(texels.At(2, 1), c.texel);
        EXPECT_EQ(texels.At(3, 1), 0xFF000000u);
        EXPECT_EQ(texels.At(1, 1), 0x11223344u);  // outside the rectangle
    }
}

TEST_F(RenderTargetCopy, ARectangleLargerThanTheTextureCopiesOnlyTheTexture)
{
    for (bool deviceContexts : {true, false}) {
        SCOPED_TRACE(deviceContexts ? "device contexts" : "locks");
        if (!deviceContexts)
            Control().FailCall("IDirectDrawSurface7::GetDC", 1, DDERR_GENERIC, TCallGate::kEveryCall);
        TTexturePtr texture = MakeTexture(2, 2, 0);
        CopyTargetToTexture(Target(kXrgb8888, 1, 1, 0x00C08040), TRect(0, 0, 4, 4), texture);
        const TArgbImage texels = Pixels(texture);
        EXPECT_EQ(texels.At(1, 1) & 0x00FFFFFF, 0x00C08040u);
        EXPECT_EQ(texels.At(0, 0) & 0x00FFFFFF, 0u);
    }
}

TEST_F(RenderTargetCopy, TheMaskGoesIntoTheAlphaOfTexturesThatHaveIt)
{
    struct TCase {
        TLayout layout;
        uint32_t pixel;
        uint8_t alpha;
    };
    // 32 bits: the lowest byte; narrower targets: the red channel.
    for (const TCase& c :
         {TCase{kXrgb8888, 0x00C0C0C0, 0xC0}, TCase{kRgb565, 0x8410, 0x80}, TCase{kRgb888, 0x404040, 0x40}}) {
        SCOPED_TRACE(c.layout.name);
        TTexturePtr texture = MakeTexture(4, 4, 0x003050F0);
        CopyTargetAlphaToTexture(Target(c.layout, 1, 2, c.pixel), texture);
        const TArgbImage texels = Pixels(texture);
        EXPECT_EQ(texels.At(1, 2), uint32_t(c.alpha) << 24 | 0x3050F0);
        EXPECT_EQ(texels.At(0, 0), 0x003050F0u);
    }
    TTexturePtr opaque = MakeTexture(4, 4, 0x003050F0);
    opaque->SetFlags(0);
    CopyTargetAlphaToTexture(Target(kXrgb8888, 0, 0, 0x00FFFFFF), opaque);
    MakeTextureOpaque(opaque);
    EXPECT_EQ(Pixels(opaque).At(0, 0), 0x003050F0u);
    opaque->SetFlags(TTexture::kAlpha);
    MakeTextureOpaque(opaque);
    EXPECT_EQ(Pixels(opaque).At(3, 3), 0xFF3050F0u);
}

TEST_F(RenderTargetCopy, SwitchingTheDevicesTargetFitsTheDisplayToItAndBack)
{
    IDirectDrawSurface7* screen = data->GetScreenTarget();
    IDirectDrawSurface7* surface = Target(kXrgb8888, 0, 0, 0, DDSCAPS_3DDEVICE);
    ASSERT_TRUE(SetRenderTargetSurface(*data, screen, surface));
    EXPECT_EQ(data->GetDisplayRect(), TRect(0, 0, 4, 4));
    ASSERT_TRUE(SetRenderTargetSurface(*data, surface, screen));
    EXPECT_EQ(data->GetDisplayRect(), TRect(0, 0, 160, 120));
    EXPECT_TRUE(SetRenderTargetSurface(*data, screen, screen));
}

TEST_F(RenderTargetCopy, ARefusedSixteenBitTargetIsRememberedAndMarksTheDisplayBroken)
{
    Control().Adapter().refuses16BitRenderTargets = true;
    IDirectDrawSurface7* screen = data->GetScreenTarget();
    IDirectDrawSurface7* surface = Target(kRgb565, 0, 0, 0, DDSCAPS_3DDEVICE);
    // The device kept its target: nothing to switch back.
    EXPECT_FALSE(SetRenderTargetSurface(*data, screen, surface));
    EXPECT_EQ(data->GetDisplayRect(), TRect(0, 0, 160, 120));
    EXPECT_TRUE(Logged("Failed to SetRenderTarget with bit depth 16"));
    EXPECT_TRUE(data->GetContext().DoSixteenBitTargetsFail());
    EXPECT_FALSE(data->IsReady());
}

TEST_F(RenderTargetCopy, TheProbeKeepsTheFirstOffsetThatLandsOnWholePixels)
{
    TRenderStates& states = data->GetRenderStates();
    // The soft device samples pixels at their corners, as the probe found.
    EXPECT_FLOAT_EQ(states.GetPixelOffset(), -0.5f);
    // A device that draws nothing matches no offset: -0.5 all the same.
    ASSERT_TRUE(DrawFrame([this] {
        Renderer().SetBlendMode(TRenderer::kBlendOpaque);
        DrawFan(Quad(0, 0, 160, 120, 0xFFFFFFFF));
    }));
    states.SetPixelOffset(0.2f);
    Control().FailCall("IDirect3DDevice7::DrawPrimitive", 1, DDERR_GENERIC, TCallGate::kEveryCall);
    EXPECT_TRUE(RunPixelOffsetProbe(*data));
    EXPECT_FLOAT_EQ(states.GetPixelOffset(), -0.5f);
}

class PixelOffsetProbe : public SoftRenderFixture {};

TEST_F(PixelOffsetProbe, RunsOnceButAgainAfterItsTargetCouldNotBegin)
{
    OpenDisplay();
    Control().SetCallLog(true);
    // Frames of the display itself begin no scene. The first display mode
    // calibrates the vector drawer (one scene), then probes (another).
    Control().FailCall("IDirect3DDevice7::BeginScene", 2, DDERR_GENERIC);
    ASSERT_TRUE(platform->SetDisplayMode(160, 120, false));
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::BeginScene"), 2);
    ASSERT_TRUE(platform->SetDisplayMode(160, 120, false));
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::BeginScene"), 3);
    ASSERT_TRUE(platform->SetDisplayMode(160, 120, false));
    EXPECT_EQ(Control().CountCalls("IDirect3DDevice7::BeginScene"), 3);
}

TEST_F(PixelOffsetProbe, LeavesTheScreenBlack)
{
    // Of what was drawn on the screen's target at the first display mode
    // (the probe's trial cells, the vector drawer's calibration runs)
    // nothing is left.
    StartRenderer(160, 120);
    const TArgbImage screen = Frame();
    ASSERT_EQ(screen.pixels.size(), size_t(160 * 120));
    for (uint32_t pixel : screen.pixels)
        ASSERT_EQ(pixel & 0x00FFFFFFu, 0u);
}

}  // namespace
