#pragma once
// The platform's side of the movie host: the movie control service it was
// given, its main window through the window system, and its display.

#include "core/windows/widgets/MovieSite.h"

class IMovieControlProvider;
class TPlatformImpl;

class TPlatformMovieSite : public IMovieSite {
public:
    // controls may be null (no movie control service).
    TPlatformMovieSite(TPlatformImpl& platform, IMovieControlProvider* controls)
        : mPlatform(platform), mControls(controls)
    {}

    IMovieControlProvider* GetMovieControls() override { return mControls; }
    HWND GetMainWindow() override;
    void GetClientSize(int& width, int& height) override;
    void ResizeMainWindow(int width, int height) override;
    void FocusMainWindow() override;
    void ReleaseMouseCapture() override;
    void ShowArrowOverMainWindow() override;
    bool IsActive() override;
    bool IsMinimised() override;
    void FlipToGdiSurface() override;
    void ResetMouseImage() override;

private:
    TPlatformImpl& mPlatform;
    IMovieControlProvider* mControls;
};
