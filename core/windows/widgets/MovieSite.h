#pragma once
// What the movie host asks of the platform beyond its public services: the
// movie control service, and the main window that a movie lies over with the
// display beneath it. The platform implements it over its own window system
// and display.

#include "host/window/WinConstants.h"

class IMovieControlProvider;

class IMovieSite {
public:
    virtual ~IMovieSite() = default;

    // Null when the platform was given no movie control service.
    virtual IMovieControlProvider* GetMovieControls() = 0;
    virtual HWND GetMainWindow() = 0;
    virtual void GetClientSize(int& width, int& height) = 0;
    // Moves the main window to the desktop's origin at that size, repainted.
    virtual void ResizeMainWindow(int width, int height) = 0;
    virtual void FocusMainWindow() = 0;
    // For a movie that takes the input: the mouse capture is let go, and the
    // pointer over the main window is the system's arrow.
    virtual void ReleaseMouseCapture() = 0;
    virtual void ShowArrowOverMainWindow() = 0;
    // The platform's activation flag, and the flag under which a full-screen
    // main window is left at its size (the window is minimised).
    virtual bool IsActive() = 0;
    virtual bool IsMinimised() = 0;
    // Makes a window over a full-screen display visible.
    virtual void FlipToGdiSurface() = 0;
    // Forgets where the mouse image was drawn.
    virtual void ResetMouseImage() = 0;
};
