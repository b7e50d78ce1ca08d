#pragma once
// The presenter of real runs: what the window shows (the picture the memory
// presenter keeps) is copied into the SDL window of the window system.
// Windowed, the window shows its client area's part of the primary surface;
// full screen, the window covers the desktop and the primary is scaled onto
// it in its own shape, the pointer taken back to the picture's pixels. Only
// the parts of the picture that changed are scaled and sent to the window;
// the whole window is sent again when it was uncovered, and the whole
// picture when the window's surface is a new one.

#include "host/graphics/presenters/MemoryPresenter.h"
#include "host/graphics/presenters/PictureScaler.h"
#include "host/window/PictureFit.h"
#include "host/window/SdlWindowSystem.h"

#include <atomic>

class TSdlPresenter final : public TMemoryPresenter {
public:
    explicit TSdlPresenter(TSdlWindowSystem& windows);
    ~TSdlPresenter() override;

    void SetFullScreen(HWND window, bool fullScreen, int width, int height) override;

protected:
    void Show(HWND window, bool fullScreen, const std::vector<RECT>& changed) override;

private:
    // The picture unscaled at the window's corner.
    void ShowUnscaled(SDL_Window* sdl, SDL_Surface* screen, SDL_Surface* picture, const std::vector<RECT>& changed);
    // The picture scaled in its shape between black bars; everything again
    // when the window's surface is renewed or the fit differs from the last
    // time.
    void ShowScaled(SDL_Window* sdl, SDL_Surface* screen, const std::vector<RECT>& changed, bool renewed);
    static int NoteWindowEvent(void* presenter, SDL_Event* event);

    TSdlWindowSystem& mWindows;
    bool mReported = false;
    // An uncovered window shows what its surface holds only once sent again.
    std::atomic<bool> mExposed{false};
    // The window's surface was dropped since the last present.
    std::atomic<bool> mSurfaceRenewed{false};
    // The surface the picture went into last, unscaled or scaled with this fit.
    SDL_Surface* mScreen = nullptr;
    bool mUnscaled = false;
    TPictureFit mFit;
    TPictureScaler mScaler;
    std::vector<SDL_Rect> mSent;
};
