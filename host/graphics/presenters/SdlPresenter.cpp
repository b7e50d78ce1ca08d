#include "host/graphics/presenters/SdlPresenter.h"

#include "host/graphics/pixels/SurfaceBlit.h"
#include "host/window/FrameLog.h"
#include "host/window/ManagedWindow.h"

#include <cstdio>

TSdlPresenter::TSdlPresenter(TSdlWindowSystem& windows) : TMemoryPresenter(&windows), mWindows(windows)
{
    // The frames are drawn in memory already: the window surface is the
    // window system's own buffer (shared memory on X11), not a texture of a
    // 3D driver that a software device gains nothing from.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_AddEventWatch(&TSdlPresenter::NoteWindowEvent, this);
}

TSdlPresenter::~TSdlPresenter() { SDL_DelEventWatch(&TSdlPresenter::NoteWindowEvent, this); }

int TSdlPresenter::NoteWindowEvent(void* presenter, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT)
        return 0;
    auto* self = static_cast<TSdlPresenter*>(presenter);
    if (event->window.event == SDL_WINDOWEVENT_EXPOSED)
        self->mExposed = true;
    // Sent as SDL drops the window's surface: the next one starts black.
    if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        self->mSurfaceRenewed = true;
    return 0;
}

void TSdlPresenter::SetFullScreen(HWND window, bool fullScreen, int, int)
{
    SDL_Window* sdl = mWindows.GetSdlWindow(window);
    if (!sdl || mWindows.IsHeadless())
        return;
    // The window covers its display and keeps to it, as the exclusive mode
    // it stands for would. A window manager is asked for full screen too;
    // without one the request would change nothing but make SDL wait for an
    // answer that never comes. Leaving, the window manager sets the
    // windowed size again, as the window system does.
    mWindows.CoverDisplay(window, fullScreen);
    if (!fullScreen || IsWindowManaged(sdl))
        SDL_SetWindowFullscreen(sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void TSdlPresenter::Show(HWND window, bool fullScreen, const std::vector<RECT>& changed)
{
    SDL_Window* sdl = mWindows.GetSdlWindow(window);
    // A window not shown yet shows nothing: the picture goes whole into the
    // window's surface, made then, at the first present after its showing.
    if (sdl && !(SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN))
        return;
    SDL_Surface* screen = sdl ? SDL_GetWindowSurface(sdl) : nullptr;
    if (!screen) {
        if (sdl && !mReported)
            std::fprintf(stderr, "SdlPresenter: no window surface: %s\n", SDL_GetError());
        mReported = true;
        mScreen = nullptr;
        return;
    }
    mSent.clear();
    const TArgbImage& image = Image();
    const bool unscaled = !fullScreen && screen->w == image.width && screen->h == image.height;
    // A surface that is not the one the picture went into last holds none of
    // it, however little of the picture changed since: the window's size
    // changes (late, after quick switches of the window mode) give it a new
    // one, black.
    const bool renewed = mSurfaceRenewed.exchange(false) || screen != mScreen || unscaled != mUnscaled;
    mScreen = screen;
    mUnscaled = unscaled;
    if (unscaled) {
        mWindows.SetPictureFit(TPictureFit::Unscaled(image.width, image.height));
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height,
                                               32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (picture)
            ShowUnscaled(sdl, screen, picture,
                         renewed ? std::vector<RECT>{RECT{0, 0, image.width, image.height}} : changed);
        SDL_FreeSurface(picture);
    } else {
        ShowScaled(sdl, screen, changed, renewed);
    }
    if (mExposed.exchange(false))
        SDL_UpdateWindowSurface(sdl);
    if (!mSent.empty())
        FrameLog::Shown();
}

void TSdlPresenter::ShowUnscaled(SDL_Window* sdl, SDL_Surface* screen, SDL_Surface* picture,
                                 const std::vector<RECT>& changed)
{
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    mSent.clear();
    for (const RECT& area : changed) {
        SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
        SDL_Rect to = rect;
        SDL_BlitSurface(picture, &rect, screen, &to);
        mSent.push_back(rect);
    }
    if (!mSent.empty())
        SDL_UpdateWindowSurfaceRects(sdl, mSent.data(), int(mSent.size()));
}

void TSdlPresenter::ShowScaled(SDL_Window* sdl, SDL_Surface* screen, const std::vector<RECT>& changed, bool renewed)
{
    const TArgbImage& image = Image();
    // Kept in shape on a desktop of another shape, with black bars.
    const TPictureFit fit = TPictureFit::Fit(image.width, image.height, screen->w, screen->h);
    mWindows.SetPictureFit(fit);
    const bool again = renewed || fit.x != mFit.x || fit.y != mFit.y || fit.width != mFit.width ||
                       fit.height != mFit.height || fit.pictureWidth != mFit.pictureWidth ||
                       fit.pictureHeight != mFit.pictureHeight;
    mFit = fit;
    mScaler.SetSizes(image.width, image.height, fit.width, fit.height);
    const TArgbImage& scaled = mScaler.Scaled();
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(scaled.pixels.data()), scaled.width, scaled.height, 32,
                                           scaled.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    mSent.clear();
    auto send = [&](const RECT& part) {
        if (RectEmpty(part))
            return;
        SDL_Rect from{part.left, part.top, part.right - part.left, part.bottom - part.top};
        SDL_Rect to{fit.x + from.x, fit.y + from.y, from.w, from.h};
        SDL_BlitSurface(picture, &from, screen, &to);
        mSent.push_back(SDL_Rect{fit.x + from.x, fit.y + from.y, from.w, from.h});
    };
    if (again) {
        const SDL_Rect bars[] = {{0, 0, fit.x, screen->h},
                                 {fit.x + fit.width, 0, screen->w - fit.x - fit.width, screen->h},
                                 {0, 0, screen->w, fit.y},
                                 {0, fit.y + fit.height, screen->w, screen->h - fit.y - fit.height}};
        SDL_FillRects(screen, bars, 4, SDL_MapRGB(screen->format, 0, 0, 0));
        send(mScaler.Scale(image, RECT{0, 0, image.width, image.height}));
        SDL_UpdateWindowSurface(sdl);
    } else {
        for (const RECT& area : changed)
            send(mScaler.Scale(image, area));
        if (!mSent.empty())
            SDL_UpdateWindowSurfaceRects(sdl, mSent.data(), int(mSent.size()));
    }
    SDL_FreeSurface(picture);
}
