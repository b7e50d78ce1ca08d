/*
 * Builds and tears down the DirectDraw display, the Direct3D 7 device and its z-buffer. Create
 * locks out the cursor thread, releases the old objects, records the desktop and runs
 * CreateDevice, which stops at the first step it cannot do without. Some failures leave a flag in
 * the context that changes how a later attempt runs. The two Choose functions are enumeration
 * callbacks that write the picked device and z-buffer format back into the context.
 */
#include "win32/display/DXContext.h"

#include "core/base/Log.h"
#include "core/settings/Config.h"
#include "win32/display/DxError.h"
#include "win32/display/DisplayPlatform.h"
#include "win32/display/WindowPlacement.h"

#include <cstring>

namespace {

constexpr char kSource[] = "directx";
// The renderer needs textures of at least this size.
constexpr uint32_t kMinTextureSide = 1024;
// The one adapter whose indexed drawing is expanded into plain lists.
constexpr char kExpandingAdapter[] = "SiS Mirage 3 Graphics";

// Turns a bit count into the flag that ChooseDevice tests against a device's render depths; other
// counts are treated as 32.
uint32_t RenderDepthFlag(uint32_t bits)
{
    switch (bits) {
    case 8:
        return DDBD_8;
    case 16:
        return DDBD_16;
    case 24:
        return DDBD_24;
    default:
        return DDBD_32;
    }
}

// A record as upper-case hexadecimal, two digits a byte in memory order.
template <typename Record> TString HexDump(const Record& record)
{
    // The high half of each byte comes first, so 0x3C gives "3C"; a 32-bit 1 on a little-endian
    // machine gives "01000000".
    static const char kDigits[] = "0123456789ABCDEF";
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    std::string text;
    for (size_t i = 0; i < sizeof record; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return TString(text.c_str());
}

}  // namespace

// Travels through EnumDevices as the untyped context pointer, so it must outlive that call; found
// tells a real choice from an old mDeviceDesc.
struct TDXContext::TDeviceChoice {
    TDXContext& context;
    uint32_t depthFlag = 0;
    bool softwareAllowed = false;
    bool found = false;
};

TDXContext::TDXContext(IDisplayPlatform& platform, IGraphicsDevice& device)
    : mPlatform(platform), mGraphics(device), mDisplay(device, platform.GetWindowSystem()), mMouse(*this)
{
    RecordDesktop();
}

TDXContext::~TDXContext() { Release(); }

void TDXContext::RecordDesktop()
{
    SetDesktopInfo(mGraphics.GetScreenCaps(NUMCOLORS), mGraphics.GetScreenCaps(HORZRES),
                   mGraphics.GetScreenCaps(VERTRES));
}

void TDXContext::SetDesktopInfo(int colours, int width, int height)
{
    mDesktopColours = colours;
    mDesktopWidth = width;
    mDesktopHeight = height;
}

// The device goes before the Direct3D object it came from, and the display mode is restored before
// the display objects are destroyed. Nulling the pointers lets this run repeatedly, as Create and
// the destructor both call it.
void TDXContext::Release()
{
    if (mDevice)
        mDevice->Release();
    if (mDirect3D)
        mDirect3D->Release();
    mDevice = nullptr;
    mDirect3D = nullptr;
    mDisplay.RestoreDisplayMode();
    mDisplay.DestroyObjects();
    mMouse.ForgetPosition();
}

void TDXContext::Clear(uint32_t flags)
{
    if (!mDevice)
        return;
    // No rectangles means the whole target is cleared: colour to 0 and depth to 1.0, the far end.
    // The flags choose which of them is touched.
    HRESULT result = mDevice->Clear(0, nullptr, flags, 0, 1.0f, 0);
    if (FAILED(result))
        ReportDxError(result, kSource);
}

bool TDXContext::Create(HWND window, bool fullScreen, int width, int height, int bitsPerPixel, uint32_t attempt)
{
    // With an external parent the display is windowed, so an earlier finding that windowed mode is
    // impossible is forgotten and tried anew.
    if (mPlatform.GetExternalParent()) {
        fullScreen = false;
        mWindowedImpossible = false;
    }
    // Held to the end, and taken again by the restart at 16 bits: the cursor
    // thread stays away from the surfaces while they are torn down and made.
    TMutexLock lock(mMouseMutex);
    Release();
    // Recorded after Release has restored the display mode, so that the values describe the
    // desktop and not a full-screen mode set earlier.
    RecordDesktop();
    return CreateDevice(window, fullScreen, width, height, bitsPerPixel, attempt);
}

// Expects Create to have released the old objects and taken the lock. Most failures return with
// the parts made so far still in place; the next Create or the destructor releases them.
bool TDXContext::CreateDevice(HWND window, bool fullScreen, int width, int height, int bitsPerPixel, uint32_t attempt)
{
    float scale = 1.0f;
    bool scaling = false;
    mPlatform.GetViewportScale(scale, scaling);
    if (!fullScreen && !scaling && IsWindowLargerThanDesktop(*this, mPlatform.GetWindowSystem(), width, height))
        return false;
    // GetDeviceCaps gives -1 colours for displays deeper than 8 bits, so -1 passes, while a
    // palette of 16 colours or fewer is refused.
    if (mDesktopColours != -1 && mDesktopColours <= 16) {
        mPaletteTooSmall = true;
        return false;
    }
    if (!fullScreen && (IsPaletteDesktop() || mWindowedImpossible))
        return false;

    HRESULT result;
    if (fullScreen) {
        result = mDisplay.CreateFullScreenDisplay(window, width, height, bitsPerPixel, attempt);
    } else {
        // Adding 0.5 rounds to the nearest pixel: a width of 333 at scale 1.5 is 499.5 and becomes
        // 500.
        int backWidth = scaling ? static_cast<int>(width * scale + 0.5f) : width;
        int backHeight = scaling ? static_cast<int>(height * scale + 0.5f) : height;
        result = mDisplay.CreateWindowedDisplay(window, mClipperWindow, backWidth, backHeight, mBackBufferInVideoMemory,
                                                attempt);
        // Later windowed attempts then give up early, before asking for the surfaces again.
        if (result == DDERR_OUTOFVIDEOMEMORY)
            mWindowedImpossible = true;
    }
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return false;
    }
    IDirectDraw7* directDraw = GetDirectDraw();
    mDisplayMode = DDSURFACEDESC2();
    directDraw->GetDisplayMode(&mDisplayMode);
    result = directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&mDirect3D));
    if (FAILED(result)) {
        ReportDxError(result, kSource);
        return false;
    }

    mHardware = false;
    // Software devices are accepted only while the viewport is scaled; the depth flag comes from
    // the display mode just read.
    TDeviceChoice choice{*this, RenderDepthFlag(mDisplayMode.ddpfPixelFormat.dwRGBBitCount), scaling};
    mDirect3D->EnumDevices(&TDXContext::ChooseDevice, &choice);
    if (!choice.found || (!mHardware && !scaling)) {
        TraceLog("TDXContext::Create failed! Could not find a hardware renderer.");
        return false;
    }
    mZBufferFormat = DDPIXELFORMAT();
    mDirect3D->EnumZBufferFormats(mDeviceDesc.deviceGUID, &TDXContext::ChooseZBuffer, this);

    // The z-buffer takes the back buffer's size, which viewport scaling and
    // full screen decide.
    DDSURFACEDESC2 back;
    GetBackBuffer()->GetSurfaceDesc(&back);
    // The z-buffer goes where the chosen rasterizer works: video memory for hardware, system
    // memory for software.
    DDSCAPS2 zCaps{DDSCAPS_ZBUFFER | (mHardware ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY)};
    std::unique_ptr<CSurface> zBuffer;
    result = mDisplay.CreateSurface(zBuffer, static_cast<int>(back.dwWidth), static_cast<int>(back.dwHeight),
                                    &mZBufferFormat, &zCaps);
    if (FAILED(result)) {
        if (!fullScreen && result == DDERR_OUTOFVIDEOMEMORY)
            mWindowedImpossible = true;
        ReportDxError(result, kSource);
        return false;
    }
    result = GetBackBuffer()->AddAttachedSurface(zBuffer->Get());
    if (FAILED(result))
        ReportDxError(result, kSource);
    zBuffer.reset();  // the attachment keeps it

    // The z-buffer has to be attached to the back buffer before this call. Two of the errors are
    // kept as flags instead of being reported; mBackBufferInVideoMemory is passed on by the next
    // windowed attempt.
    result = mDirect3D->CreateDevice(mDeviceDesc.deviceGUID, GetBackBuffer(), &mDevice);
    if (FAILED(result)) {
        if (result == D3DERR_SURFACENOTINVIDMEM)
            mBackBufferInVideoMemory = true;
        else if (result == DDERR_NOPALETTEATTACHED)
            mWindowedNeedsPalette = true;
        else
            ReportDxError(result, kSource);
        return false;
    }
    mMouse.ResetMouseState();

    D3DDEVICEDESC7 deviceCaps;
    mDevice->GetCaps(&deviceCaps);
    if (deviceCaps.dwMaxTextureWidth < kMinTextureSide || deviceCaps.dwMaxTextureHeight < kMinTextureSide) {
        TraceLog("TDXContext::Create - context does not support 1024x1024 textures! Failing!");
        Release();
        return false;
    }
    DDCAPS caps;
    if (SUCCEEDED(directDraw->GetCaps(&caps, nullptr)))
        mColourKeyBlits = (caps.dwCKeyCaps & DDCKEYCAPS_SRCBLT) != 0;
    DDDEVICEIDENTIFIER2 identifier;
    if (SUCCEEDED(directDraw->GetDeviceIdentifier(&identifier, 0)))
        ReportDevice(identifier);

    // This test needs ReportDevice to have run, since that sets mExpandIndexedDrawing. The restart
    // asks for 16 bits, which fails the "> 16" test, so it happens at most once per call.
    if (IsEnabled("largevramusage") && mExpandIndexedDrawing && mPlatform.IsWindowsVistaOrLater() &&
        !mPlatform.GetOptions().externalHost && !scaling && bitsPerPixel > 16) {
        mSixteenBitMode = true;
        // The nested Create locks mMouseMutex again on the same thread, so that mutex must stay
        // recursive.
        return Create(window, fullScreen, width, height, 16, attempt);
    }
    mDeviceReport += TString("DDCAPS: ") + HexDump(caps) + "\n";
    mDeviceReport += TString("D3DDESC: ") + HexDump(mDeviceDesc) + "\n";
    return true;
}

