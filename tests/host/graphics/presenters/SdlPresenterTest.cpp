// The SDL presenter: a frame blitted to the primary surface at the window's
// client area reaches the SDL window. Headless on SDL's dummy driver, and
// once in a real window under a virtual X server (the test registered as
// soft_device_real_window sets TW_REAL_WINDOW=1), where the window's pixels
// are read back from the X server and saved as real_window.png.

#include "host/graphics/api/D3DX.h"
#include "host/graphics/device/SdlDesktop.h"
#include "host/graphics/presenters/SdlPresenter.h"
#include "host/window/ManagedWindow.h"
#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/host/graphics/support/RenderFixture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

LRESULT Proc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

constexpr int kWidth = 320, kHeight = 240;

class SdlPresenter : public ::testing::Test {
protected:
    void Open(const char* driver)
    {
        setenv("SDL_VIDEODRIVER", driver, 1);
        unsetenv("TARNWICK_AUTOCLOSE_MS");
        windows = TSdlWindowSystem::Create();
        ASSERT_NE(windows, nullptr);
        ASSERT_TRUE(windows->RegisterClass("game", 0, &Proc));
        window = windows->CreateWindow({0, "game", "Soft device", WS_MAIN_WINDOW, 0, 0, kWidth, kHeight, 0});
        ASSERT_NE(window, 0u);
        windows->ShowWindow(window, SW_SHOWNORMAL);
        Pump(300);
        device = std::make_unique<TSoftGraphicsDevice>(std::make_shared<TSdlPresenter>(*windows));
        UseSdlDesktop(device->Control().Config());
    }
    void TearDown() override
    {
        frame.Reset();
        primary.Reset();
        device.reset();
        if (windows && window)
            windows->DestroyWindow(window);
        windows.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    void Pump(uint32_t milliseconds)
    {
        uint32_t end = SDL_GetTicks() + milliseconds;
        while (SDL_GetTicks() < end) {
            TMsg msg;
            if (windows->PeekMessage(msg, 0, 0, 0, true))
                windows->DispatchMessage(msg);
            else
                windows->WaitMessage(5);
        }
    }
    // Builds a windowed display, draws one frame and presents it.
    void DrawAndPresent()
    {
        TRef<IDirectDraw7> directDraw;
        ASSERT_EQ(device->DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
        primary = MakeWindowedPrimary(directDraw.get(), window);
        ASSERT_TRUE(primary);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = kWidth;
        desc.dwHeight = kHeight;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
        ASSERT_EQ(directDraw->CreateSurface(&desc, frame.out(), nullptr), DD_OK);
        void* d3d = nullptr;
        ASSERT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
        TRef<IDirect3D7> direct3D(static_cast<IDirect3D7*>(d3d));
        TRef<IDirect3DDevice7> device3d;
        ASSERT_EQ(direct3D->CreateDevice(IID_IDirect3DHALDevice, frame.get(), device3d.out()), D3D_OK);

        // A shaded background, a textured and blended card, and a line fan.
        device3d->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        device3d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        ASSERT_EQ(device3d->BeginScene(), D3D_OK);
        float w = kWidth, h = kHeight;
        D3DTLVERTEX background[] = {Vertex(0, 0, 0xFF203060), Vertex(w, 0, 0xFF204080), Vertex(w, h, 0xFF601030),
                                    Vertex(0, h, 0xFF102040)};
        ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, background, 4, 0), D3D_OK);
        uint32_t tw = 8, th = 8, flags = D3DX_TEXTURE_NOMIPMAP;
        D3DX_SURFACEFORMAT format = D3DX_SF_A8R8G8B8;
        TRef<IDirectDrawSurface7> texture;
        ASSERT_EQ(D3DXCreateTexture(device3d.get(), &flags, &tw, &th, &format, nullptr, texture.out(), nullptr), S_OK);
        std::vector<uint32_t> checker;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                checker.push_back((x + y) % 2 ? 0xE0F0C040 : 0xE040A0F0);
        ASSERT_EQ(D3DXLoadTextureFromMemory(device3d.get(), texture.get(), 0, checker.data(), nullptr, D3DX_SF_A8R8G8B8,
                                            0, nullptr, D3DX_FT_POINT),
                  S_OK);
        device3d->SetTexture(0, texture.get());
        device3d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        device3d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        device3d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device3d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device3d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        D3DTLVERTEX card[] = {Vertex(60, 30, 0xFFFFFFFF, 0, 0), Vertex(250, 50, 0xFFFFFFFF, 1, 0),
                              Vertex(230, 200, 0xFFFFFFFF, 1, 1), Vertex(40, 180, 0xFFFFFFFF, 0, 1)};
        ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, card, 4, 0), D3D_OK);
        device3d->SetTexture(0, nullptr);
        std::vector<D3DTLVERTEX> lines;
        for (int i = 0; i < 16; ++i) {
            lines.push_back(Vertex(300, 220, 0xFFFFFFFF));
            lines.push_back(Vertex(float(20 * i), 10, 0xFFFF8000));
        }
        ASSERT_EQ(device3d->DrawPrimitive(D3DPT_LINELIST, D3DFVF_TLVERTEX, lines.data(), 32, 0), D3D_OK);
        ASSERT_EQ(device3d->EndScene(), D3D_OK);
        Present();
    }
    // The frame onto the primary at the window's client area.
    void Present()
    {
        int x = 0, y = 0;
        ASSERT_TRUE(windows->ClientToScreen(window, x, y));
        RECT client{x, y, x + kWidth, y + kHeight};
        DDBLTFX fx;
        fx.dwDDFX = DDBLTFX_NOTEARING;
        ASSERT_EQ(primary->Blt(&client, frame.get(), nullptr, DDBLT_WAIT | DDBLT_DDFX, &fx), DD_OK);
    }
    // The colour (0xRRGGBB) of the window surface's pixel.
    uint32_t Shown(int x, int y)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(windows->GetSdlWindow(window));
        if (!surface || x >= surface->w || y >= surface->h)
            return 0xFFFFFFFF;
        SDL_LockSurface(surface);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }

    std::unique_ptr<TSdlWindowSystem> windows;
    HWND window = 0;
    std::unique_ptr<TSoftGraphicsDevice> device;
    TRef<IDirectDrawSurface7> primary;
    TRef<IDirectDrawSurface7> frame;
};

