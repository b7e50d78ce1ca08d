// The Direct3D context: the device chosen from the adapter's list, the
// z-buffer, the limits that refuse a device, the flags that steer the next
// attempt, the adapter's settings and the device report.

#include "core/settings/Config.h"
#include "tests/support/DisplayFixture.h"

namespace {

// Calls the context's Create directly, so a refusal comes back as false without the display
// state's fallbacks. The tests shape the simulated adapter or make one DirectDraw or Direct3D call
// fail, then create a device. They judge the result by the chosen device's GUID, the recorded
// calls, the log and the context's flags. Several create twice on one context, because a refusal
// is remembered and changes what the next attempt does.
class DeviceCreation : public DisplayFixture {
protected:
    // The base fixture comes first and the display is opened before the call log is switched on,
    // so the log starts with the test's own work.
    void SetUp() override
    {
        DisplayFixture::SetUp();
        OpenDisplay();
        Control().SetCallLog(true);
    }
    bool Create(bool fullScreen, int bits = 32)
    {
        return data->GetContext().Create(main, fullScreen, 800, 600, bits, TPlatformData::kCreateAlways);
    }
    // The defaults describe an acceptable device, with Gouraud shading and both 16 and 32 bits, so
    // a test spoils just the property it is about.
    TSoft3DDevice Device(const char* name, uint32_t caps, uint32_t shading = D3DPSHADECAPS_COLORGOURAUDRGB)
    {
        TSoft3DDevice device;
        device.name = name;
        device.description = name;
        device.desc.dwDevCaps = caps;
        device.desc.dpcTriCaps.dwShadeCaps = shading;
        device.desc.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
        // The GUID depends on the name alone. Building a device again with the same name and other
        // capabilities gives the same GUID, which is how the tests recognise the chosen one.
        device.desc.deviceGUID = GUID{static_cast<uint32_t>(std::hash<std::string>()(name)), 0, 0, {}};
        return device;
    }
    TDXContext& Context() { return data->GetContext(); }
};

constexpr uint32_t kHardware = D3DDEVCAPS_HWRASTERIZATION;
constexpr uint32_t kTransforming = D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_HWTRANSFORMANDLIGHT;

TEST_F(DeviceCreation, AHardwareDeviceThatTransformsWinsElseTheLastHardwareOne)
{
    struct TCase {
        std::vector<std::pair<const char*, uint32_t>> devices;
        const char* chosen;  // null: none is good enough
    };
    // The first two rows swap the order to show that a transforming device wins from either end of
    // the list. With two plain hardware devices the later one wins, and software alone is refused.
    const TCase cases[] = {
        {{{"software", 0}, {"plain", kHardware}, {"transforming", kTransforming}}, "transforming"},
        {{{"transforming", kTransforming}, {"plain", kHardware}}, "transforming"},
        {{{"plain", kHardware}, {"other plain", kHardware}}, "other plain"},
        {{{"software", 0}}, nullptr},
    };
    for (const TCase& c : cases) {
        // The list is replaced for every row, while the context is the same one throughout and has
        // to choose afresh.
        Control().Adapter().devices.clear();
        for (auto [name, caps] : c.devices)
            Control().Adapter().devices.push_back(Device(name, caps));
        bool made = Create(false);
        EXPECT_EQ(made, c.chosen != nullptr) << c.devices.size();
        if (c.chosen) {
            EXPECT_EQ(Context().GetDeviceDesc().deviceGUID, Device(c.chosen, 0).desc.deviceGUID) << c.chosen;
        }
    }
    // The last row, with software alone, is the one that leaves nothing to choose.
    EXPECT_TRUE(Logged("TDXContext::Create failed! Could not find a hardware renderer."));
}

TEST_F(DeviceCreation, ADeviceThatCannotShadeOrDrawAtTheDesktopsDepthIsPassedOver)
{
    // The first device would win by its capabilities, since it transforms, but it has no shading
    // flag, so the choice falls to the plain one.
    Control().Adapter().devices = {Device("flat", kTransforming, 0), Device("good", kHardware)};
    Control().Adapter().devices[0].desc.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
    ASSERT_TRUE(Create(false));
    EXPECT_EQ(Context().GetDeviceDesc().deviceGUID, Device("good", 0).desc.deviceGUID);

    // The sole device in the list, so passing it over makes the whole creation fail.
    Control().Adapter().devices = {Device("sixteen only", kTransforming)};
    Control().Adapter().devices[0].desc.dwDeviceRenderBitDepth = DDBD_16;
    EXPECT_FALSE(Create(false));  // the desktop has 32 bits
}

TEST_F(DeviceCreation, TheZBufferIsThePlainOneInVideoMemoryAttachedToTheBackBuffer)
{
    ASSERT_TRUE(Create(false));
    // The listed formats are 24 + 8 stencil, then 16: the plain 16-bit one.
    bool found = false;
    // The arguments are compared as one exact string, so a change of size, placement or depth in
    // the request fails the test.
    for (const TCallRecord& call : Control().Calls())
        if (call.method == "IDirectDraw7::CreateSurface" && call.args == "4103 800 600 147456 0 1024 16 0")
            found = true;
    EXPECT_TRUE(found);
    DDSCAPS2 zCaps{DDSCAPS_ZBUFFER};
    IDirectDrawSurface7* zBuffer = nullptr;
    // Asking the back buffer for the surface proves the attachment, which the creation call alone
    // does not show.
    ASSERT_EQ(Context().GetBackBuffer()->GetAttachedSurface(&zCaps, &zBuffer), DD_OK);
    // GetAttachedSurface added a reference for the caller, which has to be given back.
    zBuffer->Release();
}

TEST_F(DeviceCreation, ADeviceWithSmallTexturesIsRefusedAndReleased)
{
    // Lowering the height alone is enough: 512 is below the required 1024 whatever the width
    // allows.
    Control().Adapter().textures.maxHeight = 512;
    EXPECT_FALSE(Create(false));
    EXPECT_TRUE(Logged("TDXContext::Create - context does not support 1024x1024 textures! Failing!"));
    // The refusal comes after the objects were made, so both pointers must be cleared again.
    EXPECT_EQ(Context().GetDevice(), nullptr);
    EXPECT_EQ(Context().GetDirectDraw(), nullptr);
}

TEST_F(DeviceCreation, PaletteDesktopsRefuseWindowsAndTheSmallestEverything)
{
    // At 8 bits a window is refused but full screen works, since it sets its own mode. At 4 bits
    // full screen fails as well, and only then is the palette reported as too small.
    SetDesktop(1024, 768, 8);
    EXPECT_FALSE(Create(false));
    EXPECT_TRUE(Create(true));
    EXPECT_FALSE(Context().IsPaletteTooSmall());

    SetDesktop(1024, 768, 4);
    EXPECT_FALSE(Create(true));
    EXPECT_TRUE(Context().IsPaletteTooSmall());
}

TEST_F(DeviceCreation, ADeviceThatWantsAPaletteKeepsLaterWindowsAway)
{
    // One failure is injected, so the second windowed attempt would succeed if the context had not
    // remembered the first answer.
    Control().FailCall("IDirect3D7::CreateDevice", 1, DDERR_NOPALETTEATTACHED);
    EXPECT_FALSE(Create(false));
    // The desktop is read again at every creation; the refusal stays.
    int made = Control().CountCalls("DirectDrawCreateEx");
    EXPECT_FALSE(Create(false));
    // An unchanged count shows that the second refusal came before DirectDraw was even created.
    EXPECT_EQ(Control().CountCalls("DirectDrawCreateEx"), made);
    EXPECT_TRUE(Create(true));
}

TEST_F(DeviceCreation, ABackBufferOutsideVideoMemoryIsAskedInItNextTime)
{
    Control().FailCall("IDirect3D7::CreateDevice", 1, D3DERR_SURFACENOTINVIDMEM);
    EXPECT_FALSE(Create(false));
    // Drops the first attempt's calls, so that a match below can come only from the second.
    Control().ClearCalls();
    EXPECT_TRUE(Create(false));
    bool inVideoMemory = false;
    for (const TCallRecord& call : Control().Calls())
        inVideoMemory |= call.method == "IDirectDraw7::CreateSurface" && call.args == "7 800 600 24640 0 0 0 0";
    EXPECT_TRUE(inVideoMemory);
}

TEST_F(DeviceCreation, AWindowThatRanOutOfVideoMemoryIsNotTriedAgain)
{
    // As with the palette, a single failure has a lasting effect: windows are refused before
    // DirectDraw is created, while full screen stays open.
    Control().FailCall("IDirectDraw7::CreateSurface", 1, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_FALSE(Create(false));
    EXPECT_TRUE(Context().IsWindowedImpossible());
    int made = Control().CountCalls("DirectDrawCreateEx");
    EXPECT_FALSE(Create(false));
    EXPECT_EQ(Control().CountCalls("DirectDrawCreateEx"), made);
    EXPECT_TRUE(Create(true));
}

TEST_F(DeviceCreation, AdapterDescriptionsBecomeSettings)
{
    struct TCase {
        const char* description;
        bool brokenIndexedVerts;
        bool expands;
    };
    // The third description differs from the second by a trailing space and must not match, so
    // that name is compared exactly.
    for (const TCase& c :
         {TCase{"Mobile Intel(R) 945 Express", true, false}, TCase{"SiS Mirage 3 Graphics", false, true},
          TCase{"SiS Mirage 3 Graphics ", false, false}, TCase{"Soft Display Adapter", false, false}}) {
        // A setting written for one description would otherwise still be there for the next.
        ClearConfig();
        auto* id = &Control().Adapter().identifier;
        std::snprintf(id->szDescription, sizeof id->szDescription, "%s", c.description);
        // A context of its own for each description, so that no flag carries over from the row
        // before.
        TDXContext context(*impl, device);
        ASSERT_TRUE(context.Create(main, false, 800, 600, 32, 1)) << c.description;
        EXPECT_EQ(IsEnabled("brokenindexedverts"), c.brokenIndexedVerts) << c.description;
        EXPECT_EQ(context.ExpandsIndexedDrawing(), c.expands) << c.description;
    }
}

TEST_F(DeviceCreation, TheReportNamesTheDeviceAndDumpsItsRecords)
{
    ASSERT_TRUE(Create(false));
    std::string report = Context().GetDeviceReport().CStr();
    // Compares the readable part up to the raw dumps. Identifiers appear in hexadecimal and then
    // in decimal: 5346 is 21318.
    EXPECT_EQ(report.substr(0, report.find("DDCAPS: ")),
              "Device identifier:  \n  Driver: 'softdisplay'\n  Description: 'Soft Display Adapter'\n"
              "  Version: 7:1\n  Vendor ID: 5346 (21318)\n  Device ID: 7 (7)\n  SubSys:  : 0 (0)\n"
              "  Revision:  0 (0)\n  GUID:      50534654:74456:4030201:8070605\n");
    EXPECT_TRUE(Logged("  Description: 'Soft Display Adapter'"));
    // The dump is in memory order, low byte first: 380 is 0x17C and appears as 7C010000.
    size_t caps = report.find("DDCAPS: 7C010000");  // the record's size, 380, comes first
    size_t desc = report.find("\nD3DDESC: ");
    ASSERT_NE(caps, std::string::npos);
    ASSERT_NE(desc, std::string::npos);
    // The 8 is the length of the label "DDCAPS: ". Each byte takes two digits, so 380 bytes give
    // 760 characters before the next label.
    EXPECT_EQ(desc - caps - 8, 2 * sizeof(DDCAPS));
    // The dumps use capital hexadecimal digits; a small a to f after this point would mean the
    // format changed.
    EXPECT_EQ(report.find_first_of("abcdef", caps), std::string::npos);
}

TEST_F(DeviceCreation, TheSixteenBitRestartLeavesTheMouseMutexFree)
{
    // The setting and the adapter's name must both be in place before Create, which asks for 32
    // bits by the helper's default and still ends in a 16-bit mode.
    SetConfig("largevramusage", "1");
    std::snprintf(Control().Adapter().identifier.szDescription, 512, "SiS Mirage 3 Graphics");
    ASSERT_TRUE(Create(true));
    EXPECT_TRUE(Context().IsSixteenBitMode());
    EXPECT_EQ(Context().GetDisplayMode().ddpfPixelFormat.dwRGBBitCount, 16u);
    // Creation ran more than once inside that one call, so a lock kept by the abandoned pass would
    // show here.
    EXPECT_TRUE(MouseMutexFree());
}

}  // namespace