void TDXContext::ReportDevice(const DDDEVICEIDENTIFIER2& id)
{
    const GUID& guid = id.guidDeviceIdentifier;
    // The last eight bytes of the GUID are copied into two words for printing, which avoids
    // reading a byte array through a wider pointer.
    uint32_t words[2] = {};
    std::memcpy(words, guid.Data4, sizeof words);
    TString text = TString::Format(
        "Device identifier:  \n  Driver: '%s'\n  Description: '%s'\n  Version: %x:%x\n  Vendor ID: %x (%d)\n  Device "
        "ID: %x (%d)\n  SubSys:  : %x (%d)\n  Revision:  %x (%d)\n  GUID:      %x:%x:%x:%x\n",
        id.szDriver, id.szDescription, static_cast<unsigned>(id.liDriverVersion >> 32),
        static_cast<unsigned>(id.liDriverVersion), id.dwVendorId, id.dwVendorId, id.dwDeviceId, id.dwDeviceId,
        id.dwSubSysId, id.dwSubSysId, id.dwRevision, id.dwRevision, guid.Data1,
        static_cast<unsigned>(guid.Data2 | guid.Data3 << 16), words[0], words[1]);
    TraceLog("%s", text.CStr());
    mDeviceReport += text;
    // Adapters whose drivers draw some lists wrongly.
    TString description = id.szDescription;
    // "Intel" may stand anywhere in the description, while the other adapter must match exactly.
    // The setting makes TD3DRenderDisplay::DrawVertices send plain lists as indexed ones.
    if (description.Find("Intel") >= 0)
        SetConfig("brokenindexedverts", "1");
    if (description == kExpandingAdapter)
        mExpandIndexedDrawing = true;
}

