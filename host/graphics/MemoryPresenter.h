#pragma once
// The headless presenter: what a window would show is kept as a picture in
// memory. Windowed, the picture is the part of the primary surface under the
// window's client area (placed by the window system when one is given, else
// the whole primary); full screen, the whole primary.

#include "host/graphics/Presenter.h"
#include "host/window/WindowSystem.h"

class TMemoryPresenter : public IPresenter {
public:
    explicit TMemoryPresenter(IWindowSystem* windows = nullptr) : mWindows(windows) {}

    void SetFullScreen(HWND window, bool fullScreen, int width, int height) override;
    void Present(HWND window, bool fullScreen, const TPixelBuffer& primary, const RECT& area) override;
    TArgbImage Screenshot() override { return mImage; }
    uint32_t PresentCount() override { return mPresents; }

protected:
    // The picture changed inside 'changed' (picture coordinates).
    virtual void Show(HWND window, bool fullScreen, const RECT& changed);
    const TArgbImage& Image() const { return mImage; }

private:
    // The window's client area in screen coordinates.
    RECT WindowArea(HWND window, const TPixelBuffer& primary) const;

    IWindowSystem* mWindows;
    TArgbImage mImage;
    uint32_t mPresents = 0;
};
