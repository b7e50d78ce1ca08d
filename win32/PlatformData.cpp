/*
 * Stands in for a display with a plain window whose mode and mouse position it remembers.
 * SetDisplay stores the window and the mode, and SetFullScreen repeats it with the stored size, so
 * it fails until a window has been set.
 */
#include "win32/PlatformData.h"

TMouseImageRect TPlatformData::UpdateMouseImage(int, int) { return {}; }

void TPlatformData::SetMouseImage(std::shared_ptr<TTexture>, int, int) {}

void TPlatformData::ShowSystemCursor(bool shown)
{
    if (mWindow)
        mWindows.ShowClassCursor(mWindow, shown);
}

void TPlatformData::OnMouseMove(int clientX, int clientY, float scaleX, float scaleY)
{
    // Window points become game points: 300 at a scale of 1.5 is 200. A scale of 0 or less leaves
    // the point unscaled.
    mMouseX = scaleX > 0 ? static_cast<int>(clientX / scaleX) : clientX;
    mMouseY = scaleY > 0 ? static_cast<int>(clientY / scaleY) : clientY;
}

void TPlatformData::GetMousePosition(int& x, int& y)
{
    x = mMouseX;
    y = mMouseY;
}

bool TPlatformData::SetDisplay(HWND window, int width, int height, bool fullScreen, bool)
{
    if (width <= 0 || height <= 0)
        return false;
    mWindow = window;
    mWidth = width;
    mHeight = height;
    mFullScreen = fullScreen;
    mWindows.SetClientSize(window, width, height);
    mWindows.ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

bool TPlatformData::SetFullScreen(bool fullScreen)
{
    if (!mWindow)
        return false;
    return SetDisplay(mWindow, mWidth, mHeight, fullScreen, false);
}

void TPlatformData::GetScreenSize(int& width, int& height)
{
    width = mWidth;
    height = mHeight;
}
