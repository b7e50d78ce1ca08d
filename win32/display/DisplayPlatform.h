#pragma once
// What the display asks of the platform: the main window and the window
// system it lives in, the run options and the viewport scale it is built
// for, the platform's activation, time and sleep, and the window manager
// whose pictures it shows. TPlatformImpl implements it; the display sees
// nothing more of the platform.

#include "host/window/WindowSystem.h"
#include "win32/display/RunOptions.h"

#include <cstdint>

class TAssetManager;

class IDisplayPlatform {
public:
    virtual ~IDisplayPlatform() = default;

    virtual IWindowSystem& GetWindowSystem() = 0;
    virtual HWND GetMainWindow() const = 0;
    // The window the main window lives in; 0 when it is a top-level window.
    virtual HWND GetExternalParent() const = 0;
    virtual const TRunOptions& GetOptions() const = 0;
    // The viewport scale of an embedded game (its parent's width over the
    // game's); 1 and off otherwise.
    virtual void GetViewportScale(float& scale, bool& scaling) const = 0;
    // The Windows version the system's tests would see: 6.1 where no cursor
    // thread is wanted, else the oldest the game runs on (5.1).
    virtual bool IsWindowsVistaOrLater() const = 0;

    // The platform's activation flag; whether the window counts as active
    // (while a window activation waits to be reported, its value too).
    virtual bool IsActive() const = 0;
    virtual bool IsWindowActive() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual bool IsForeground() = 0;

    virtual uint32_t GetTimer() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    virtual void PostQuit(int exitCode) = 0;
    // Ends the process at once.
    virtual void ExitProcess(int exitCode) = 0;

    // Null while there is none.
    virtual TAssetManager* GetAssetManager() = 0;
    // The display rebuilt itself; the event pump reports it.
    virtual void NotifyDisplayRecreated() = 0;
    // Re-applies every cursor slot that holds an image (slot 0 first).
    virtual void RestoreCursors() = 0;

    // The window manager's side, read by the cursor thread too: whether
    // there is one; busy while a movie plays in it; the size of its root
    // window (game pixels), false without one; and the mark that has it draw
    // everything anew. A missing window manager is idle.
    virtual bool HasWindowTree() = 0;
    virtual bool IsWindowTreeBusy() = 0;
    virtual bool GetRootWindowSize(int& width, int& height) = 0;
    virtual void InvalidateWindowTree() = 0;
};
