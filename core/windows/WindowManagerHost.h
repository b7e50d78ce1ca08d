#pragma once

#include <cstdint>

class TTask;

// What the window manager asks of the platform. The platform implements it
// over its own services; tests give a fake.
class IWindowManagerHost {
public:
    virtual ~IWindowManagerHost() = default;

    // The platform timer in milliseconds.
    virtual uint32_t GetTimer() = 0;
    // The game window is the foreground window.
    virtual bool IsForeground() = 0;
    // The program runs inside a host process's window ("-pq=") or an
    // external parent window ("-wnd=", "--axtest"): it then draws at full
    // rate while in the background.
    virtual bool IsHostedOrEmbedded() = 0;
    // False without a display device or while it is lost.
    virtual bool IsDisplayUsable() = 0;
    // Whether the display is ready, trying to restore it when it is not.
    virtual bool IsDisplayReady() = 0;
    // 0 absolute, 1 relative (mouse moves carry movements).
    virtual int GetMouseMode() = 0;
    virtual void PostQuit(int exitCode) = 0;
    // One draw pass (kind 1) of the platform's per-frame task list.
    virtual void RunFrameTasks() = 0;
    // Appends the task to the per-frame task list, which owns it from then on.
    virtual void AdoptTask(TTask* task) = 0;
};