TEST_F(SdlPresenter, AFrameReachesTheSdlWindowSurface)
{
    Open("dummy");
    DrawAndPresent();
    TArgbImage drawn = device->Control().ReadPixels(frame.get());
    EXPECT_EQ(device->Control().Screenshot().pixels, drawn.pixels);
    SDL_Surface* surface = SDL_GetWindowSurface(windows->GetSdlWindow(window));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, kWidth);
    SDL_LockSurface(surface);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<uint32_t*>(surface->pixels)[120 * surface->pitch / 4 + 150], surface->format, &r, &g, &b);
    SDL_UnlockSurface(surface);
    uint32_t expected = drawn.At(150, 120);
    EXPECT_EQ((uint32_t(r) << 16 | uint32_t(g) << 8 | b), expected & 0xFFFFFF);
}

// The start makes the window's surface while it waits for the first frame:
// the first present finds a black surface it never filled, and fills it
// whole.
TEST_F(SdlPresenter, ASurfaceMadeBeforeTheFirstFrameTakesTheWholePicture)
{
    Open("dummy");
    SDL_Window* sdl = windows->GetSdlWindow(window);
    // SDL sends only a surface made already.
    ASSERT_NE(SDL_UpdateWindowSurface(sdl), 0);
    windows->PrepareWindowSurface(window);
    EXPECT_EQ(SDL_UpdateWindowSurface(sdl), 0) << SDL_GetError();
    SDL_Surface* prepared = SDL_GetWindowSurface(sdl);
    ASSERT_NE(prepared, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {150, 120}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(Shown(x, y), 0u);
    DrawAndPresent();
    EXPECT_EQ(SDL_GetWindowSurface(sdl), prepared);
    const TArgbImage drawn = device->Control().ReadPixels(frame.get());
    for (const auto& [x, y] : {std::pair{0, 0}, {150, 120}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(Shown(x, y), drawn.At(x, y) & 0xFFFFFF);
}

// Quick switches of the window mode resize the window late, after the
// frames of the last mode were presented: each size gives the window a new
// surface, black, which the next present fills with the whole picture
// however little of it changed.
TEST_F(SdlPresenter, ANewWindowSurfaceShowsTheWholePictureAtTheNextPresent)
{
    Open("dummy");
    DrawAndPresent();
    const uint32_t middle = device->Control().ReadPixels(frame.get()).At(150, 120) & 0xFFFFFF;
    ASSERT_NE(middle, 0u);
    SDL_Window* sdl = windows->GetSdlWindow(window);
    const struct {
        int width, height;
        int x, y;  // where the frame's middle shows
    } sizes[] = {{2 * kWidth, 2 * kHeight, 300, 240},
                 {kWidth, kHeight, 150, 120},
                 {2 * kWidth, 2 * kHeight, 300, 240},
                 {kWidth, kHeight, 150, 120}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        SDL_SetWindowSize(sdl, size.width, size.height);
        Pump(20);
        Present();
        EXPECT_EQ(Shown(size.x, size.y), middle);
    }
}

// A window of another shape than the frame (a full-screen window on a wide
// desktop) shows the frame scaled in its own shape between black bars, and
// a click there reaches the game at the frame's pixel under it.
TEST_F(SdlPresenter, AWiderWindowShowsTheFrameInShapeAndClicksLandOnItsPixels)
{
    Open("dummy");
    SDL_Window* sdl = windows->GetSdlWindow(window);
    SDL_SetWindowSize(sdl, 2 * kWidth, 3 * kHeight / 2);  // 640 x 360: the frame at 1.5 times, 80 px bars
    Pump(50);
    DrawAndPresent();
    TArgbImage drawn = device->Control().ReadPixels(frame.get());
    SDL_Surface* surface = SDL_GetWindowSurface(sdl);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 2 * kWidth);
    auto shown = [&](int x, int y) {
        SDL_LockSurface(surface);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
        SDL_UnlockSurface(surface);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    };
    EXPECT_EQ(shown(10, 10), 0u);
    EXPECT_EQ(shown(2 * kWidth - 10, 300), 0u);
    EXPECT_EQ(shown(80 + 3 * 150 / 2, 3 * 120 / 2), drawn.At(150, 120) & 0xFFFFFF);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = SDL_GetWindowID(sdl);
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 80 + 3 * 150 / 2;
    click.button.y = 3 * 120 / 2;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    TMsg msg;
    bool clicked = false;
    for (int i = 0; i < 100 && !clicked; ++i) {
        while (!clicked && windows->PeekMessage(msg, 0, 0, 0, true))
            clicked = msg.message == WM_LBUTTONDOWN;
        if (!clicked)
            windows->WaitMessage(5);
    }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(msg.lParam, MakePointLParam(150, 120));
}

// A window of another shape takes only the changed parts of each present
// (a frame, a pointer's worth of pixels, a corner, an edge), and shows
// exactly what a scaled blit of the whole picture into it would: at 1.25
// times, where neighbouring window pixels share a picture pixel unevenly.
TEST_F(SdlPresenter, AScaledWindowShowsEachChangeAsTheWholePictureScaled)
{
    Open("dummy");
    SDL_Window* sdl = windows->GetSdlWindow(window);
    SDL_SetWindowSize(sdl, 400, 330);  // the frame at 400 x 300 between bars of 15 rows
    Pump(50);
    DrawAndPresent();
    int x = 0, y = 0;
    ASSERT_TRUE(windows->ClientToScreen(window, x, y));
    const struct {
        RECT area;  // client coordinates
        uint32_t colour;
    } changes[] = {{{150, 100, 161, 119}, 0x00FF00},
                   {{0, 0, 3, 2}, 0xFFFFFF},
                   {{317, 233, 320, 240}, 0x0000FF},
                   {{5, 120, 315, 121}, 0x808080},
                   {{151, 101, 152, 102}, 0x102030}};
    for (int step = 0; step <= int(std::size(changes)); ++step) {
        if (step > 0) {
            const auto& change = changes[step - 1];
            RECT at{x + change.area.left, y + change.area.top, x + change.area.right, y + change.area.bottom};
            DDBLTFX fx;
            fx.dwFillColor = change.colour;
            ASSERT_EQ(primary->Blt(&at, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        }
        SDL_Surface* surface = SDL_GetWindowSurface(sdl);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        TArgbImage picture = device->Control().Screenshot();
        ASSERT_EQ(picture.width, kWidth);
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height,
                                                                 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
        ASSERT_TRUE(source && expected);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_FillRect(expected, nullptr, SDL_MapRGB(expected->format, 0, 0, 0));
        SDL_Rect to{0, 15, 400, 300};
        SDL_BlitScaled(source, nullptr, expected, &to);
        int differing = 0;
        for (int row = 0; row < surface->h; ++row)
            differing += std::memcmp(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                                     static_cast<uint8_t*>(expected->pixels) + row * expected->pitch,
                                     size_t(surface->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows of the window that differ after change " << step;
        SDL_FreeSurface(expected);
        SDL_FreeSurface(source);
    }
}

int gXErrors = 0;

int CountXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}

// What the X server shows in the window (24-bit true colour), read with
// XGetImage; empty when the window cannot be read.
TArgbImage GrabWindow(SDL_Window* sdl)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
        return TArgbImage();
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || attributes.map_state != IsViewable ||
        attributes.depth != 24)
        return TArgbImage();
    XErrorHandler previous = XSetErrorHandler(&CountXError);
    XImage* grabbed = XGetImage(display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!grabbed)
        return TArgbImage();
    TArgbImage image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned long p = XGetPixel(grabbed, x, y);
            image.At(x, y) = 0xFF000000 | uint32_t(p & 0xFFFFFF);
        }
    XDestroyImage(grabbed);
    return image;
}

TEST_F(SdlPresenter, AFrameShowsInARealWindow)
{
    const char* real = std::getenv("TW_REAL_WINDOW");
    if (!real || std::strcmp(real, "1") != 0)
        GTEST_SKIP() << "runs under a virtual X server as soft_device_real_window";
    Open("x11");
    ASSERT_FALSE(windows->IsHeadless());
    DrawAndPresent();
    Pump(300);
    TArgbImage shown = GrabWindow(windows->GetSdlWindow(window));
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_TRUE(WritePng("real_window.png", shown));
    TArgbImage drawn = device->Control().ReadPixels(frame.get());
    int same = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i)
        same += (drawn.pixels[i] | 0xFF000000) == shown.pixels[i];
    EXPECT_EQ(same, kWidth * kHeight) << "pixels of the window that differ from the frame";
}

// Full screen on a display without a window manager (the virtual X server
// runs none): the window covers the display, and SDL is not asked for full
// screen, which would change nothing but make it wait for the manager's
// answer at every show and switch. The window keeps to the display while
// the windowed place and size are set, and takes that size on leaving.
TEST_F(SdlPresenter, FullScreenCoversTheDisplayInARealWindow)
{
    const char* real = std::getenv("TW_REAL_WINDOW");
    if (!real || std::strcmp(real, "1") != 0)
        GTEST_SKIP() << "runs under a virtual X server as soft_device_real_window";
    Open("x11");
    SDL_Window* sdl = windows->GetSdlWindow(window);
    ASSERT_NE(sdl, nullptr);
    ASSERT_FALSE(IsWindowManaged(sdl));
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &display), 0);
    TSdlPresenter presenter(*windows);
    auto placed = [&] {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        SDL_GetWindowSize(sdl, &w, &h);
        return std::vector<int>{x, y, w, h};
    };
    presenter.SetFullScreen(window, true, display.w, display.h);
    Pump(100);
    EXPECT_EQ(placed(), (std::vector<int>{display.x, display.y, display.w, display.h}));
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN, 0u);
    windows->SetWindowPos(window, 0, 40, 30, kWidth, kHeight, SWP_NOZORDER);
    Pump(100);
    EXPECT_EQ(placed(), (std::vector<int>{display.x, display.y, display.w, display.h}));
    presenter.SetFullScreen(window, false, 0, 0);
    Pump(100);
    const std::vector<int> windowed = placed();
    EXPECT_EQ(windowed[2], kWidth);
    EXPECT_EQ(windowed[3], kHeight);
}

}  // namespace
