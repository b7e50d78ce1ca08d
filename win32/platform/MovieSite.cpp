/*
 * Lets the movie host work on the main window and display through the platform. The methods ask
 * the platform for its window, window system and display at each call and keep no copy, so they
 * follow a window or display that is made or dropped later.
 */
#include "win32/platform/MovieSite.h"

#include "win32/platform/PlatformImpl.h"

HWND TPlatformMovieSite::GetMainWindow() { return mPlatform.GetMainWindow(); }

void TPlatformMovieSite::GetClientSize(int& width, int& height)
{
    // Zeroed first, so that the caller reads 0 x 0 if the window system writes no size.
    width = height = 0;
    mPlatform.GetWindowSystem().GetClientSize(mPlatform.GetMainWindow(), width, height);
}

void TPlatformMovieSite::ResizeMainWindow(int width, int height)
{
    mPlatform.GetWindowSystem().SetWindowPos(mPlatform.GetMainWindow(), 0, 0, 0, width, height, SWP_NOZORDER);
}

void TPlatformMovieSite::FocusMainWindow() { mPlatform.GetWindowSystem().SetFocus(mPlatform.GetMainWindow()); }

void TPlatformMovieSite::ReleaseMouseCapture() { mPlatform.GetWindowSystem().ReleaseCapture(); }

void TPlatformMovieSite::ShowArrowOverMainWindow()
{
    mPlatform.GetWindowSystem().ShowClassCursor(mPlatform.GetMainWindow(), true);
}

bool TPlatformMovieSite::IsActive() { return mPlatform.IsActive(); }

bool TPlatformMovieSite::IsMinimised() { return mPlatform.IsMinimised(); }

void TPlatformMovieSite::FlipToGdiSurface()
{
    // Without a display, as after the platform's Shutdown, the call does nothing.
    if (IPlatformDisplay* display = mPlatform.GetDisplay())
        display->FlipToGdiSurface();
}

void TPlatformMovieSite::ResetMouseImage()
{
    if (IPlatformDisplay* display = mPlatform.GetDisplay())
        display->ResetMouseImage();
}