// A device must render at the display's depth and shade RGB colours smoothly. Each match
// overwrites the one before, so unless a transforming hardware device ends the search, the last
// match stays. Returning D3DENUMRET_OK only means "go on".
HRESULT TDXContext::ChooseDevice(char*, char*, D3DDEVICEDESC7* desc, void* context)
{
    auto& choice = *static_cast<TDeviceChoice*>(context);
    bool hardware = (desc->dwDevCaps & D3DDEVCAPS_HWRASTERIZATION) != 0;
    if (!hardware && !choice.softwareAllowed)
        return D3DENUMRET_OK;
    if (!(desc->dwDeviceRenderBitDepth & choice.depthFlag) ||
        !(desc->dpcTriCaps.dwShadeCaps & D3DPSHADECAPS_COLORGOURAUDRGB))
        return D3DENUMRET_OK;
    choice.context.mDeviceDesc = *desc;
    choice.context.mHardware = hardware;
    choice.found = true;
    // A hardware device that also transforms and lights wins at once.
    return hardware && (desc->dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? D3DENUMRET_CANCEL : D3DENUMRET_OK;
}

HRESULT TDXContext::ChooseZBuffer(DDPIXELFORMAT* format, void* context)
{
    // The exact comparison turns down formats with further flags, such as a stencil part. The
    // first format of 16 bits or more ends the search, so a deeper one listed later is not
    // considered.
    if (format->dwFlags != DDPF_ZBUFFER || format->dwZBufferBitDepth < 16)
        return D3DENUMRET_OK;
    static_cast<TDXContext*>(context)->mZBufferFormat = *format;
    return D3DENUMRET_CANCEL;
}
